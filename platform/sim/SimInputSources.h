#pragma once

#include "platform/InputSourceService.h"
#include "platform/xkb/XkbLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// A source to add to the simulated system. An empty xkbLayout makes an input method
// without key layout data.
struct SimSourceDescription {
    std::optional<std::string> id{};
    std::optional<std::string> localizedName{};
    std::vector<std::string> languages{};
    std::optional<bool> selectCapable = true;
    std::string xkbLayout{};
};

// The simulated system's input sources: an ordered list of enabled sources with real XKB
// layouts behind them, the current layout and source, and a record of selections.
class SimInputSources : public InputSourceService {
public:
    SimInputSources();
    ~SimInputSources() override;

    // A layout as XKB names it ("us", "ru", "us(intl)") with id "xkb:<name>" and the name
    // and primary language of the XKB registry. None when XKB does not know the layout.
    std::optional<InputSourceHandle> addLayout(std::string_view xkbName);
    // None when description.xkbLayout names a layout XKB does not know.
    std::optional<InputSourceHandle> add(SimSourceDescription description);
    void remove(InputSourceHandle source);
    // The source by id, the first with that id.
    std::optional<InputSourceHandle> find(std::string_view id) const;
    // Makes the source current as the user would, without recording a selection.
    void makeCurrent(InputSourceHandle source);
    // The next enabled layout made current, as the keyboard's own layout switch does.
    void switchToNext();
    // The next select() is refused (once), as a system that keeps its source would.
    void refuseNextSelection() { refusesNext_ = true; }

    // Ids of the sources select() was asked for, successful or not, in order.
    const std::vector<std::string>& selections() const { return selections_; }
    void forgetSelections() { selections_.clear(); }
    // Key translations answered so far.
    std::uint64_t translationCount() const { return translations_; }
    // The compiled layout of a source, for the simulated keyboard.
    const XkbLayout* layout(InputSourceHandle source) const;

    std::vector<InputSourceProperties> enabledSources() const override;
    std::optional<InputSourceProperties> currentKeyboardLayout() const override;
    std::optional<InputSourceProperties> currentInputSource() const override;
    SourceSelection select(InputSourceHandle source) override;
    std::optional<std::string> translateKey(InputSourceHandle source, std::uint16_t keyCode,
                                            std::uint64_t flags) const override;

private:
    struct Source;
    const Source* lookup(InputSourceHandle source) const;
    static InputSourceProperties properties(const Source& source);

    std::vector<std::unique_ptr<Source>> sources_;
    std::uint64_t nextHandle_ = 1;
    std::optional<InputSourceHandle> currentLayout_;
    std::optional<InputSourceHandle> currentSource_;
    bool refusesNext_ = false;
    std::vector<std::string> selections_;
    mutable std::uint64_t translations_ = 0;
};

}  // namespace tessora
