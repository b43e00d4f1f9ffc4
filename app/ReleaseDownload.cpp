#include "app/ReleaseDownload.h"

#include "app/UpdateRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace tessora {

ReleaseDownload::ReleaseDownload(QNetworkAccessManager& network, const QUrl& url,
                                 const std::filesystem::path& destination, QObject* parent)
    : QObject(parent), file_(QString::fromStdString(destination.string())) {
    reply_ = network.get(UpdateRequest::fresh(url, UpdateRequest::archiveTimeout));
    reply_->setParent(this);
    connect(reply_, &QNetworkReply::readyRead, this, &ReleaseDownload::writeAvailable);
    connect(reply_, &QNetworkReply::finished, this, &ReleaseDownload::end);
    written_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Later, so that whoever made the download hears of its end.
    if (!written_) QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
}

void ReleaseDownload::writeAvailable() {
    const QByteArray bytes = reply_->readAll();
    if (written_ && file_.write(bytes) != bytes.size()) {
        written_ = false;
        reply_->abort();
    }
}

void ReleaseDownload::end() {
    writeAvailable();
    written_ = written_ && file_.flush();
    file_.close();
    const bool ok = reply_->error() == QNetworkReply::NoError &&
                    reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    emit finished(ok && written_);
}

}  // namespace tessora
