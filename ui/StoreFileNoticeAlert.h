#pragma once

#include "support/StoreFileNotices.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

namespace tessora {

// Tells the user of each of their files that a store set aside, read with bytes replaced,
// or could neither read nor move: which file, and where the copy of its bytes is. It listens
// to the process's notices from its making to its end, takes them on the GUI thread, and
// shows them in one message box that does not block the program, adding to the box while it
// is open.
class StoreFileNoticeAlert : public QObject {
    Q_OBJECT

public:
    explicit StoreFileNoticeAlert(QObject* parent = nullptr);
    ~StoreFileNoticeAlert() override;
    StoreFileNoticeAlert(const StoreFileNoticeAlert&) = delete;
    StoreFileNoticeAlert& operator=(const StoreFileNoticeAlert&) = delete;

    void show(const StoreFileNotice& notice);
    // The box on screen; none once it was closed, or before the first notice.
    QMessageBox* box() const { return box_; }

    static QString text(const StoreFileNotice& notice);

private:
    QPointer<QMessageBox> box_;
};

}  // namespace tessora
