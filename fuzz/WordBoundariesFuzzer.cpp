// libFuzzer target for the word boundaries: the segments and word runs found by the table (with
// ICU around what it leaves to ICU) must be ICU's own, boundary for boundary and word for word.
// The first byte chooses how the rest becomes text: as UTF-8 (any code point), or a byte at a
// time, ASCII as itself and each byte above 127 one character of an alphabet of every class the
// word rules tell apart, in many scripts, so that short inputs meet the rules' corners.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "recognition/WordBoundaries.h"
#include "services/CodePage.h"

namespace {

// 128 code points, in this order: letters of alphabetic scripts, of those ICU takes a dictionary
// for and of the syllabic ones; digits of several scripts and other numbers; marks, format
// characters and joiners; the middle characters, quotes and connectors of the rules; spaces and
// line ends; emoji and regional indicators; characters beyond the basic plane; at signs,
// hyphens and stops.
constexpr char32_t kAlphabet[128] = {
    U'é',      U'ß',      U'œ',          U'Ω',          U'ά',          U'д',      U'Ж',
    U'ա',      U'ბ',      U'א',          U'ש',          U'ع',          U'ب',      U'क',
    U'অ',      U'த',      U'ก',          U'ລ',          U'ក',          U'မ',      U'中',
    U'文',     U'あ',     U'ア',         U'ｱ',          U'가',         U'ᄀ',     U'ㄅ',
    U'ꀀ',     U'ª',      U'ʰ',          U'Ⅻ',          U'٣',          U'۴',      U'३',
    U'๑',      U'１',     U'²',          U'½',          U'𝟏',          U'\u0301', U'\u064E',
    U'\u093F', U'\u0E31', U'\u20DD',     U'\uFE0F',     U'\u0345',     U'\u3099', U'\u00AD',
    U'\u200B', U'\u200E', U'\u2060',     U'\uFEFF',     U'\u0600',     U'\u200D', U'\u200C',
    U'·',      U'\u0387', U'\u055F',     U'\u05F4',     U'\u2027',     U'\uFE13', U'\uFE55',
    U'\uFF1A', U';',      U'\u037E',     U'\u0589',     U'\u060C',     U'\u066C', U'\u2044',
    U'\uFE50', U'\uFF0C', U'\u2018',     U'\u2019',     U'\u2024',     U'\uFE52', U'\uFF07',
    U'\uFF0E', U'\u05F3', U'"',          U'\u202F',     U'\u203F',     U'\u2040', U'\u2054',
    U'\uFE33', U'\uFF3F', U'\u30FC',     U'\u3005',     U'\u00A0',     U'\u1680', U'\u2000',
    U'\u3000', U'\u000B', U'\u0085',     U'\u2028',     U'\u2029',     U'👍',      U'🏽',
    U'🇫',      U'🇷',      U'❤',          U'©',          U'‼',          U'☺',      U'𐐀',
    U'𝐀',      U'𠀀',     U'\U000E0020', U'\U0001D167', U'\U00010A01', U'@',      U'\uFE6B',
    U'\uFF20', U'\u2010', U'\u2011',     U'\u058A',     U'\u1806',     U'\u0F0B', U'\u0964',
    U'\u3002', U'\u3001', U'\uFF61',     U'\u30FB',     U'\u00B5',     U'\u00BA', U'\u02BC',
    U'\u0640', U'\u07FA',
};

void AppendCodePoint(std::u16string& text, char32_t c) {
    if (c >= 0x10000) {
        text.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    } else {
        text.push_back(static_cast<char16_t>(c));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::u16string text;
    if (data[0] & 1) {
        text = Utf8ToUtf16(bytes);
    } else {
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            AppendCodePoint(text, b < 0x80 ? b : kAlphabet[b & 0x7F]);
        }
    }

    // One for the whole run: making ICU's iterator costs more than most inputs.
    static WordBoundaries boundaries;
    ZQF_FUZZ_CHECK(WordBoundaries::FastPathInUse());
    std::vector<WordBoundaries::Segment> found;
    std::vector<WordBoundaries::Segment> byIcu;
    boundaries.FindSegments(text, found);
    boundaries.FindSegmentsWithIcu(text, byIcu);
    ZQF_FUZZ_CHECK(found == byIcu);
    std::vector<WordRun> runs;
    std::vector<WordRun> runsByIcu;
    boundaries.FindWordRuns(text, runs);
    boundaries.FindWordRunsWithIcu(text, runsByIcu);
    ZQF_FUZZ_CHECK(runs == runsByIcu);
    return 0;
}
