/*
 * Runs all the tests within the callback given to the framework instance.
 */
#include "tests/fcitx5/FrameworkInstance.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return tessora::test::FrameworkInstance::run([] { return RUN_ALL_TESTS(); });
}
