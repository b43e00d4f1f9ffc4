#pragma once

#include "testing/TemporaryFolder.h"

#include <fcitx/instance.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessora::test {

// An input method framework in this process, with only what the tests need: a keyboard
// engine that lists keyboard-us and keyboard-ru and passes every key (the framework itself
// types a Russian layout's characters, as it does for the real engine), and a clipboard
// whose primary selection a test sets. The group holds keyboard-us and keyboard-ru. Its
// loop runs the whole test program.
class FrameworkInstance {
public:
    // Runs the tests inside the framework's loop and returns their result.
    static int run(const std::function<int()>& tests);
    static FrameworkInstance& current();

    fcitx::Instance& instance() { return *instance_; }
    void setPrimarySelection(std::string text);

private:
    FrameworkInstance();
    // The group's input methods, the first current.
    void useInputMethods(const std::vector<std::string>& inputMethods);

    std::unique_ptr<TemporaryFolder> folder_;
    std::unique_ptr<fcitx::Instance> instance_;
};

}  // namespace tessora::test
