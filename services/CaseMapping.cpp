// Flat case tables built from ICU's simple mappings. Surrogate code units map to themselves, so a
// character outside the BMP passes unchanged.
#include "services/CaseMapping.h"

#include <unicode/uchar.h>

#include <memory>

namespace zqf {
namespace {

struct CaseTables {
    std::unique_ptr<char16_t[]> lower{new char16_t[0x10000]};
    std::unique_ptr<char16_t[]> upper{new char16_t[0x10000]};
    CaseTables() {
        for (UChar32 c = 0; c < 0x10000; ++c) {
            bool surrogate = c >= 0xD800 && c < 0xE000;
            UChar32 l = surrogate ? c : u_tolower(c);
            UChar32 u = surrogate ? c : u_toupper(c);
            // A BMP character whose simple mapping leaves the BMP keeps its own code.
            lower[c] = static_cast<char16_t>(l < 0x10000 ? l : c);
            upper[c] = static_cast<char16_t>(u < 0x10000 ? u : c);
        }
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

}  // namespace

char16_t SimpleLower(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    return Tables().lower[c];
}

char16_t SimpleUpper(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return Tables().upper[c];
}

void ToLowerSimpleInPlace(std::u16string& text) {
    const char16_t* lower = Tables().lower.get();
    for (char16_t& c : text) c = lower[c];
}

std::u16string ToLowerSimple(std::u16string_view text) {
    std::u16string out(text);
    ToLowerSimpleInPlace(out);
    return out;
}

std::u16string ToUpperSimple(std::u16string_view text) {
    const char16_t* upper = Tables().upper.get();
    std::u16string out(text);
    for (char16_t& c : out) c = upper[c];
    return out;
}

}  // namespace zqf
