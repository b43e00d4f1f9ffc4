#include <gtest/gtest.h>

#include "platform/Workspace.h"
#include "platform/x11/X11SecureInput.h"

#include <string>

namespace tessora::test {
namespace {

class FrontOnly : public Workspace {
public:
    std::optional<RunningApplication> frontApplication() const override { return front; }
    std::vector<RunningApplication> runningApplications() const override { return {}; }
    void setActivationObserver(ActivationObserver) override {}

    std::optional<RunningApplication> front;
};

// A password field keeps its focus inside its application when the user goes to another:
// the keys typed there are no secret, and a field whose process is unknown is one in
// front.
TEST(X11SecureInput, APasswordFieldCountsWhileItsApplicationIsInFront) {
    struct Case {
        std::string name;
        bool grabbed;
        std::optional<std::int64_t> secretField;
        std::optional<std::int64_t> frontPid;
        bool engaged;
    };
    const Case cases[] = {
        {"nothing", false, std::nullopt, 40, false},
        {"a grab", true, std::nullopt, 40, true},
        {"the field's application in front", false, 40, 40, true},
        {"another application in front", false, 40, 41, false},
        {"no application in front", false, 40, std::nullopt, true},
        {"the front's process unknown", false, 40, 0, true},
        {"the field's process unknown", false, 0, 41, true},
        {"a grab over the field", true, 40, 40, true},
    };
    for (const auto& c : cases) {
        FrontOnly workspace;
        if (c.frontPid) workspace.front = RunningApplication{"App", *c.frontPid};
        X11SecureInput secureInput(workspace);
        secureInput.grabChanged(c.grabbed);
        secureInput.secretFieldChanged(c.secretField);
        EXPECT_EQ(secureInput.isEngaged(), c.engaged) << c.name;
    }
}

TEST(X11SecureInput, AFieldThatTakesNoSecretEndsIt) {
    FrontOnly workspace;
    workspace.front = RunningApplication{"App", 40};
    X11SecureInput secureInput(workspace);
    secureInput.secretFieldChanged(40);
    secureInput.secretFieldChanged(std::nullopt);
    EXPECT_FALSE(secureInput.isEngaged());
}

}  // namespace
}  // namespace tessora::test
