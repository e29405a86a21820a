// libFuzzer target for the walk of a document's XML part: the input bytes, decoded through the
// ANSI code page as the reader decodes the extracted part, become text runs, from the start and
// from the middle; the size the walk reports must be the length of the runs it made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "input/DocxReader.h"
#include "services/CodePage.h"
#include "support/ScriptedMessageBoxService.h"

namespace zqf::fuzz {
namespace {

// Takes the display calls of a large part, so that their code runs too.
class CountingHooks : public DocxReaderHooks {
  public:
    void ClearOutput() override { ++calls; }
    void AppendOutputLine(std::u16string_view) override { ++calls; }
    void DrawProgress(int64_t position) override {
        ZQF_FUZZ_CHECK(position >= 0);
        ++calls;
    }
    int64_t calls = 0;
};

void Walk(DocxReader& reader, std::u16string_view xml, int64_t position) {
    std::vector<std::u16string> runs;
    // Claiming a big part turns the progress display on.
    int64_t size = 2000000;
    const int64_t n = reader.DocxXmlToRuns(xml, position, runs, size, true);
    ZQF_FUZZ_CHECK(n >= 0);
    ZQF_FUZZ_CHECK(runs.size() == (n == 0 ? 1u : static_cast<size_t>(n)));
    int64_t length = 0;
    for (int64_t i = 0; i < n; ++i)
        length += static_cast<int64_t>(runs[static_cast<size_t>(i)].size());
    ZQF_FUZZ_CHECK(size == length);
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;

    const std::u16string xml =
        DecodeAnsi(std::string_view(reinterpret_cast<const char*>(data), size));
    ScriptedMessageBoxService messages;
    bool blnStop = false;
    CountingHooks hooks;
    DocxReader reader(messages, blnStop, &hooks);
    Walk(reader, xml, 1);
    Walk(reader, xml, static_cast<int64_t>(xml.size() / 2) + 1);
    ZQF_FUZZ_CHECK(messages.shown.empty());
    ZQF_FUZZ_CHECK(!blnStop);
    return 0;
}
