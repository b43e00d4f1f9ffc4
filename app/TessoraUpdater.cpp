/*
 * Checks a release feed, downloads a newer archive and installs it on a separate thread. The
 * finished signals of the two fetches drive the steps: check, manifestArrived, updateTo, download,
 * installInBackground. isWorking_ is set when a check begins and keeps a second one out until
 * finishCheck clears it, which the three failure methods and the up-to-date case bring about.
 * After a successful installation it stays set, and the program is relaunched.
 */
#include "app/TessoraUpdater.h"

#include "app/ReleaseDownload.h"
#include "app/UpdateRequest.h"
#include "support/Logger.h"
#include "update/ReleaseInstaller.h"
#include "update/ReleaseVersion.h"

#include <system_error>

namespace tessora {

namespace fs = std::filesystem;

TessoraUpdater::TessoraUpdater(Settings settings, Collaborators collaborators)
    : settings_(std::move(settings)), c_(std::move(collaborators)) {}

// An installation under way finishes first: stopping it halfway is what the swap in one
// rename is there to survive, not something to do on purpose.
TessoraUpdater::~TessoraUpdater() {
    // The thread uses this object's settings and posts to it, so it must end before the members
    // go. Destroying a joinable std::thread would also end the program.
    if (installation_.joinable()) installation_.join();
}

bool TessoraUpdater::isEligible() const {
    // install is tested before it is dereferenced. installInBackground relies on the same test,
    // since a check begins only for an eligible copy.
    return !ReleaseVersion::isDevelopment(settings_.currentVersion) && settings_.install &&
           !settings_.install->isManagedBySystem();
}

void TessoraUpdater::start() {
    if (!isEligible()) {
        logger().info("updater: dev/non-installed build — automatic updates off");
        return;
    }
    if (timer_) return;
    // Both tasks pass false for manual, so their outcome goes to the log without an alert.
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
    // A request made during a check is dropped, a manual one included, and shows no alert.
    if (isWorking_) return;
    isWorking_ = true;
    // Set before the first early return and not renewed for the archive: the time the feed takes
    // is taken from what the archive may use.
    deadline_ = c_.queue.runAfter(settings_.limits.checkSeconds, [this] { giveUp(); });
    if (!UpdateRequest::isAllowed(settings_.feed)) {
        fetchFailed(QStringLiteral("the feed's address is not HTTPS"), manual);
        return;
    }
    // The pieces below are appended, so the buffer must start empty.
    feedBody_.clear();
    BoundedFetch& feed = fetch(settings_.feed, UpdateRequest::manifestTimeout, settings_.limits.manifestBytes);
    connect(&feed, &BoundedFetch::arrived, this, [this](const QByteArray& piece) { feedBody_ += piece; });
    connect(&feed, &BoundedFetch::finished, this,
            [this, manual](const std::optional<QString>& failure) { manifestArrived(failure, manual); });
}

BoundedFetch& TessoraUpdater::fetch(const QUrl& url, std::chrono::milliseconds timeout, std::uint64_t limit) {
    auto* started = new BoundedFetch(network_, UpdateRequest::fresh(url, timeout), limit, this);
    // The object is still emitting finished at this point, so it is deleted later from the event
    // loop. fetching_ is a QPointer and turns null then, which leaves giveUp nothing to abandon
    // during an installation.
    connect(started, &BoundedFetch::finished, started, &QObject::deleteLater);
    fetching_ = started;
    return *started;
}

// Only what comes over the network is given up; the installation, bounded by what the archive
// may unpack to, is left to finish.
void TessoraUpdater::giveUp() {
    if (!fetching_) return;
    fetching_->abandon(QStringLiteral("the update check did not finish within %1")
                           .arg(QString::fromStdString(UpdateLimits::durationText(settings_.limits.checkSeconds))));
}

// A 200 answer whose body is no manifest reads as its status.
void TessoraUpdater::manifestArrived(const std::optional<QString>& failure, bool manual) {
    // The body is decoded only after a fetch without failure, so a feed cut short is not parsed.
    const auto manifest = failure ? std::nullopt : ReleaseManifest::decode(feedBody_.toStdString());
    feedBody_.clear();
    if (!manifest) {
        fetchFailed(failure.value_or(QStringLiteral("HTTP 200")), manual);
        return;
    }
    updateTo(*manifest, manual);
}

void TessoraUpdater::fetchFailed(const QString& reason, bool manual) {
    // The check ends before the alert is shown, so isWorking() is already false while the alert is
    // up.
    finishCheck();
    logger().error("updater: manifest fetch failed ({})", reason.toStdString());
    if (!manual) return;
    c_.alerts.show(tr("Could not check for updates"),
                   tr("The update feed is unreachable: %1. If the releases repository is private, its raw files are "
                      "not publicly readable.")
                       .arg(reason));
}

void TessoraUpdater::updateTo(const ReleaseManifest& manifest, bool manual) {
    const auto& current = settings_.currentVersion;
    // The download path returns without finishCheck: the check goes on until the download or the
    // installation ends.
    if (ReleaseVersion::isNewer(manifest.version, current)) {
        logger().notice("updater: {} available (running {}) — downloading", manifest.version, current);
        download(manifest);
        return;
    }
    finishCheck();
    logger().info("updater: up to date (current {}, feed {})", current, manifest.version);
    if (!manual) return;
    c_.alerts.show(tr("Tessora is up to date"),
                   tr("Version %1 is the latest.").arg(QString::fromStdString(current)));
}

void TessoraUpdater::download(const ReleaseManifest& manifest) {
    const QUrl url(QString::fromStdString(manifest.archiveURL));
    if (!UpdateRequest::isAllowed(url)) {
        downloadFailed(manifest, QStringLiteral("the archive's address is not HTTPS"));
        return;
    }
    std::error_code error;
    fs::create_directories(settings_.workFolder, error);
    // owner_all replaces the folder's mode, so a folder that already existed with wider access is
    // narrowed too, before the archive is written there.
    if (!error) fs::permissions(settings_.workFolder, fs::perms::owner_all, error);
    if (error) {
        downloadFailed(manifest, QStringLiteral("could not make the folder %1: %2")
                                     .arg(QString::fromStdString(settings_.workFolder.string()),
                                          QString::fromStdString(error.message())));
        return;
    }
    auto* download = new ReleaseDownload(fetch(url, UpdateRequest::archiveTimeout, settings_.limits.archiveBytes),
                                         ReleaseInstaller::archivePath(settings_.workFolder, manifest.version));
    // The manifest is copied into the handler. The reference leads back to a local of
    // manifestArrived, which is gone when the download finishes.
    connect(download, &ReleaseDownload::finished, this, [this, manifest](const std::optional<QString>& failure) {
        if (failure)
            downloadFailed(manifest, *failure);
        else
            installInBackground(manifest);
    });
}

void TessoraUpdater::downloadFailed(const ReleaseManifest& manifest, const QString& reason) {
    std::error_code ignored;
    // There may be no file yet, as when the address was refused. The error code keeps remove from
    // throwing, so finishCheck below is still reached.
    fs::remove(ReleaseInstaller::archivePath(settings_.workFolder, manifest.version), ignored);
    finishCheck();
    logger().error("updater: release download failed ({})", reason.toStdString());
}

// The digest, the unpacking and the copy take a while: off the main thread.
void TessoraUpdater::installInBackground(const ReleaseManifest& manifest) {
    // A thread whose installation failed stays joinable after it ends, and assigning over a
    // joinable std::thread would end the program.
    if (installation_.joinable()) installation_.join();
    // The manifest and the install are copied because this call returns while the thread is still
    // running. The settings are read through this, which the destructor's join keeps alive.
    installation_ = std::thread([this, manifest, install = *settings_.install] {
        const ReleaseInstaller installer({install.root(), settings_.workFolder}, settings_.publicKey,
                                         settings_.limits.unpackedBytes);
        const auto failure = installer.install(manifest, [this, &manifest, &install] {
            logger().notice("updater: installed {} — relaunching", manifest.version);
            // The relaunch is posted to the updater's own thread. The program path is copied into
            // the call, which may run after this thread and its install are gone.
            QMetaObject::invokeMethod(this, [this, program = install.program()] { c_.relaunch(program); },
                                      Qt::QueuedConnection);
        });
        if (failure) installFailed(*failure);
    });
}

void TessoraUpdater::installFailed(const std::string& reason) {
    logger().error("updater: install failed: {}", reason);
    // This runs on the installation thread, while isWorking_ and deadline_ belong to the main
    // thread, so finishCheck is posted there.
    QMetaObject::invokeMethod(this, [this] { finishCheck(); }, Qt::QueuedConnection);
}

void TessoraUpdater::finishCheck() {
    isWorking_ = false;
    // A deadline left from this check must not cut off a fetch of the next one.
    deadline_.reset();
}

}  // namespace tessora
