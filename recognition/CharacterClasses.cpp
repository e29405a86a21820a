// Character sets and folding. The accented-capital table of the lower-casing agrees with the
// standard simple mapping for each of its 30 capitals, so one table lookup per character gives
// exactly the table-then-standard result. Lower-casing itself never yields; its callers yield
// between words and lines.
#include "recognition/CharacterClasses.h"

#include <array>

#include "services/CaseMapping.h"

namespace zqf {

// Classifies UTF-16 characters and folds words through lookup tables built from the string
// constants here. The sets and the accent pairs are spread once into flag arrays, which the
// predicates and the accent stripping then index by character. Ligature expansion searches its own
// short strings instead, and lower-casing is left to the case-mapping service. The sort key chains
// the foldings, and their order matters.
const std::u16string_view strAllLetters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"
    u"abcdefghijklmnopqrstuvwxyzšœÿàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþß";
const std::u16string_view strUpperCaseLetters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ";
const std::u16string_view strVowels =
    u"AEIOUaeiouÀÁÂÃÄÅÆÈÉÊËÌÍÎÏÒÓÔÕÖØÙÚÛÜàáâãäåæèéêëìíîïòóôõöøùúûüYy";

namespace {

constexpr std::u16string_view kAccented =
    u"ŠŸÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝšÿàáâãäåçèéêëìíîïñòóôõöøùúûüý";
// Paired with kAccented by position, so an insertion or removal in one string needs the same in
// the other.
constexpr std::u16string_view kBaseLetters =
    u"SYAAAAAACEEEEIIIIDNOOOOOOUUUUYsyaaaaaaceeeeiiiinoooooouuuuy";
constexpr std::u16string_view kLigatures = u"ŒÄÆÖÜäæöüß";
constexpr std::u16string_view kExpansions = u"OeAeAeOeUeaeaeoeuess";

// Membership flags for the characters the sets hold; all of them lie below U+0180.
struct CharacterFlags {
    // The highest character in the sets is Ÿ, U+0178; a letter added at or above this limit would
    // be written past the arrays.
    static constexpr unsigned kLimit = 0x180;
    std::array<bool, kLimit> letter{};
    std::array<bool, kLimit> upper{};
    std::array<bool, kLimit> vowel{};
    std::array<char16_t, kLimit> stripped{};
    CharacterFlags() {
        for (char16_t c : strAllLetters) letter[c] = true;
        for (char16_t c : strUpperCaseLetters) upper[c] = true;
        for (char16_t c : strVowels) vowel[c] = true;
        // Identity first, so that characters without a base letter, such as ß, pass through
        // unchanged.
        for (unsigned c = 0; c < kLimit; ++c) stripped[c] = static_cast<char16_t>(c);
        for (size_t i = 0; i < kAccented.size(); ++i) stripped[kAccented[i]] = kBaseLetters[i];
    }
};

const CharacterFlags& Flags() {
    static const CharacterFlags flags;
    return flags;
}

// The range test must come first, as any char16_t may arrive here; those beyond the arrays are in
// no set.
bool InSet(const std::array<bool, CharacterFlags::kLimit>& set, char16_t c) {
    return c < CharacterFlags::kLimit && set[c];
}

}  // namespace

void LowerCaseWithAccentsInPlace(std::u16string& text) { ToLowerSimpleInPlace(text); }

std::u16string LowerCaseWithAccents(std::u16string_view text) { return ToLowerSimple(text); }

std::u16string StripAccents(std::u16string_view text) {
    const auto& flags = Flags();
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c < CharacterFlags::kLimit) c = flags.stripped[c];
    }
    return out;
}

std::u16string ExpandLigatures(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + 4);
    for (char16_t c : text) {
        // Ä, U+00C4, is the lowest ligature, so plain ASCII skips the search.
        size_t k = c >= 0xC4 ? kLigatures.find(c) : std::u16string_view::npos;
        if (k == std::u16string_view::npos) {
            out.push_back(c);
        } else {
            // Two letters per ligature: ü is at index 8, so its "ue" starts at 16.
            out.append(kExpansions.substr(2 * k, 2));
        }
    }
    return out;
}

// Expansion must precede stripping, which would turn Ü into U: "Über" becomes "Ueber", then
// "ueber".
std::u16string MakeSortKey(std::u16string_view word) {
    std::u16string key = StripAccents(ExpandLigatures(word));
    ToLowerSimpleInPlace(key);
    return key;
}

bool IsLetter(char16_t c) { return InSet(Flags().letter, c); }

// True for an empty word; a digit or hyphen makes it false.
bool IsAllUpperCase(std::u16string_view word) {
    const auto& flags = Flags();
    for (char16_t c : word) {
        if (!InSet(flags.upper, c)) return false;
    }
    return true;
}

// Y counts as a vowel, so "rhythm" gives false; an empty word gives true.
bool HasNoVowel(std::u16string_view word) {
    const auto& flags = Flags();
    for (char16_t c : word) {
        if (InSet(flags.vowel, c)) return false;
    }
    return true;
}

char16_t QuoteOrDashStandIn(char16_t c) {
    if (c >= 0x2010 && c <= 0x2013) return u'-';
    if (c >= 0x2018 && c <= 0x201B) return u'\'';
    if (c >= 0x201C && c <= 0x201F) return u'"';
    return 0;
}

bool IsSevenBitAscii(std::u16string_view word) {
    // Unlike the two tests above, an empty word fails.
    if (word.empty()) return false;
    for (char16_t c : word) {
        if (c >= 128) return false;
    }
    return true;
}

}  // namespace zqf
