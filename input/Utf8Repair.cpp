// UTF-8 repair of byte-for-byte decoded lines. Every character is compared through its ANSI
// code; since the code page maps each defined byte to exactly one character, comparing with
// AnsiChr(n) is the same test.
#include "input/Utf8Repair.h"

#include <algorithm>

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

// The stand-in for the third byte of E2 80 xx; null when the byte has none.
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
    std::u16string text(input);
    bool hasLead = std::any_of(text.begin(), text.end(), [](char16_t c) {
        return c == kLeadC2 || c == kLeadC3 || c == kLeadC4;
    });
    if (!hasLead) return text;
    RepairLeadC2(text);
    RepairLeadC3(text);
    // A plain replacement cannot form a new pair, so one pass settles it.
    ReplaceAll(text, std::u16string{kLeadC4, kSecond8D}, u"c");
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
