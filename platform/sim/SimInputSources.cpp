/*
 * Keeps the list of input sources and answers for them by handle. Layouts are compiled as they are
 * added, and lookup then resolves handles for the other methods, giving null for one that was
 * removed. The current layout and the current source are remembered separately, so switching to an
 * input method leaves the last layout in place for key handling. After the first layout is added,
 * both user switches and granted selections go through makeCurrent.
 */
#include "platform/sim/SimInputSources.h"

#include "platform/xkb/XkbLayoutCatalog.h"

#include <algorithm>
#include <utility>

namespace tessora {

struct SimInputSources::Source {
    InputSourceProperties properties;
    std::unique_ptr<XkbLayout> layout;  // null for an input method
};

// Constructor and destructor are defined here because destroying the unique_ptr elements needs the
// complete Source.
SimInputSources::SimInputSources() = default;
SimInputSources::~SimInputSources() = default;

std::optional<InputSourceHandle> SimInputSources::addLayout(std::string_view xkbName) {
    // Only the descriptive properties come from the catalog. The handle is assigned in add, which
    // also compiles the layout and so rejects a name XKB cannot use.
    InputSourceProperties shown = XkbLayoutCatalog::shared().sourceProperties(xkbName, {});
    return add(SimSourceDescription{.id = std::move(shown.id),
                                    .localizedName = std::move(shown.localizedName),
                                    .languages = std::move(shown.languages),
                                    .selectCapable = true,
                                    .xkbLayout = std::string(xkbName)});
}

std::optional<InputSourceHandle> SimInputSources::add(SimSourceDescription description) {
    auto source = std::make_unique<Source>();
    if (!description.xkbLayout.empty()) {
        // Compiling comes before a handle is taken, so a failure leaves the list and the numbering
        // as they were.
        source->layout = XkbLayout::compile(description.xkbLayout);
        if (!source->layout) {
            return std::nullopt;
        }
    }
    // Handles count upwards and are not reused, so one kept from a removed source cannot match a
    // later source.
    const InputSourceHandle handle{nextHandle_++};
    source->properties = InputSourceProperties{handle,
                                               std::move(description.id),
                                               std::move(description.localizedName),
                                               std::move(description.languages),
                                               description.selectCapable,
                                               source->layout != nullptr};
    sources_.push_back(std::move(source));
    // A desktop always starts on some keyboard layout; a removed current one stays gone.
    if (!currentLayout_ && sources_.back()->layout) {
        // The first layout takes over as current source too, even if an input method was made
        // current before it.
        currentLayout_ = handle;
        currentSource_ = handle;
    }
    return handle;
}

void SimInputSources::remove(InputSourceHandle source) {
    // The current handles are not touched: if they named this source, the current queries answer
    // none until another source is made current.
    std::erase_if(sources_, [source](const auto& entry) { return entry->properties.handle == source; });
}

std::optional<InputSourceHandle> SimInputSources::find(std::string_view id) const {
    // A source without an id matches no text, not even an empty one.
    const auto found = std::ranges::find_if(sources_, [id](const auto& entry) { return entry->properties.id == id; });
    if (found == sources_.end()) {
        return std::nullopt;
    }
    return (*found)->properties.handle;
}

void SimInputSources::makeCurrent(InputSourceHandle source) {
    const Source* entry = lookup(source);
    if (entry == nullptr) {
        return;
    }
    currentSource_ = source;
    if (entry->layout) {
        currentLayout_ = source;
    }
}

void SimInputSources::switchToNext() {
    // Input methods are left out, so the switch moves between layouts only, starting from the
    // current layout even while an input method is the current source.
    std::vector<InputSourceHandle> layouts;
    for (const auto& source : sources_) {
        if (source->layout) layouts.push_back(source->properties.handle);
    }
    if (layouts.empty()) return;
    const auto current = std::find(layouts.begin(), layouts.end(), currentLayout_);
    // The last layout wraps to the first: with three, index 2 gives (2 + 1) % 3 = 0. A current
    // layout that was removed is not found, and the switch starts again at index 0.
    const auto next = current == layouts.end() ? 0 : (current - layouts.begin() + 1) % layouts.size();
    makeCurrent(layouts[static_cast<std::size_t>(next)]);
}


// The source keeps ownership, so the pointer must not be used after that source is removed.
const XkbLayout* SimInputSources::layout(InputSourceHandle source) const {
    const Source* entry = lookup(source);
    return entry != nullptr ? entry->layout.get() : nullptr;
}

std::vector<InputSourceProperties> SimInputSources::enabledSources() const {
    std::vector<InputSourceProperties> result;
    result.reserve(sources_.size());
    for (const auto& source : sources_) {
        result.push_back(properties(*source));
    }
    return result;
}

std::optional<InputSourceProperties> SimInputSources::currentKeyboardLayout() const {
    const Source* entry = currentLayout_ ? lookup(*currentLayout_) : nullptr;
    return entry != nullptr ? std::optional(properties(*entry)) : std::nullopt;
}

std::optional<InputSourceProperties> SimInputSources::currentInputSource() const {
    const Source* entry = currentSource_ ? lookup(*currentSource_) : nullptr;
    return entry != nullptr ? std::optional(properties(*entry)) : std::nullopt;
}

SourceSelection SimInputSources::select(InputSourceHandle source) {
    const Source* entry = lookup(source);
    // Recorded before the outcome is known, so refused and failed requests appear too; a missing
    // source or one without an id is listed as "unknown".
    selections_.push_back(entry != nullptr ? entry->properties.id.value_or("unknown") : "unknown");
    // The pending refusal is used up by this call and outranks a missing source, which then
    // answers refused, not sourceGone.
    if (std::exchange(refusesNext_, false)) return SourceSelection::refused;
    if (entry == nullptr) return SourceSelection::sourceGone;
    makeCurrent(source);
    return SourceSelection::selected;
}

std::optional<std::string> SimInputSources::translateKey(InputSourceHandle source, std::uint16_t keyCode,
                                                         std::uint64_t flags) const {
    // Counted before the lookup, so requests that find no layout count as well.
    ++translations_;
    const XkbLayout* keyLayout = layout(source);
    if (keyLayout == nullptr) {
        return std::nullopt;
    }
    return keyLayout->translate(keyCode, flags);
}

// The result points at the heap object, not into the vector, so it stays valid when sources are
// added or others removed.
const SimInputSources::Source* SimInputSources::lookup(InputSourceHandle source) const {
    const auto found =
        std::ranges::find_if(sources_, [source](const auto& entry) { return entry->properties.handle == source; });
    return found != sources_.end() ? found->get() : nullptr;
}

InputSourceProperties SimInputSources::properties(const Source& source) { return source.properties; }

}  // namespace tessora
