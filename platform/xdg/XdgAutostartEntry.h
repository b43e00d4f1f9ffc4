#pragma once

#include "platform/AutostartService.h"

#include <filesystem>

namespace tessora {

// Start at login through the desktop's autostart folder ($XDG_CONFIG_HOME/autostart): the
// program is set to start while its entry is there and not hidden (a desktop's settings hide
// an entry rather than delete it).
class XdgAutostartEntry : public AutostartService {
public:
    static constexpr const char* fileName = "com.tessora.app.desktop";

    // The entry in that folder, starting that executable. An install that has the
    // application's menu entry (applicationEntry) starts at login by a copy of it, so that the
    // desktop's list of startup programs shows it with its icon and in the user's language.
    XdgAutostartEntry(std::filesystem::path folder, std::filesystem::path executable,
                      std::filesystem::path applicationEntry = {})
        : file_(std::move(folder) / fileName),
          executable_(std::move(executable)),
          applicationEntry_(std::move(applicationEntry)) {}

    bool isEnabled() const override;
    bool enable(std::string& error) override;
    bool disable(std::string& error) override;

    const std::filesystem::path& file() const { return file_; }

private:
    std::string contents() const;

    std::filesystem::path file_;
    std::filesystem::path executable_;
    std::filesystem::path applicationEntry_;
};

}  // namespace tessora
