#include "app/TessoraUpdater.h"

#include "app/ReleaseDownload.h"
#include "app/UpdateRequest.h"
#include "support/Logger.h"
#include "update/ReleaseInstaller.h"
#include "update/ReleaseVersion.h"

#include <QNetworkReply>

#include <system_error>

namespace tessora {

namespace fs = std::filesystem;

TessoraUpdater::TessoraUpdater(Settings settings, Collaborators collaborators)
    : settings_(std::move(settings)), c_(std::move(collaborators)) {}

// An installation under way finishes first: stopping it halfway is what the swap in one
// rename is there to survive, not something to do on purpose.
TessoraUpdater::~TessoraUpdater() {
    if (installation_.joinable()) installation_.join();
}

bool TessoraUpdater::isEligible() const {
    return !ReleaseVersion::isDevelopment(settings_.currentVersion) && settings_.install &&
           !settings_.install->isManagedBySystem();
}

void TessoraUpdater::start() {
    if (!isEligible()) {
        logger().info("updater: dev/non-installed build — automatic updates off");
        return;
    }
    if (timer_) return;
    firstCheck_ = c_.queue.runAfter(firstCheckDelay, [this] { check(false); });
    timer_ = c_.queue.runEvery(pollPeriod, [this] { check(false); });
}

void TessoraUpdater::checkForUpdatesManually() {
    if (isEligible()) {
        check(true);
        return;
    }
    c_.alerts.show(tr("This copy doesn't self-update"),
                   tr("Development builds, build trees and copies installed by the system's package manager are "
                      "excluded so a downloaded release can't overwrite them."));
}

void TessoraUpdater::check(bool manual) {
    if (isWorking_) return;
    isWorking_ = true;
    if (!UpdateRequest::isAllowed(settings_.feed)) {
        fetchFailed(QStringLiteral("the feed's address is not HTTPS"), manual);
        return;
    }
    QNetworkReply* reply = network_.get(UpdateRequest::fresh(settings_.feed, UpdateRequest::manifestTimeout));
    connect(reply, &QNetworkReply::finished, this, [this, reply, manual] {
        reply->deleteLater();
        manifestArrived(*reply, manual);
    });
}

// An answer from the server is judged by its status; only without one is the transport's
// own error the reason.
void TessoraUpdater::manifestArrived(QNetworkReply& reply, bool manual) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 && reply.error() != QNetworkReply::NoError) {
        fetchFailed(reply.errorString(), manual);
        return;
    }
    const QByteArray body = reply.readAll();
    const auto manifest = status == 200 ? ReleaseManifest::decode(body.toStdString()) : std::nullopt;
    if (!manifest) {
        fetchFailed(QStringLiteral("HTTP %1").arg(status), manual);
        return;
    }
    updateTo(*manifest, manual);
}

void TessoraUpdater::fetchFailed(const QString& reason, bool manual) {
    isWorking_ = false;
    logger().error("updater: manifest fetch failed ({})", reason.toStdString());
    if (!manual) return;
    c_.alerts.show(tr("Could not check for updates"),
                   tr("The update feed is unreachable: %1. If the releases repository is private, its raw files are "
                      "not publicly readable.")
                       .arg(reason));
}

void TessoraUpdater::updateTo(const ReleaseManifest& manifest, bool manual) {
    const auto& current = settings_.currentVersion;
    if (ReleaseVersion::isNewer(manifest.version, current)) {
        logger().notice("updater: {} available (running {}) — downloading", manifest.version, current);
        download(manifest);
        return;
    }
    isWorking_ = false;
    logger().info("updater: up to date (current {}, feed {})", current, manifest.version);
    if (!manual) return;
    c_.alerts.show(tr("Tessora is up to date"),
                   tr("Version %1 is the latest.").arg(QString::fromStdString(current)));
}

void TessoraUpdater::download(const ReleaseManifest& manifest) {
    const QUrl url(QString::fromStdString(manifest.archiveURL));
    std::error_code error;
    fs::create_directories(settings_.workFolder, error);
    fs::permissions(settings_.workFolder, fs::perms::owner_all, error);
    if (!UpdateRequest::isAllowed(url) || error) {
        downloadFailed(manifest);
        return;
    }
    auto* download = new ReleaseDownload(
        network_, url, ReleaseInstaller::archivePath(settings_.workFolder, manifest.version), this);
    connect(download, &ReleaseDownload::finished, this, [this, download, manifest](bool complete) {
        download->deleteLater();
        if (complete)
            installInBackground(manifest);
        else
            downloadFailed(manifest);
    });
}

void TessoraUpdater::downloadFailed(const ReleaseManifest& manifest) {
    std::error_code ignored;
    fs::remove(ReleaseInstaller::archivePath(settings_.workFolder, manifest.version), ignored);
    isWorking_ = false;
    logger().error("updater: release download failed");
}

// The digest, the unpacking and the copy take a while: off the main thread.
void TessoraUpdater::installInBackground(const ReleaseManifest& manifest) {
    if (installation_.joinable()) installation_.join();
    installation_ = std::thread([this, manifest, install = *settings_.install] {
        const ReleaseInstaller installer({install.root(), settings_.workFolder}, settings_.publicKey);
        const auto failure = installer.install(manifest, [this, &manifest, &install] {
            logger().notice("updater: installed {} — relaunching", manifest.version);
            QMetaObject::invokeMethod(this, [this, program = install.program()] { c_.relaunch(program); },
                                      Qt::QueuedConnection);
        });
        if (failure) installFailed(*failure);
    });
}

void TessoraUpdater::installFailed(const std::string& reason) {
    logger().error("updater: install failed: {}", reason);
    QMetaObject::invokeMethod(this, [this] { isWorking_ = false; }, Qt::QueuedConnection);
}

}  // namespace tessora
