#pragma once

#include "platform/ToastPresenter.h"

#include <QObject>
#include <QPropertyAnimation>
#include <QTimer>

#include <memory>
#include <string>

class QWidget;

namespace tessora {

class ToastPanel;

// The toast on the desktop: the message fades in over 150 ms in the middle of the screen
// with the pointer, stays until 900 ms after it was shown and fades out over 400 ms. A new
// message replaces the one on screen at once and starts its own cycle; none is queued.
// Made on the GUI thread, which does all the drawing; show may be called from any thread.
class ToastHUD : public QObject, public ToastPresenter {
    Q_OBJECT

public:
    explicit ToastHUD(QObject* parent = nullptr);
    ~ToastHUD() override;

    void show(const std::string& text, const std::string& argument) override;

    // The panel, made at the first message and reused after; none before.
    QWidget* panel() const;

private:
    void present(const QString& message);
    void makePanel();

    std::unique_ptr<ToastPanel> panel_;
    QPropertyAnimation fadeIn_;
    QPropertyAnimation fadeOut_;
    QTimer hideTimer_;
};

}  // namespace tessora
