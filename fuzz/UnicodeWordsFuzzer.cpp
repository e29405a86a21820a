// libFuzzer target for the Unicode word mode: the input's lines go through the file scan's line
// step with the mode on, its options, markup mode and decoding taken from the first two bytes;
// every word handed on and the sorted table are checked, and the whole-line UTF-8 decoding is
// compared with the strict decoder on input that is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "input/CountWordsInFile.h"
#include "input/Utf8Decoding.h"
#include "recognition/UnicodeFolding.h"
#include "services/CodePage.h"
#include "word_table/UnicodeWordMode.h"

namespace zqf::fuzz {
namespace {

bool IsWellFormedUtf16(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) return false;
            ++i;
        } else if (c >= 0xDC00 && c < 0xE000) {
            return false;
        }
    }
    return true;
}

bool IsValidUtf8(std::string_view bytes) { return Utf16ToUtf8(Utf8ToUtf16(bytes)) == bytes; }

class CheckingSink : public WordSink {
  public:
    void GetWords2(std::u16string_view word) override {
        Check(word);
        table->GetWords2(word);
    }
    void AddWordToList(std::u16string_view word) override {
        Check(word);
        table->AddWordToList(word);
    }
    WordTable* table = nullptr;
    bool folded = false;
    bool turkic = false;

  private:
    void Check(std::u16string_view word) const {
        ZQF_FUZZ_CHECK(!word.empty() && word.size() <= 80);
        ZQF_FUZZ_CHECK(IsWellFormedUtf16(word));
        std::u16string composed(word);
        NormalizeNfcInPlace(composed);
        ZQF_FUZZ_CHECK(composed == word);
        if (folded) ZQF_FUZZ_CHECK(FoldWord(word, turkic) == word);
    }
};

constexpr std::u16string_view kExtensions[] = {u"txt", u"html", u"xml", u"php"};

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;
    if (size < 2) return 0;
    const uint8_t flags = data[0];
    const uint8_t mode = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::u16string decoded;
    DecodeUtf8WithAnsiFallback(text, decoded);
    ZQF_FUZZ_CHECK(IsWellFormedUtf16(decoded));
    if (IsValidUtf8(text)) ZQF_FUZZ_CHECK(decoded == Utf8ToUtf16(text));

    WordTable table;
    // One scanner for the whole run, as the program keeps one: a new one would spend most of
    // each input making ICU's break iterators. Everything an input sets is set again below.
    static CheckingSink sink;
    static RunControl run;
    static WordScanner scanner(sink, run);
    sink.table = &table;
    run.ClearStop();
    scanner.options.chkAllowWordsWithHyphens = Bit(flags, 0);
    scanner.options.chkAllowWordsWithApostrophes = Bit(flags, 1);
    scanner.options.chkAllowWordsWithNumerals = Bit(flags, 2);
    scanner.options.chkCaseSignificant = Bit(flags, 3);
    scanner.options.chkDropFinalS = Bit(flags, 4);
    scanner.options.chkIgnoreNoVowel = Bit(flags, 5);
    const bool turkic = Bit(flags, 6);
    const bool reading = Bit(flags, 7);
    SetUnicodeWordMode(scanner, table, true, turkic);
    sink.turkic = turkic;
    sink.folded = reading || !scanner.options.chkCaseSignificant;
    scanner.Prepare(reading ? ScanSource::WordList : ScanSource::File, kExtensions[mode & 3u]);
    const bool utf8 = Bit(mode, 2);

    std::u16string line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ScanLineBytes(text.substr(start, end - start), utf8, false, scanner, line);
        ZQF_FUZZ_CHECK(scanner.intWithinComment >= -1 && scanner.intWithinComment < 10);
        start = end + 1;
    }

    table.SortWordTable();
    for (int64_t i = 2; i <= table.lngNumWords; ++i) {
        ZQF_FUZZ_CHECK(table[i - 1].strSortKey <= table[i].strSortKey);
    }
    return 0;
}
