#pragma once

#include "platform/sim/SimTextField.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

struct SimApplication {
    std::string id{};  // what the desktop calls the application (its desktop id / window class)
    std::int64_t pid = 0;
    std::string name{};
};

// The running applications, each with its text field, and which of them is in front.
class SimApplications {
public:
    explicit SimApplications(SimApplication first);
    ~SimApplications();

    // An id already running is left as it is.
    void launch(SimApplication application);
    // False for an id that is not running.
    bool bringToFront(std::string_view id);
    // Null for an id that is not running.
    const SimApplication* application(std::string_view id) const;
    const SimApplication& front() const;
    std::vector<SimApplication> running() const;
    SimTextField& frontField();
    // Null for an id that is not running.
    SimTextField* field(std::string_view id);

private:
    struct Running;
    Running* entry(std::string_view id) const;

    std::vector<std::unique_ptr<Running>> running_;  // fields stay put as applications launch
    Running* front_;
};

}  // namespace tessora
