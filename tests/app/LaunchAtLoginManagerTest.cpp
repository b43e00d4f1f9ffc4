/*
 * Checks how the user's launch-at-login choice is brought in line with the desktop's autostart
 * entry. Building the manager already applies the stored choice, so the preferences and the fake
 * entry must be prepared before it. setEnabled stores a new choice and applies it again. The fake
 * service records the requests it receives, which shows both what was changed and what was left
 * alone.
 */
#include "ui/LaunchAtLoginManager.h"

#include "data/PreferenceKeys.h"
#include "platform/AutostartService.h"
#include "support/CaptureLogSink.h"
#include "support/MemoryPreferencesStore.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

class FakeAutostart : public AutostartService {
public:
    bool isEnabled() const override { return enabled; }
    bool enable(std::string& error) override { return change(true, error); }
    bool disable(std::string& error) override { return change(false, error); }

    bool enabled = false;
    bool fails = false;
    std::vector<bool> changes;

private:
    bool change(bool to, std::string& error) {
        // Recorded before the failure check, so a refused request is listed too.
        changes.push_back(to);
        // A failure leaves enabled as it was, like an entry that could not be written.
        if (fails) {
            error = "the desktop said no";
            return false;
        }
        enabled = to;
        return true;
    }
};

// The first three fields are the starting point: the stored choice, whether the program runs from
// an installed copy, and whether an entry exists. The other two are the requests and the log line
// expected.
struct Outcome {
    bool wanted;
    bool installed;
    bool registered;
    std::vector<bool> changes;
    const char* logged;  // null: nothing logged
};

TEST(LaunchAtLoginManagerTest, EachSituationEndsAsTheTableSays) {
    // An entry that already matches the choice causes no request. A copy that is not installed
    // does not register itself and removes an entry it finds, even when the choice is on.
    const Outcome outcomes[] = {
        {true, true, true, {}, nullptr},
        {true, true, false, {true}, "Launch at login enabled successfully"},
        {true, false, false, {}, "Launch at login skipped: not running from an installed copy (/build/app/tessora)"},
        {true, false, true, {false}, "Removed this dev build's stale autostart entry"},
        {false, true, true, {false}, "Launch at login disabled successfully"},
        {false, false, true, {false}, "Launch at login disabled successfully"},
        {false, true, false, {}, nullptr},
    };
    for (const Outcome& o : outcomes) {
        ScopedLogCapture log;
        MemoryPreferencesStore preferences;
        preferences.setBool(PreferenceKey::launchAtLogin, o.wanted);
        FakeAutostart item;
        item.enabled = o.registered;
        LaunchAtLoginManager manager({preferences, item, "/build/app/tessora", o.installed});
        // Names the row in a failure message: "101" is wanted, not installed, registered.
        const std::string situation = std::to_string(o.wanted) + std::to_string(o.installed) + std::to_string(o.registered);
        EXPECT_EQ(item.changes, o.changes) << situation;
        // The whole log is compared, so an extra message fails the row as well.
        const auto expected = o.logged ? std::vector<std::string>{o.logged} : std::vector<std::string>{};
        EXPECT_EQ(log.sink().messages(), expected) << situation;
    }
}

TEST(LaunchAtLoginManagerTest, AFreshUserIsSwitchedOnAndTheSwitchIsStoredAtOnce) {
    MemoryPreferencesStore preferences;
    // Neither a stored choice nor an entry exists, so the switch can only come from the manager's
    // default.
    FakeAutostart item;
    LaunchAtLoginManager manager({preferences, item, "/usr/local/bin/tessora", true});
    EXPECT_TRUE(preferences.boolValue(PreferenceKey::launchAtLogin));
    EXPECT_TRUE(item.enabled);

    int heard = 0;
    manager.enabled().addObserver([&](const bool&) { ++heard; });
    manager.setEnabled(false);
    EXPECT_FALSE(preferences.boolValue(PreferenceKey::launchAtLogin));
    EXPECT_FALSE(item.enabled);
    EXPECT_EQ(heard, 1);
}

TEST(LaunchAtLoginManagerTest, AFailureIsLoggedPrivatelyAndTheUsersChoiceStays) {
    ScopedLogCapture log;
    MemoryPreferencesStore preferences;
    FakeAutostart item;
    // Set before construction, because the constructor makes the first attempt.
    item.fails = true;
    LaunchAtLoginManager manager({preferences, item, "/usr/local/bin/tessora", true});
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_TRUE(preferences.boolValue(PreferenceKey::launchAtLogin));
    // The service's own error text must not appear in the log; a placeholder takes its place.
    EXPECT_TRUE(log.sink().contains("Failed to update launch at login setting: <private>"));
    item.fails = false;
    // The choice is already on, yet setting it again must reach the service: a shortcut for
    // unchanged values would remove this way to retry.
    manager.setEnabled(true);
    EXPECT_TRUE(item.enabled) << "the next apply tries again";
}

}  // namespace
}  // namespace tessora
