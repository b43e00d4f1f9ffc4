#include "ui/StoreFileNoticeAlert.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

namespace tessora {

namespace {

// The stores name their files in the log's words; the interface says them in the user's.
QString fileName(const std::string& description) {
    return QCoreApplication::translate("tessora::StoreFileNoticeAlert", description.c_str());
}

QString path(const std::filesystem::path& file) { return QString::fromStdString(file.string()).toHtmlEscaped(); }

}  // namespace

StoreFileNoticeAlert::StoreFileNoticeAlert(QObject* parent) : QObject(parent) {
    // Stores read their files again on threads of their own: the box is the GUI thread's.
    StoreFileNotices::process().listen([this](const StoreFileNotice& notice) {
        QMetaObject::invokeMethod(this, [this, notice] { show(notice); }, Qt::QueuedConnection);
    });
}

StoreFileNoticeAlert::~StoreFileNoticeAlert() {
    StoreFileNotices::process().listen(nullptr);
    delete box_;
}

QString StoreFileNoticeAlert::text(const StoreFileNotice& notice) {
    const QString name = fileName(notice.description);
    switch (notice.kind) {
    case StoreFileNotice::Kind::setAside:
        return tr("Tessora could not read its %1 file %2, so it moved the file to %3 and goes on without it. "
                  "Everything the file held is kept in the copy.")
            .arg(name, path(notice.file), path(notice.copy));
    case StoreFileNotice::Kind::repaired:
        return tr("Tessora's %1 file %2 held bytes that are not text; they were read as \uFFFD. The file as it was "
                  "is kept in %3.")
            .arg(name, path(notice.file), path(notice.copy));
    case StoreFileNotice::Kind::stuck:
        return tr("Tessora could not read its %1 file %2, nor move it aside. Until the file is mended or moved, "
                  "changes to it are not saved.")
            .arg(name, path(notice.file));
    }
    return {};
}

void StoreFileNoticeAlert::show(const StoreFileNotice& notice) {
    const QString paragraph = QStringLiteral("<p>%1</p>").arg(text(notice));
    // A box closed a moment ago may wait for its deletion still.
    if (box_ && box_->isVisible()) {
        box_->setText(box_->text() + paragraph);
        return;
    }
    box_ = new QMessageBox(QMessageBox::Warning, tr("Tessora Set a File Aside"), paragraph, QMessageBox::Ok);
    box_->setObjectName(QStringLiteral("storeFileNotice"));
    box_->setTextFormat(Qt::RichText);
    box_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box_->setAttribute(Qt::WA_DeleteOnClose);
    box_->setModal(false);
    box_->show();
}

}  // namespace tessora
