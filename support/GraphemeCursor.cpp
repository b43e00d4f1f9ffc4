#include "support/GraphemeCursor.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace tessora {

namespace {

std::unique_ptr<icu::BreakIterator> makeCharacterIterator() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(iterator) : nullptr;
}

std::size_t nextScalarBoundary(std::string_view text, std::size_t start) {
    auto offset = static_cast<int32_t>(start);
    U8_FWD_1(text.data(), offset, static_cast<int32_t>(text.size()));
    return static_cast<std::size_t>(offset);
}

}  // namespace

// Making a break iterator costs far more than walking a word, so each thread keeps one and
// lends it to a cursor at a time; a cursor opened while it is lent gets its own clone. The
// UText stays open too: reopening it over new text reuses its buffer instead of allocating.
struct GraphemeCursor::Engine {
    explicit Engine(std::unique_ptr<icu::BreakIterator> breaks) : iterator(std::move(breaks)) {}
    ~Engine() { utext_close(&text); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // None when ICU cannot make an iterator.
    static Engine* borrow(std::unique_ptr<Engine>& spare) {
        thread_local Engine shared(makeCharacterIterator());
        if (!shared.iterator) return nullptr;
        if (!shared.lent) {
            shared.lent = true;
            return &shared;
        }
        spare = std::make_unique<Engine>(std::unique_ptr<icu::BreakIterator>(shared.iterator->clone()));
        return spare->iterator ? spare.get() : nullptr;
    }

    bool attach(std::string_view utf8) {
        UErrorCode status = U_ZERO_ERROR;
        utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
        iterator->setText(&text, status);
        return U_SUCCESS(status);
    }

    std::unique_ptr<icu::BreakIterator> iterator;
    UText text = UTEXT_INITIALIZER;
    bool lent = false;
};

GraphemeCursor::GraphemeCursor(std::string_view text) : text_(text) {
    engine_ = Engine::borrow(owned_);
    if (engine_ && !engine_->attach(text_)) {
        engine_->lent = false;
        engine_ = nullptr;
    }
}

GraphemeCursor::~GraphemeCursor() {
    if (engine_) engine_->lent = false;
}

std::optional<std::string_view> GraphemeCursor::next() {
    if (start_ >= text_.size()) return std::nullopt;
    std::size_t end = text_.size();
    if (!engine_) {
        end = nextScalarBoundary(text_, start_);
    } else if (const int32_t boundary = engine_->iterator->next(); boundary != icu::BreakIterator::DONE) {
        end = static_cast<std::size_t>(boundary);
    }
    const std::string_view cluster = text_.substr(start_, end - start_);
    start_ = end;
    return cluster;
}

}  // namespace tessora
