/*
 * Writes a fetch's pieces to the destination file and answers a failure to open or write it by
 * abandoning the fetch, so that such a failure reaches end() through the fetch's own finished
 * signal.
 */
#include "app/ReleaseDownload.h"

#include "app/BoundedFetch.h"

namespace tessora {

ReleaseDownload::ReleaseDownload(BoundedFetch& fetch, const std::filesystem::path& destination)
    : QObject(&fetch), fetch_(fetch), file_(QString::fromStdString(destination.string())) {
    connect(&fetch, &BoundedFetch::arrived, this, &ReleaseDownload::write);
    connect(&fetch, &BoundedFetch::finished, this, &ReleaseDownload::end);
    const bool opened = file_.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                        file_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Later, so that whoever made the download hears of its end.
    if (!opened) {
        QMetaObject::invokeMethod(&fetch, [this] { fetch_.abandon(writeFailure()); }, Qt::QueuedConnection);
    }
}

void ReleaseDownload::write(const QByteArray& piece) {
    if (file_.write(piece) != piece.size()) fetch_.abandon(writeFailure());
}

// QFile buffers what it is given, so a full disk may show only at the flush, which must therefore
// come before success is reported. A failure of the fetch itself is kept as the reason.
void ReleaseDownload::end(std::optional<QString> failure) {
    if (!failure && !file_.flush()) failure = writeFailure();
    file_.close();
    emit finished(failure);
}

QString ReleaseDownload::writeFailure() const {
    return QStringLiteral("could not write the archive to %1: %2").arg(file_.fileName(), file_.errorString());
}

}  // namespace tessora
