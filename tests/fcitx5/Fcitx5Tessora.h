#pragma once

#include "core/TessoraCore.h"
#include "platform/fcitx5/Fcitx5Desktop.h"
#include "platform/xkb/XkbLayout.h"
#include "support/VirtualTime.h"
#include "testing/SimulatedTessora.h"
#include "tests/fcitx5/FrameworkInstance.h"
#include "tests/fcitx5/TextFieldContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessora::test {

// The whole core inside the test's framework, over the framework's ports, on virtual time:
// a person types into text fields at their own pace.
class Fcitx5Tessora : public ::testing::Test {
protected:
    explicit Fcitx5Tessora(const std::function<void(PreferencesStore&)>& stored = {});
    ~Fcitx5Tessora() override;

    std::unique_ptr<TextFieldContext> field(TextFieldContext::Options options = {});
    // Each character with the key that types it on the named layout's key caps, as a US
    // keyboard sends it, the given seconds apart; then the program settles.
    void type(TextFieldContext& field, std::string_view text, const std::string& keysLayout = "us",
              double secondsPerKey = 0.08);
    // A modifier key down, then up.
    void tapModifier(TextFieldContext& field, fcitx::KeySym sym, int code);
    std::string inputMethod(TextFieldContext& field);
    void settle();

    fcitx::Instance& instance() { return FrameworkInstance::current().instance(); }

    std::unique_ptr<TemporaryFolder> folder;
    VirtualTime time;
    Fcitx5Desktop desktop;
    RegisteredPreferences preferences;
    TessoraCore core;

private:
    fcitx::Key keyFor(std::string_view character, const std::string& keysLayout);
};

}  // namespace tessora::test
