/*
 * Wires simulated input sources through a provider and a layout stack to a converter, so layout
 * code can be tested without a real desktop. A test first adds layouts, then fetches one by id and
 * hands it to the object under test.
 */
#pragma once

#include "layouts/CharacterMapCache.h"
#include "layouts/LayoutConverter.h"
#include "layouts/LayoutProvider.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/sim/SimEventPoster.h"
#include "platform/sim/SimInputSources.h"
#include "platform/sim/SimSystemSettings.h"
#include "support/CaptureLogSink.h"
#include "support/VirtualTime.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace tessora {

// The layout stack over a fresh simulated system with its own map cache.
class SimLayoutsFixture : public ::testing::Test {
protected:
    // Adds XKB layouts in order; the first becomes current.
    std::vector<KeyboardInputSourceInfo> useLayouts(std::initializer_list<std::string_view> names) {
        for (const auto name : names) {
            EXPECT_TRUE(sources.addLayout(name)) << name;
        }
        return provider.selectableLayouts();
    }

    // Searches selectableLayouts(), so a source the provider filters out counts as missing. A miss
    // fails the test but does not stop it, and the caller goes on with an empty description.
    KeyboardInputSourceInfo layout(std::string_view id) {
        for (auto& info : provider.selectableLayouts()) {
            if (info.id == id) return info;
        }
        ADD_FAILURE() << "no layout " << id;
        return {};
    }

    // Members are built in this order, and each is handed only ones declared above it.
    ScopedLogCapture log;
    VirtualTime time;
    SimInputSources sources;
    SimSystemSettings settings;
    SimEventPoster poster{time};
    CharacterMapCache cache;
    SystemInputSourceProvider provider{sources, cache};
    LayoutProvider layouts{provider, settings};
    LayoutConverter converter{layouts};
};

}  // namespace tessora
