/*
 * Checks the ordering of version strings and the mark of a development build. A table of candidate
 * and current versions runs through one parameterised test, and a plain test covers isDevelopment.
 */
#include "update/ReleaseVersion.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

struct VersionCase {
    const char* candidate;
    const char* current;
    bool newer;
};

class ReleaseVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ReleaseVersionTest, ComparesComponentByComponent) {
    const auto& c = GetParam();
    // The order is strict: equal releases are not newer in either direction.
    EXPECT_EQ(ReleaseVersion::isNewer(c.candidate, c.current), c.newer) << c.candidate << " vs " << c.current;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseVersionTest,
                         ::testing::Values(VersionCase{"1.4.0", "1.4", false},  // the same release
                                           VersionCase{"1.10", "1.4", true},     // numbers, not text
                                           VersionCase{"1.3.9", "1.4", false},
                                           VersionCase{"1.5b1", "1.4", true},    // leading digits count
                                           VersionCase{"1.4b9", "1.4", false},
                                           VersionCase{"2", "1.99.99", true},
                                           VersionCase{"1..5", "1.5", false},   // empty components dropped
                                           VersionCase{"b.1", "0.1", false},     // no digits: 0
                                           VersionCase{"99999999999999999999999.0", "1.0", false},  // unreadable: 0
                                           VersionCase{"1.0", "", true},
                                           VersionCase{"", "0", false}));

TEST(ReleaseVersionTest, ADevelopmentBuildEndsWithD) {
    EXPECT_TRUE(ReleaseVersion::isDevelopment("1.2d"));
    EXPECT_FALSE(ReleaseVersion::isDevelopment("1.2"));
    EXPECT_FALSE(ReleaseVersion::isDevelopment(""));
}

}  // namespace
}  // namespace tessora
