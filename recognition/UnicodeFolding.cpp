// NFC and case folding through ICU, with a short way for ASCII words, which are their own NFC
// and fold by the ASCII lower-case mapping.
#include "recognition/UnicodeFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <climits>

namespace zqf {
namespace {

// Null when ICU's data cannot be loaded; the text is then left as it is.
const icu::Normalizer2* Nfc() {
    // Looked up once, on first use, and a failure is remembered too. The instance belongs to ICU
    // and must not be deleted.
    static const icu::Normalizer2* const nfc = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? instance : nullptr;
    }();
    return nfc;
}

bool IsAscii(std::u16string_view text) {
    for (char16_t c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

void NormalizeNfc(std::u16string_view text, std::u16string& out) {
    const icu::Normalizer2* nfc = Nfc();
    // The size test guards the casts to int32_t below, since ICU counts in that type; a longer
    // text is copied unchanged.
    if (nfc == nullptr || text.size() > INT32_MAX || IsAscii(text)) {
        out.assign(text);
        return;
    }
    // A read-only alias: it does not copy text, whose characters must stay in place while it is
    // used. The false says that no terminating zero follows them.
    const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const int32_t normalPrefix = nfc->spanQuickCheckYes(alias, status);
    // Only a span over the whole text proves that it is in NFC. A shorter one may just have
    // stopped at a character that needs a closer look, which normalize then takes.
    if (U_SUCCESS(status) && normalPrefix == alias.length()) {
        out.assign(text);
        return;
    }
    // ICU functions do nothing when handed a failure status, so one left by the quick check would
    // keep normalize from running.
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfc->normalize(alias, status);
    if (U_FAILURE(status)) {
        out.assign(text);
        return;
    }
    out.assign(normalized.getBuffer(), static_cast<size_t>(normalized.length()));
}

}  // namespace

void NormalizeNfcInPlace(std::u16string& text) {
    if (IsAscii(text)) return;
    std::u16string normalized;
    NormalizeNfc(text, normalized);
    text.swap(normalized);
}

void FoldApostrophesInPlace(std::u16string& word) {
    for (char16_t& c : word) {
        if (c == u'\u2019' || c == u'\u2018' || c == u'\u02BC') c = u'\'';
    }
}

void FoldWord(std::u16string_view word, bool turkic, std::u16string& out) {
    if (IsAscii(word)) {
        out.assign(word);
        for (char16_t& c : out) {
            // With turkic, "TITLE" becomes "tıtle", otherwise "title". The ı is a single composed
            // character, so the result needs no NFC step either way.
            if (c >= u'A' && c <= u'Z') c = turkic && c == u'I' ? u'\u0131' : c + 32;
        }
        return;
    }
    std::u16string composed;
    NormalizeNfc(word, composed);
    FoldApostrophesInPlace(composed);
    // Full folding turns one code unit into at most three.
    if (composed.size() > INT32_MAX / 3) {
        // The word is then used composed and with its apostrophes folded, but in its own
        // capitalisation.
        out.swap(composed);
        return;
    }
    std::u16string folded(composed.size() * 3, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), composed.data(),
                      static_cast<int32_t>(composed.size()),
                      turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT, &status);
    // A result that fills the buffer exactly sets only a warning about the missing terminating
    // zero, which U_FAILURE does not count.
    if (U_FAILURE(status)) {
        out.swap(composed);
        return;
    }
    // Cuts off the unused zeros: "Straße" has 6 units, gets room for 18 and folds to the 7 of
    // "strasse".
    folded.resize(static_cast<size_t>(length));
    NormalizeNfc(folded, out);
}

std::u16string FoldWord(std::u16string_view word, bool turkic) {
    std::u16string out;
    FoldWord(word, turkic, out);
    return out;
}

std::u16string FoldWordListEntry(std::u16string_view entry, bool turkic) {
    return FoldWord(entry, turkic);
}

}  // namespace zqf
