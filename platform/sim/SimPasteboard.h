#pragma once

#include "platform/Pasteboard.h"

#include <cstdint>

namespace tessora {

// The simulated desktop's clipboard. Every change that lands bumps the change count, by
// which tests see whether something was written at all.
class SimPasteboard : public Pasteboard {
public:
    std::vector<PasteboardItem> items() const override { return items_; }
    void clear() override;
    bool write(const std::vector<PasteboardItem>& items) override;
    std::optional<std::string> string() const override;
    bool setString(const std::string& text) override;

    std::uint64_t changeCount() const { return changeCount_; }
    // While set, the clipboard refuses writes, as one owned by a hung application would.
    void setWriteFails(bool fails) { writeFails_ = fails; }

private:
    std::vector<PasteboardItem> items_;
    std::uint64_t changeCount_ = 0;
    bool writeFails_ = false;
};

}  // namespace tessora
