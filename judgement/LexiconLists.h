#pragma once

#include <span>
#include <string_view>

// The constant word lists, in their original order (private to judgement/: everything
// else asks the lookups of Lexicons.h). Every entry is lower-case and in NFC already.
namespace tessora::lexicon_lists {

std::span<const std::string_view> russianShortWords();
std::span<const std::string_view> englishShortWords();
std::span<const std::string_view> ukrainianShortWords();
std::span<const std::string_view> russianAbbreviations();
std::span<const std::string_view> technicalAbbreviations();
std::span<const std::string_view> topLevelDomainList();
std::span<const std::string_view> russianCommonWords();
std::span<const std::string_view> englishCommonWords();

}  // namespace tessora::lexicon_lists
