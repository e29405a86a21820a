// UTF-8 repair of byte-for-byte decoded lines. Every character is compared through its ANSI
// code; since the code page maps each defined byte to exactly one character, comparing with
// AnsiChr(n) is the same test.
#include "input/Utf8Repair.h"

#include <algorithm>
#include <array>

#include "recognition/LettersOutsideAnsi.h"
#include "services/CodePage.h"
#include "services/TextFunctions.h"

namespace zqf {
namespace {

// The characters the code page gives for the bytes 194, 195, 196, 226, 128 and 141.
constexpr char16_t kLeadC2 = u'\u00C2';
constexpr char16_t kLeadC3 = u'\u00C3';
constexpr char16_t kLeadC4 = u'\u00C4';
constexpr char16_t kLeadE2 = u'\u00E2';
constexpr char16_t kSecond80 = u'\u20AC';
constexpr char16_t kSecond8D = u'\u008D';

// For every character, the low six bits of the continuation byte (80 to BF) whose character it
// is, or 0xFF when it is none: A0 to BF are U+00A0 to U+00BF, 80 to 9F the characters Windows-1252
// gives them (the five it leaves undefined as U+0081, U+008D, U+008F, U+0090 and U+009D). One
// look-up, since a text of another script asks this of nearly every character.
const uint8_t* ContinuationBits() {
    static const std::array<uint8_t, 0x10000> table = [] {
        std::array<uint8_t, 0x10000> bits{};
        bits.fill(0xFF);
        for (unsigned b = 0x80; b <= 0xBF; ++b) bits[AnsiChr(b)] = static_cast<uint8_t>(b - 0x80);
        return bits;
    }();
    return table.data();
}

// The characters of Windows-1252 above U+00FF that the punctuation fix leaves as they are:
// Œ œ Š š Ž ž Ÿ ƒ ˆ ˜ † ‡ ‰ € ™. The fix turns the other quotes and dashes into ASCII.
bool IsRepairedToItself(char32_t c) {
    switch (c) {
        case 0x0152:
        case 0x0153:
        case 0x0160:
        case 0x0161:
        case 0x0178:
        case 0x017D:
        case 0x017E:
        case 0x0192:
        case 0x02C6:
        case 0x02DC:
        case 0x2020:
        case 0x2021:
        case 0x2030:
        case 0x20AC:
        case 0x2122:
            return true;
        default:
            return false;
    }
}

// The well-formed UTF-8 sequence whose lead byte is at p (its lead from C4 to F4), as its code
// point and length; 0 when the bytes there are not one. continuation: ContinuationBits().
size_t SequenceAt(std::u16string_view text, size_t p, const uint8_t* continuation, char32_t& c) {
    const unsigned lead = text[p];
    size_t length = 4;
    char32_t value = lead & 0x07u;
    if (lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    }
    if (p + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned bits = continuation[text[p + i]];
        if (bits > 0x3F) return 0;
        value = (value << 6) | static_cast<char32_t>(bits);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    c = value;
    return length;
}

// Before the phases of the Latin-1 range: the UTF-8 form of every other character that
// Windows-1252 holds becomes that character, and the letters it cannot hold are counted. Only
// sequences that stand in the text as they were read are touched, so whatever the later phases
// do to other bytes stays as it was. c with caron is not counted: it becomes a plain c.
void RepairOtherAnsiCharacters(std::u16string& text, int64_t& lettersOutsideAnsi) {
    const uint8_t* continuation = ContinuationBits();
    const LettersOutsideAnsiTable& outsideAnsi = LettersOutsideAnsiTable::Get();
    std::u16string out;
    size_t copied = 0;
    for (size_t p = 0; p < text.size();) {
        if (text[p] < 0xC4 || text[p] > 0xF4) {
            ++p;
            continue;
        }
        char32_t c = 0;
        const size_t length = SequenceAt(text, p, continuation, c);
        if (length == 0) {
            ++p;
            continue;
        }
        if (IsRepairedToItself(c)) {
            if (copied == 0) out.reserve(text.size());
            out.append(text, copied, p - copied);
            out.push_back(static_cast<char16_t>(c));
            copied = p + length;
        } else if (c < 0x10000 ? outsideAnsi(static_cast<char16_t>(c)) && c != 0x010D
                               : IsLetterOutsideAnsi(c)) {
            ++lettersOutsideAnsi;
        }
        p += length;
    }
    if (copied == 0) return;
    out.append(text, copied);
    text.swap(out);
}

void RepairLeadC2(std::u16string& text) {
    size_t pos = 0;
    for (;;) {
        size_t p = text.find(kLeadC2, pos);
        if (p == std::u16string::npos || p + 1 >= text.size()) return;
        unsigned c = AnsiCode(text[p + 1]);
        const std::u16string pair{kLeadC2, text[p + 1]};
        if (c >= 128 && c <= 159) {
            ReplaceAll(text, pair, u"");
            // The character now at p has not been looked at yet: going on after it would leave
            // a sequence that directly follows a removed control character unrepaired.
            pos = p;
            continue;
        }
        if (c >= 160 && c <= 191) ReplaceAll(text, pair, std::u16string(1, pair[1]));
        pos = p + 1;
    }
}

// Each C3 xx becomes one letter and the search goes on after it, so one pass that copies
// the text gives the same result as replacing the pairs one by one.
void RepairLeadC3(std::u16string& text) {
    size_t p = text.find(kLeadC3);
    if (p == std::u16string::npos) return;
    std::u16string out(text, 0, p);
    out.reserve(text.size());
    const size_t n = text.size();
    while (p < n) {
        char16_t ch = text[p];
        if (ch == kLeadC3 && p + 1 < n) {
            unsigned c = AnsiCode(text[p + 1]);
            if (c >= 128 && c <= 191) {
                out.push_back(AnsiChr(c + 64));
                p += 2;
                continue;
            }
        }
        out.push_back(ch);
        ++p;
    }
    text.swap(out);
}

const char16_t* PunctuationFor(unsigned thirdByte) {
    switch (thirdByte) {
        case 144:
        case 145:
        case 146:
        case 147:
            return u"-";
        case 148:
            return u" -- ";
        case 149:
            return u"--";
        case 150:
            return u"|";
        case 151:
            return u"\u2030";  // ANSI 137, the per-mille sign
        case 152:
        case 153:
        case 154:
        case 155:
            return u"'";
        case 156:
        case 157:
        case 158:
        case 159:
            return u"\"";
        case 162:
            return u" . ";
        case 166:
            return u"...";
        case 185:
            return u"<";
        case 186:
            return u">";
        default:
            return nullptr;
    }
}

}  // namespace

std::u16string RepairUtf8(std::u16string_view input) {
    int64_t lettersOutsideAnsi = 0;
    return RepairUtf8(input, lettersOutsideAnsi);
}

std::u16string RepairUtf8(std::u16string_view input, int64_t& lettersOutsideAnsi) {
    std::u16string text(input);
    // Most lines hold no lead at all: one comparison per character tells.
    unsigned leads = 0;
    for (const char16_t c : text)
        leads |= static_cast<unsigned>(static_cast<unsigned>(c - kLeadC2) <= 0xF4u - 0xC2u);
    if (leads == 0) return text;
    // The lead bytes of every multi-byte sequence, C2 to F4, are the characters U+00C2 to U+00F4;
    // each phase runs only when its leads are there (a Cyrillic line has no C2 or C3). No phase
    // makes or removes another's lead.
    // Without a branch per character, so that the compiler can take several at a time.
    unsigned c2 = 0;
    unsigned c3 = 0;
    unsigned others = 0;  // C4 to F4
    for (const char16_t c : text) {
        c2 |= static_cast<unsigned>(c == kLeadC2);
        c3 |= static_cast<unsigned>(c == kLeadC3);
        others |= static_cast<unsigned>(static_cast<unsigned>(c - kLeadC4) <= 0xF4u - 0xC4u);
    }
    if (others != 0) RepairOtherAnsiCharacters(text, lettersOutsideAnsi);
    if (c2 != 0) RepairLeadC2(text);
    if (c3 != 0) RepairLeadC3(text);
    // A plain replacement cannot form a new pair, so one pass settles it.
    if (others != 0) ReplaceAll(text, std::u16string{kLeadC4, kSecond8D}, u"c");
    return text;
}

std::u16string FixUtf8Punctuation(std::u16string_view input) {
    const char16_t lead[] = {kLeadE2, kSecond80};
    size_t p = input.find(std::u16string_view(lead, 2));
    if (p == std::u16string_view::npos) return std::u16string(input);
    unsigned third = p + 2 < input.size() ? AnsiCode(input[p + 2]) : 0;
    if (PunctuationFor(third) == nullptr) {
        // Only the first unknown sequence goes; what follows it is left as it stands.
        std::u16string out(input);
        out.erase(p, 3);
        return out;
    }
    // No stand-in contains the lead characters, so one left-to-right pass is the same as
    // applying the rows of the table one after the other.
    std::u16string out(input.substr(0, p));
    out.reserve(input.size());
    const size_t n = input.size();
    while (p < n) {
        if (input[p] == kLeadE2 && p + 2 < n && input[p + 1] == kSecond80) {
            if (const char16_t* stand = PunctuationFor(AnsiCode(input[p + 2]))) {
                out.append(stand);
                p += 3;
                continue;
            }
        }
        out.push_back(input[p]);
        ++p;
    }
    return out;
}

}  // namespace zqf
