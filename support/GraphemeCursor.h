#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace tessora {

// Walks the grapheme clusters of UTF-8 text as views into it, allocating nothing per
// cluster; meant for the per-word paths that run on every keystroke.
class GraphemeCursor {
public:
    explicit GraphemeCursor(std::string_view text);
    ~GraphemeCursor();
    GraphemeCursor(const GraphemeCursor&) = delete;
    GraphemeCursor& operator=(const GraphemeCursor&) = delete;

    // The next cluster, or none at the end of the text.
    std::optional<std::string_view> next();

private:
    struct Engine;
    std::string_view text_;
    std::size_t start_ = 0;
    Engine* engine_ = nullptr;       // none when ICU failed: clusters fall back to scalars
    std::unique_ptr<Engine> owned_;  // for a cursor opened while another one is walking
};

}  // namespace tessora
