#pragma once

#include "platform/Clipboard.h"

#include <cstdint>

namespace tessora {

// The simulated desktop's clipboard. Every change that lands bumps the change count, by
// which tests see whether something was written at all.
class SimClipboard : public Clipboard {
public:
    std::vector<ClipboardItem> items() const override { return items_; }
    void clear() override;
    bool write(const std::vector<ClipboardItem>& items) override;
    std::optional<std::string> string() const override;
    bool setString(const std::string& text) override;

    std::uint64_t changeCount() const { return changeCount_; }
    // While set, the clipboard refuses writes, as one owned by a hung application would.
    void setWriteFails(bool fails) { writeFails_ = fails; }

private:
    std::vector<ClipboardItem> items_;
    std::uint64_t changeCount_ = 0;
    bool writeFails_ = false;
};

}  // namespace tessora
