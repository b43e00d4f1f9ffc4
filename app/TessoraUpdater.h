#pragma once

#include "app/BoundedFetch.h"
#include "platform/UpdateAlerts.h"
#include "support/MainQueue.h"
#include "support/SelfContainedInstall.h"
#include "update/ReleaseManifest.h"
#include "update/UpdateLimits.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tessora {

// Keeps a self-contained install current: a check a minute after start and every six
// hours, or when the user asks; a newer release is downloaded, verified, swapped in and the
// program started again. Main thread only, but for the installation's own thread, which
// hears back through the main thread's event loop. A check is held to its limits: the feed and
// the archive to their sizes, the fetching of both to one deadline, so that however a server
// answers, the check ends and the next one runs.
class TessoraUpdater : public QObject {
    Q_OBJECT
public:
    static constexpr double firstCheckDelay = 60;
    static constexpr double pollPeriod = 21600;

    struct Settings {
        QUrl feed;                   // HTTPS; plain HTTP only to this machine
        std::string publicKey;       // base64 Ed25519
        std::string currentVersion;  // "0" when unknown
        std::optional<SelfContainedInstall> install;
        // Private to the user: the download and its unpacked tree go here.
        std::filesystem::path workFolder;
        UpdateLimits limits{};
    };
    struct Collaborators {
        MainQueue& queue;
        UpdateAlerts& alerts;
        // Starts the freshly installed program once this one has ended, and ends this one.
        std::function<void(const std::filesystem::path& program)> relaunch;
    };

    TessoraUpdater(Settings settings, Collaborators collaborators);
    ~TessoraUpdater() override;

    void start();
    void checkForUpdatesManually();
    bool isWorking() const { return isWorking_; }

private:
    bool isEligible() const;
    void check(bool manual);
    BoundedFetch& fetch(const QUrl& url, std::chrono::milliseconds timeout, std::uint64_t limit);
    void giveUp();
    void manifestArrived(const std::optional<QString>& failure, bool manual);
    void fetchFailed(const QString& reason, bool manual);
    void updateTo(const ReleaseManifest& manifest, bool manual);
    void download(const ReleaseManifest& manifest);
    void downloadFailed(const ReleaseManifest& manifest, const QString& reason);
    void installInBackground(const ReleaseManifest& manifest);
    void installFailed(const std::string& reason);
    void finishCheck();

    Settings settings_;
    Collaborators c_;
    QNetworkAccessManager network_;
    ScheduledTask firstCheck_;
    ScheduledTask timer_;
    ScheduledTask deadline_;
    QPointer<BoundedFetch> fetching_;
    QByteArray feedBody_;
    bool isWorking_ = false;
    std::thread installation_;
};

}  // namespace tessora
