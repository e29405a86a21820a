// The word rules of partial tables, to and from the settings record.
#include "main_window/run/PartialTableRules.h"

#include <zlib.h>

#include <cstdio>
#include <string>

#include "services/CodePage.h"
#include "services/TextFunctions.h"

namespace zqf {
namespace {

// The check boxes that decide what a word is, by the name of their option.
struct CheckBoxRule {
    std::u16string_view name;
    // A pointer to member lets one table serve both directions: PartialTableRulesOf reads the box
    // through it and ApplyPartialTableRules writes it.
    int SavedSettings::*box;
    int whenYes;  // the box's value when the rule is "yes"
};
// The rules are recorded in this order but looked up by name when they are taken back.
// keep-no-vowel is the one inverted entry: the rule says keep where the box says ignore, so its
// "yes" is a box value of 0.
constexpr CheckBoxRule kCheckBoxRules[] = {
    {u"case", &SavedSettings::chkCaseSignificant, 1},
    {u"hyphens", &SavedSettings::chkAllowWordsWithHyphens, 1},
    {u"apostrophes", &SavedSettings::chkAllowWordsWithApostrophes, 1},
    {u"numerals", &SavedSettings::chkAllowWordsWithNumerals, 1},
    {u"plurals", &SavedSettings::chkDropFinalS, 1},
    {u"ascii-only", &SavedSettings::chkOnly7bitASCII, 1},
    {u"keep-no-vowel", &SavedSettings::chkIgnoreNoVowel, 0},
    {u"unicode", &SavedSettings::chkUnicodeWords, 1},
    {u"turkic", &SavedSettings::chkTurkicCaseFolding, 1},
};
constexpr std::u16string_view kYes = u"yes";
constexpr std::u16string_view kNo = u"no";
constexpr std::u16string_view kEncoding = u"encoding";
constexpr std::u16string_view kIgnore = u"ignore";
constexpr std::u16string_view kCommonWords = u"common-words";

// "yes (N words, check XXXXXXXX)": the list's words in order, each ended by a zero unit.
std::u16string CommonWordsRule(const WordFilters& filters) {
    // This exact "no" is what ApplyPartialTableRules compares with to leave the common words off.
    if (!filters.options.chkIgnoreCommonWords) return std::u16string(kNo);
    uLong crc = crc32_z(0, nullptr, 0);
    // The words are numbered from 1, so element 0 stays out of the checksum; the second bound
    // keeps the index inside the vector if the count is larger than the list.
    for (int64_t i = 1;
         i <= filters.lngNumCommonWords && i < static_cast<int64_t>(filters.CommonWords.size());
         ++i) {
        std::string bytes;
        for (char16_t unit : filters.CommonWords[static_cast<size_t>(i)]) {
            // Each unit is split low byte first by hand, so the checksum does not depend on the
            // machine's byte order.
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        // The zero unit marks where a word ends: without it "ab", "c" and "a", "bc" would give the
        // same checksum.
        bytes.append(2, '\0');
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    }
    // Eight hexadecimal digits and the terminating zero.
    char check[9];
    std::snprintf(check, sizeof check, "%08X", static_cast<unsigned>(crc));
    return std::u16string(kYes) + u" (" + DecimalText(filters.lngNumCommonWords) +
           u" words, check " + Utf8ToUtf16(check) + u")";
}

// The first rule of that name wins, and null means there is none. The pointer is into rules, so it
// holds only while that vector is unchanged.
const PartialTableRule* Find(const std::vector<PartialTableRule>& rules, std::u16string_view name) {
    for (const PartialTableRule& rule : rules) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

}  // namespace

std::vector<PartialTableRule> PartialTableRulesOf(const SavedSettings& settings,
                                                  std::u16string_view encoding,
                                                  const WordFilters& filters) {
    std::vector<PartialTableRule> rules;
    for (const CheckBoxRule& rule : kCheckBoxRules) {
        // Any value other than 0 counts as ticked. For keep-no-vowel, a box of 0 compares false
        // with false and gives "yes"; a box of 1 gives "no".
        const bool yes = (settings.*rule.box != 0) == (rule.whenYes != 0);
        rules.push_back({std::u16string(rule.name), std::u16string(yes ? kYes : kNo)});
    }
    rules.push_back({std::u16string(kEncoding), std::u16string(encoding)});
    rules.push_back({std::u16string(kIgnore), filters.strWordsToIgnore});
    rules.push_back({std::u16string(kCommonWords), CommonWordsRule(filters)});
    return rules;
}

void ApplyPartialTableRules(const std::vector<PartialTableRule>& rules, SavedSettings& settings,
                            WordFilters& filters) {
    for (const CheckBoxRule& rule : kCheckBoxRules) {
        // A rule missing from the tables leaves its box as it was, unlike the words to ignore and
        // the common words below, which are reset when missing.
        if (const PartialTableRule* found = Find(rules, rule.name)) {
            const bool yes = found->value == kYes;
            // Anything but an exact "yes" is taken as no, which stores the opposite of whenYes: 0
            // for most boxes, 1 for chkIgnoreNoVowel.
            settings.*rule.box = yes ? rule.whenYes : 1 - rule.whenYes;
        }
    }
    const PartialTableRule* ignore = Find(rules, kIgnore);
    filters.strWordsToIgnore = ignore != nullptr ? ignore->value : std::u16string();
    settings.txbWordsToIgnore = filters.strWordsToIgnore;
    const PartialTableRule* common = Find(rules, kCommonWords);
    // Tested against "no", not "yes", because the value in use continues with the number and the
    // checksum. Only the choice comes back; the words in filters are not touched.
    settings.chkIgnoreCommonWords = common != nullptr && common->value != kNo ? 1 : 0;
    filters.options.chkIgnoreCommonWords = settings.chkIgnoreCommonWords != 0;
}

}  // namespace zqf
