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
class AppLayoutMemory {
public:
    using Counts = std::map<std::string, std::int64_t, std::less<>>;  // input source id → votes
    using Votes = std::map<std::string, Counts, std::less<>>;          // application id → counts

    static constexpr std::int64_t halvingTotal = 41;
    static constexpr std::int64_t minimumTotal = 4;
    static constexpr double majority = 0.7;

    // Reads the votes now. An application whose stored counts are not a dictionary of
    // integers is ignored, and left as it is stored. The store must outlive the object.
    explicit AppLayoutMemory(PreferencesStore& defaults);

    // One vote for the layout in the application; writes the application's counts.
    void recordVote(std::string_view layoutID, std::string_view applicationID);
    std::optional<std::string> preferredLayout(std::string_view applicationID) const;

    const Votes& votes() const { return votes_; }

private:
    void persist(const std::string& applicationID, const Counts& counts);

    Votes votes_;
    PreferencesStore& defaults_;
};

}  // namespace tessora
