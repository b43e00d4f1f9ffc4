#include "judgement/HunspellSpellChecker.h"

#include "support/Unicode.h"

#include <hunspell.hxx>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <mutex>
#include <system_error>

namespace tessora {

namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

// Language names compare case-insensitively, with "-" and "_" the same.
std::string comparable(std::string_view language) {
    std::string out = Unicode::toLower(language);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

bool isWordCharacter(UChar32 scalar) {
    return (U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}
bool isLetter(UChar32 scalar) { return (U_GET_GC_MASK(scalar) & U_GC_L_MASK) != 0; }
bool isJoiner(UChar32 scalar) { return scalar == U'-' || scalar == U'\'' || scalar == U'\u2019'; }

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);  // follows symbolic links
}

// ICU's name for the encoding a Hunspell .aff file declares, or none for UTF-8.
std::optional<std::string> icuEncodingName(std::string_view hunspellName) {
    const std::string lower = lowerAscii(hunspellName);
    if (lower.empty() || lower == "utf-8" || lower == "utf8") return std::nullopt;
    // Hunspell's own name for the Windows code pages.
    if (lower.starts_with("microsoft-cp")) return "windows-" + lower.substr(12);
    return lower;
}

// Hunspell keeps one process-wide table for UTF-8 dictionaries, counted up by every
// construction and down by every destruction without a lock of its own: two dictionaries
// loading at once could build it twice (one copy leaks) or free it under the other. So
// constructions and destructions of Hunspell objects take turns.
std::mutex& lifetimeLock() {
    static std::mutex lock;
    return lock;
}

struct HunspellDeleter {
    void operator()(Hunspell* hunspell) const {
        std::lock_guard guard(lifetimeLock());
        delete hunspell;
    }
};
using HunspellPointer = std::unique_ptr<Hunspell, HunspellDeleter>;

HunspellPointer makeHunspell(const fs::path& aff, const fs::path& dic) {
    std::lock_guard guard(lifetimeLock());
    return HunspellPointer(new Hunspell(aff.c_str(), dic.c_str()));
}

}  // namespace

// One dictionary: loaded by the first check, then used under its own mutex.
class HunspellSpellChecker::Dictionary {
public:
    Dictionary(fs::path aff, fs::path dic) : aff_(std::move(aff)), dic_(std::move(dic)) {}
    ~Dictionary() {
        if (converter_) ucnv_close(converter_);
    }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // False when the dictionary could not be loaded.
    bool usable() {
        std::call_once(loaded_, [this] { load(); });
        return hunspell_ != nullptr;
    }

    // word is one word in NFC. Call only when usable.
    bool accepts(std::string_view word) {
        std::lock_guard guard(mutex_);
        if (!converter_) return hunspell_->spell(std::string(word));
        const auto encoded = encode(word);
        return encoded && hunspell_->spell(*encoded);
    }

private:
    void load() {
        if (!isFile(aff_) || !isFile(dic_)) return;
        HunspellPointer hunspell = makeHunspell(aff_, dic_);
        const char* declared = hunspell->get_dic_encoding();
        if (const auto encoding = icuEncodingName(declared ? declared : "")) {
            UErrorCode status = U_ZERO_ERROR;
            converter_ = ucnv_open(encoding->c_str(), &status);
            if (U_FAILURE(status) || !converter_) {
                converter_ = nullptr;
                return;  // an encoding ICU does not know: the dictionary cannot be asked
            }
            ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        }
        hunspell_ = std::move(hunspell);
    }

    // The word in the dictionary's encoding; none when the encoding cannot hold it.
    std::optional<std::string> encode(std::string_view word) {
        const std::u16string utf16 = Unicode::toUtf16(word);
        std::string out(utf16.size() * static_cast<std::size_t>(ucnv_getMaxCharSize(converter_)) + 1, '\0');
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter_);
        const int32_t written =
            ucnv_fromUChars(converter_, out.data(), static_cast<int32_t>(out.size()),
                            reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), &status);
        if (U_FAILURE(status)) return std::nullopt;
        out.resize(static_cast<std::size_t>(written));
        return out;
    }

    const fs::path aff_;
    const fs::path dic_;
    std::once_flag loaded_;
    std::mutex mutex_;  // guards every use of hunspell_ and converter_ after loading
    HunspellPointer hunspell_;
    UConverter* converter_ = nullptr;
};

