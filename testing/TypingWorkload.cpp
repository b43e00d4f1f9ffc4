#include "testing/TypingWorkload.h"

#include "data/AutoreplaceStore.h"
#include "platform/KeyCodes.h"
#include "platform/xkb/ModifierKeys.h"
#include "support/Unicode.h"

#include <fmt/format.h>

#include <array>

namespace tessora {

namespace {

// Common words of four letters or more that the decision gets right both ways: left alone
// on their own layout, converted when typed on the other one.
constexpr std::array<std::string_view, 60> englishWords{
    "hello",   "world",  "house",   "water",   "people", "think",   "about",   "would",    "could",   "should",
    "their",   "there",  "where",   "other",   "which",  "after",   "before",  "little",   "great",   "small",
    "market",  "garden", "window",  "letter",  "money",  "number",  "problem", "question", "simple",  "family",
    "school",  "friend", "morning", "evening", "coffee", "kitchen", "summer",  "winter",   "travel",  "music",
    "picture", "paper",  "story",   "table",   "chair",  "green",   "yellow",  "orange",   "river",   "mountain",
    "forest",  "animal", "country", "village", "street", "station", "doctor",  "teacher",  "student", "answer"};

constexpr std::array<std::string_view, 60> russianWords{
    "привет", "спасибо", "работа",  "человек",   "время",  "жизнь",  "слово",   "место",   "город",  "улица",
    "страна", "вопрос",  "ответ",   "книга",     "письмо", "школа",  "дорога",  "машина",  "погода", "неделя",
    "окно",   "комната", "картина", "музыка",    "молоко", "хлеб",   "вечер",   "утро",    "друг",   "семья",
    "деньги", "завтра",  "сегодня", "вчера",     "можно",  "нужно",  "хорошо",  "плохо",   "сейчас", "потом",
    "всегда", "никогда", "большой", "маленький", "новый",  "старый", "красный", "зелёный", "белый",  "черный",
    "лето",   "зима",    "весна",   "осень",     "солнце", "море",   "река",    "гора",    "лесной", "собака"};

struct Trigger {
    std::string_view trigger;
    std::string_view replacement;
};

constexpr std::array<Trigger, 5> triggerRules{{{"brb", "be right back"},
                                               {"omw", "on my way"},
                                               {"btw", "by the way"},
                                               {"imho", "in my humble opinion"},
                                               {"afaik", "as far as i know"}}};

// Out of a hundred: the share of slips, and of triggers where one may come.
constexpr int slipPercent = 5;
constexpr int triggerPercent = 8;
constexpr int longestRun = 6;
constexpr int largestSlipNumber = 999;

}  // namespace

TypingWorkload::TypingWorkload(std::uint32_t seed)
    : us_(XkbLayout::compile("us")), ru_(XkbLayout::compile("ru")), random_(seed) {
    for (const auto text : englishWords) english_.push_back(word(us_.get(), text, text));
    for (const auto text : russianWords) russian_.push_back(word(ru_.get(), text, text));
    for (const auto& rule : triggerRules) triggers_.push_back(word(us_.get(), rule.trigger, rule.replacement));
}

void TypingWorkload::installRules(AutoreplaceStore& store) {
    for (const auto& rule : triggerRules) store.add(rule.trigger, std::string(rule.replacement), false);
}

// A character the layout has no key for gets none, so a broken vocabulary shows as a
// difference in the field rather than passing unseen.
WorkloadWord TypingWorkload::word(const XkbLayout* layout, std::string_view typed, std::string_view shown) {
    WorkloadWord result{.keys = {}, .shown = fmt::format("{} ", shown)};
    for (const std::string& character : Unicode::graphemes(typed)) {
        const auto stroke = layout ? layout->keyFor(character) : std::nullopt;
        if (stroke) result.keys.push_back({stroke->keyCode, stroke->flags});
    }
    result.keys.push_back({KeyCode::space, 0});
    return result;
}

WorkloadWord TypingWorkload::next() {
    startRunIfDue();
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    // On us the number and its full stop are what was meant; on ru the full stop's key
    // types ю, which the slip rule puts right without switching. So a slip may come anywhere.
    if (roll < slipPercent) return slip();
    // A trigger reaches the word decision as the current layout typed it: on ru it is
    // Cyrillic letters that no rule matches, at best converted to the trigger but never
    // expanded. So triggers come only where the us layout is current.
    if (usCurrent_ && roll < slipPercent + triggerPercent) {
        return triggers_[std::uniform_int_distribution<std::size_t>(0, triggers_.size() - 1)(random_)];
    }
    --wordsLeftInRun_;
    usCurrent_ = language_ == Language::english;
    const auto& words = usCurrent_ ? english_ : russian_;
    return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random_)];
}

void TypingWorkload::startRunIfDue() {
    if (wordsLeftInRun_ > 0) return;
    language_ = language_ == Language::english ? Language::russian : Language::english;
    wordsLeftInRun_ = std::uniform_int_distribution<int>(1, longestRun)(random_);
}

WorkloadWord TypingWorkload::slip() {
    const std::string text = fmt::format("{}.", std::uniform_int_distribution<int>(0, largestSlipNumber)(random_));
    return word(us_.get(), text, text);
}

}  // namespace tessora
