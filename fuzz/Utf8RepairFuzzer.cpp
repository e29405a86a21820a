// libFuzzer target for the UTF-8 repair of lines read byte for byte: the input bytes, decoded
// through the ANSI code page, go through RepairUtf8 and FixUtf8Punctuation alone and in the
// order the readers use; neither may grow the text beyond what its replacements allow.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "input/Utf8Repair.h"
#include "services/CodePage.h"

namespace zqf::fuzz {
namespace {

// "E2 80 94" read as ANSI, the one sequence whose stand-in (" -- ") is longer than itself.
constexpr std::u16string_view kLongDash = u"\u00E2\u20AC\u201D";

size_t CountOccurrences(std::u16string_view text, std::u16string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::u16string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The leads of the sequences the repair turns into characters: C2, C3, C4 8D, and the other
// characters of Windows-1252 (C5, C6 and CB for the letters and modifiers, E2 for † ‡ ‰ € ™).
bool HasRepairLead(std::u16string_view text) {
    return text.find_first_of(u"\u00C2\u00C3\u00C4\u00C5\u00C6\u00CB\u00E2") !=
           std::u16string_view::npos;
}

void CheckPunctuation(std::u16string_view text) {
    const std::u16string fixed = FixUtf8Punctuation(text);
    ZQF_FUZZ_CHECK(fixed.size() <= text.size() + CountOccurrences(text, kLongDash));
    if (text.find(u"\u00E2\u20AC") == std::u16string_view::npos) ZQF_FUZZ_CHECK(fixed == text);
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;

    const std::u16string text =
        DecodeAnsi(std::string_view(reinterpret_cast<const char*>(data), size));
    int64_t lettersOutsideAnsi = 0;
    const std::u16string repaired = RepairUtf8(text, lettersOutsideAnsi);
    // Every repair turns two or three characters into one or none.
    ZQF_FUZZ_CHECK(repaired.size() <= text.size());
    if (!HasRepairLead(text)) ZQF_FUZZ_CHECK(repaired == text);
    // A letter counted is a sequence of two bytes or more that stays as its bytes.
    ZQF_FUZZ_CHECK(lettersOutsideAnsi >= 0 &&
                   2 * static_cast<size_t>(lettersOutsideAnsi) <= repaired.size());
    ZQF_FUZZ_CHECK(RepairUtf8(text) == repaired);

    CheckPunctuation(text);
    CheckPunctuation(repaired);
    return 0;
}