HunspellSpellChecker::HunspellSpellChecker(fs::path dictionaryFolder) : folder_(std::move(dictionaryFolder)) {}

HunspellSpellChecker::~HunspellSpellChecker() = default;

std::vector<std::string> HunspellSpellChecker::availableLanguages() const {
    std::vector<std::string> languages;
    std::error_code error;
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        if (path.extension() != ".dic" || !isFile(path)) continue;
        fs::path aff = path;
        aff.replace_extension(".aff");
        if (isFile(aff)) languages.push_back(path.stem().string());
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::optional<std::string> HunspellSpellChecker::resolveLanguage(std::string_view language,
                                                                 const std::vector<std::string>& available) {
    if (language.empty()) return std::nullopt;
    if (const auto exact = std::find(available.begin(), available.end(), language); exact != available.end()) {
        return *exact;
    }
    const std::string wanted = comparable(language);
    for (const auto& name : available) {
        const std::string candidate = comparable(name);
        if (candidate == wanted || candidate.starts_with(wanted + "_")) return name;
    }
    return std::nullopt;
}

std::shared_ptr<HunspellSpellChecker::Dictionary> HunspellSpellChecker::dictionary(const std::string& name) const {
    std::lock_guard guard(mutex_);
    auto& slot = dictionaries_[name];
    if (!slot) slot = std::make_shared<Dictionary>(folder_ / (name + ".aff"), folder_ / (name + ".dic"));
    return slot;
}

std::optional<SpellChecker::Range> HunspellSpellChecker::firstMisspelledWord(std::string_view text,
                                                                              std::string_view language) const {
    const std::vector<Range> ranges = words(text);
    if (ranges.empty()) return std::nullopt;

    // A language asked before by its exact name needs no look at the folder.
    std::shared_ptr<Dictionary> found;
    {
        std::lock_guard guard(mutex_);
        if (const auto known = dictionaries_.find(language); known != dictionaries_.end()) found = known->second;
    }
    if (!found) {
        const auto name = resolveLanguage(language, availableLanguages());
        if (!name) return std::nullopt;
        found = dictionary(*name);
    }
    if (!found->usable()) return std::nullopt;

    for (const Range& range : ranges) {
        if (!found->accepts(Unicode::normalized(text.substr(range.location, range.length)))) return range;
    }
    return std::nullopt;
}

std::vector<SpellChecker::Range> HunspellSpellChecker::words(std::string_view text) {
    std::vector<Range> result;
    const auto size = static_cast<int32_t>(text.size());
    auto scalarAt = [&](int32_t offset, int32_t& next) {
        next = offset;
        UChar32 scalar;
        U8_NEXT_OR_FFFD(text.data(), next, size, scalar);
        return scalar;
    };

    constexpr int32_t none = -1;
    int32_t start = none;  // of the word being read
    int32_t end = 0;       // just after its last word character
    bool hasLetter = false;
    auto finish = [&] {
        if (start != none && hasLetter) {
            result.push_back(Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
        }
        start = none;
        hasLetter = false;
    };

    for (int32_t offset = 0; offset < size;) {
        int32_t next = 0;
        const UChar32 scalar = scalarAt(offset, next);
        if (isWordCharacter(scalar)) {
            if (start == none) start = offset;
            hasLetter = hasLetter || isLetter(scalar);
            end = next;
        } else if (isJoiner(scalar) && start != none && end == offset && next < size) {
            int32_t afterNext = 0;
            if (!isWordCharacter(scalarAt(next, afterNext))) finish();
        } else {
            finish();
        }
        offset = next;
    }
    finish();
    return result;
}

}  // namespace tessora
