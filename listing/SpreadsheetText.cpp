// Recognising the texts a spreadsheet converts, and the text formula that keeps them.
#include "listing/SpreadsheetText.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>

namespace zqf {

namespace {

// Characters that make a typed cell a formula, an error value or a signed number, or that a
// spreadsheet drops or splits at the start of a cell.
bool StartsAFormula(UChar32 c) {
    switch (c) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'#':
        case u'\uFF1D':  // full-width = + - @ #, which East Asian spreadsheets treat alike
        case u'\uFF0B':
        case u'\uFF0D':
        case u'\uFF20':
        case u'\uFF03':
        case u'\t':
        case u'\r':
        case u'\n':
            return true;
        default:
            return false;
    }
}

bool EqualsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

constexpr std::array<std::u16string_view, 10> kTruthValueNames = {
    u"true",       u"false", u"wahr", u"falsch", u"verdadero",
    u"verdadeiro", u"falso", u"vero", u"vrai",   u"faux"};

}  // namespace

bool SpreadsheetWouldConvert(std::u16string_view text) {
    if (text.empty()) return false;
    // By code points, so that a digit outside the 16-bit range (the mathematical digits, the
    // digits of scripts in the supplementary planes) is seen as one.
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    UChar32 c = 0;
    U16_NEXT(text.data(), i, length, c);
    if (StartsAFormula(c)) return true;
    for (i = 0; i < length;) {
        U16_NEXT(text.data(), i, length, c);
        if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER) return true;
    }
    for (std::u16string_view name : kTruthValueNames) {
        if (EqualsIgnoringAsciiCase(text, name)) return true;
    }
    return false;
}

std::u16string SpreadsheetSafeText(std::u16string_view text) {
    if (!SpreadsheetWouldConvert(text)) return std::u16string(text);
    std::u16string formula = u"=\"";
    for (char16_t c : text) {
        formula += c;
        if (c == u'"') formula += u'"';
    }
    formula += u'"';
    return formula;
}

}  // namespace zqf
