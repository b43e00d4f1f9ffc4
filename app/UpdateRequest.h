#pragma once

#include <QHostAddress>
#include <QNetworkRequest>
#include <QUrl>

#include <chrono>

namespace tessora::UpdateRequest {

inline constexpr std::chrono::seconds manifestTimeout{30};
inline constexpr std::chrono::seconds archiveTimeout{300};

// Never an answer from a cache: a stale manifest would hide a release, a stale archive
// would fail its digest.
inline QNetworkRequest fresh(const QUrl& url, std::chrono::milliseconds timeout) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    return request;
}

// Releases travel over HTTPS; plain HTTP is let through only to this machine, where a
// local server (a test's) cannot be listened in on.
inline bool isAllowed(const QUrl& url) {
    if (url.scheme() == QLatin1String("https")) return true;
    if (url.scheme() != QLatin1String("http")) return false;
    return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

}  // namespace tessora::UpdateRequest
