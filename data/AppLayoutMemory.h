#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class PreferencesStore;

// In which layout the user types in each application: one vote per finished word, kept
// under "appLayoutMemory". A layout becomes an application's remembered layout once it
// holds 70 % of at least 4 votes; at 41 votes an application's counts are halved, so
// recent typing outweighs old habits. Main thread only.
//
// The counts live in the store alone, one member an application, so the program and the input
// method addon, which share the store, each write only the applications they counted, and
// each goes on from the other's counts once the store has read them again.
class AppLayoutMemory {
public:
    using Counts = std::map<std::string, std::int64_t, std::less<>>;  // input source id → votes
    using Votes = std::map<std::string, Counts, std::less<>>;          // application id → counts

    static constexpr std::int64_t halvingTotal = 41;
    static constexpr std::int64_t minimumTotal = 4;
    static constexpr double majority = 0.7;

    // An application whose stored counts are not a dictionary of integers counts as
    // unseen, and is left as it is stored until its next vote. The store must outlive the
    // object.
    explicit AppLayoutMemory(PreferencesStore& defaults);

    // One vote for the layout in the application; writes the application's counts.
    void recordVote(std::string_view layoutID, std::string_view applicationID);
    std::optional<std::string> preferredLayout(std::string_view applicationID) const;

    // Every application's counts, as stored now.
    Votes votes() const;

private:
    Counts countsOf(std::string_view applicationID) const;
    void persist(std::string_view applicationID, const Counts& counts);

    PreferencesStore& defaults_;
};

}  // namespace tessora
