#pragma once

#include "platform/sim/SimInputMethodField.h"
#include "platform/sim/SimTextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

struct SimApplication {
    std::string id{};  // what the desktop calls the application (its desktop id / window class)
    std::int64_t pid = 0;
    std::string name{};
    // An application whose field the input method edits by requests, with its quirks;
    // none for one that takes the program's edits as keys.
    std::optional<SimInputMethodQuirks> inputMethod{};
};

class MainQueue;

// The running applications, each with its text field, and which of them is in front.
class SimApplications {
public:
    // The queue carries input method requests to the applications; it must outlive them.
    SimApplications(SimApplication first, MainQueue& queue);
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
    // Null where the front application takes no input method requests.
    SimInputMethodField* frontInputMethod();

private:
    struct Running;
    Running* entry(std::string_view id) const;
    void add(SimApplication application);

    std::vector<std::unique_ptr<Running>> running_;  // fields stay put as applications launch
    Running* front_;
    MainQueue& queue_;
};

}  // namespace tessora
