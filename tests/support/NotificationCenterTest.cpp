/*
 * Posts named notifications and compares the order in which observers were heard, including
 * observers that add, remove or post while a notification is being delivered. Each observer
 * appends its tag to one list, which serves as the record.
 */
#include "support/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessora {
namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    // The tag is captured by value because the callback outlives this call's argument.
    NotificationCenter::Token observe(const std::string& name, const std::string& tag) {
        return center.addObserver(name, [this, tag] { heard.push_back(tag); });
    }

    NotificationCenter center;
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, APostReachesTheObserversOfItsNameInTheOrderTheyCame) {
    observe("TessoraHotkeyDidChange", "first");
    observe("SomethingElse", "other");
    const auto second = observe("TessoraHotkeyDidChange", "second");

    center.post("TessoraHotkeyDidChange");
    center.removeObserver(second);
    // Removing a token a second time does nothing.
    center.removeObserver(second);
    center.post("TessoraHotkeyDidChange");
    // Names match whole: a mere prefix reaches no one.
    center.post("Tessora");

    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(NotificationCenterTest, ObserversMayComeAndGoDuringAPost) {
    // Declared ahead and captured by reference, since the callback needs tokens that exist only
    // after addObserver has returned.
    NotificationCenter::Token later = 0;
    NotificationCenter::Token self = 0;
    self = center.addObserver("change", [&] {
        heard.push_back("self, leaving with the next one");
        center.removeObserver(self);
        center.removeObserver(later);
        observe("change", "newcomer");
    });
    later = observe("change", "removed before its turn");
    observe("change", "last");

    center.post("change");
    // Removal takes effect within the running post, but an observer added during it is first heard
    // in the next.
    EXPECT_EQ(heard, (std::vector<std::string>{"self, leaving with the next one", "last"}));

    heard.clear();
    center.post("change");
    EXPECT_EQ(heard, (std::vector<std::string>{"last", "newcomer"}));
}

TEST_F(NotificationCenterTest, AnObserverMayPostFromItsOwnNotification) {
    center.addObserver("outer", [&] {
        heard.push_back("outer");
        center.post("inner");
    });
    observe("inner", "inner");

    center.post("outer");

    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace tessora
