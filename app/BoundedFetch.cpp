#include "app/BoundedFetch.h"

#include "app/UpdateRequest.h"
#include "update/UpdateLimits.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace tessora {

namespace {

// What Qt may hold of the body before it is taken.
constexpr qint64 readBuffer = 256 * 1024;

}  // namespace

BoundedFetch::BoundedFetch(QNetworkAccessManager& network, QNetworkRequest request, std::uint64_t limit,
                           QObject* parent)
    : QObject(parent), host_(request.url().host()), limit_(limit) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    reply_ = network.get(request);
    reply_->setParent(this);
    reply_->setReadBufferSize(readBuffer);
    connect(reply_, &QNetworkReply::redirected, this, &BoundedFetch::redirected);
    connect(reply_, &QNetworkReply::readyRead, this, &BoundedFetch::take);
    connect(reply_, &QNetworkReply::finished, this, &BoundedFetch::end);
}

void BoundedFetch::abandon(const QString& reason) {
    if (failure_) return;
    failure_ = reason;
    if (!reply_->isFinished()) reply_->abort();
}

// The scheme is held to the same rule as the first address: HTTPS, or plain HTTP on this machine.
void BoundedFetch::redirected(const QUrl& target) {
    if (target.host() != host_)
        abandon(QStringLiteral("a redirect leads to another host, %1").arg(target.host()));
    else if (!UpdateRequest::isAllowed(target))
        abandon(QStringLiteral("a redirect leads to an address that is not HTTPS"));
    else
        emit reply_->redirectAllowed();
}

void BoundedFetch::take() {
    if (failure_) return;
    const QByteArray piece = reply_->readAll();
    received_ += static_cast<std::uint64_t>(piece.size());
    if (received_ > limit_) {
        abandon(QStringLiteral("the answer is larger than %1")
                    .arg(QString::fromStdString(UpdateLimits::sizeText(limit_))));
        return;
    }
    emit arrived(piece);
}

void BoundedFetch::end() {
    take();
    if (!failure_) failure_ = answerFailure();
    emit finished(failure_);
}

// An answer from the server is judged by its status; only without one is the transport's own
// error the reason, or when it broke off in the middle of the body.
std::optional<QString> BoundedFetch::answerFailure() const {
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 && reply_->error() != QNetworkReply::NoError) return reply_->errorString();
    if (status != 200) return QStringLiteral("HTTP %1").arg(status);
    if (reply_->error() != QNetworkReply::NoError) return reply_->errorString();
    return std::nullopt;
}

}  // namespace tessora
