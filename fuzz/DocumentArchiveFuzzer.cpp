// libFuzzer target for the OpenDocument and EPUB readers end to end: the bytes are a zip
// archive read as an ODT and as an EPUB, through the preparation (the checks, the questions,
// the extraction) and the writing of the text file; whatever the archive holds, each ends in one
// of the readers' results and no temporary folder is left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "input/EpubReader.h"
#include "input/OdtReader.h"
#include "services/FileSystem.h"
#include "support/ScriptedMessageBoxService.h"

namespace zqf::fuzz {
namespace {

constexpr const char* kInputName = "input.zip";

void CheckNothingLeft() {
    const WorkFolder& folder = WorkFolder::Instance();
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        if (item.path().filename() == kInputName) continue;
        std::fprintf(stderr, "left behind: %s\n", item.path().c_str());
        InvariantFailed("no temporary folder is left", __FILE__, __LINE__);
    }
}

void Read(DocumentReader& reader, const std::string& path, ScriptedMessageBoxService& messages) {
    // Small limits keep parts that inflate far from slowing the run; the paths are the same.
    reader.lngBigDocumentSize = int64_t{1} << 16;
    reader.lngMaxDocumentSize = int64_t{1} << 17;
    const int64_t size = reader.Prepare(path);
    ZQF_FUZZ_CHECK(size >= kDocumentRefused && size != kDocxNoTempFolder &&
                   size != kDocxChecksumFailed);
    if (size == kDocumentRefused) ZQF_FUZZ_CHECK(!reader.refusal.empty());
    if (size == kDocxUnreadable) ZQF_FUZZ_CHECK(reader.lastError.number != 0);
    if (size >= 0) {
        ZQF_FUZZ_CHECK(size <= reader.lngMaxDocumentSize);
        DocumentText text;
        std::u16string error;
        const DocumentReading reading = reader.WriteText(path, text, error);
        ZQF_FUZZ_CHECK(reading == DocumentReading::Written);
        ZQF_FUZZ_CHECK(FileExists(text.path));
    }
    reader.DeleteTempFolder();
    for (const MessageBoxRequest& shown : messages.shown) {
        ZQF_FUZZ_CHECK(shown.title != u"Error");
    }
    CheckNothingLeft();
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TMPDIR", zqf::fuzz::WorkFolder::Instance().Path().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;
    const std::string path = WorkFolder::Instance().Write(
        kInputName, std::string_view(reinterpret_cast<const char*>(data), size));
    ScriptedMessageBoxService messages;
    RunControl run;
    OdtReader odt(messages, run);
    Read(odt, path, messages);
    EpubReader epub(messages, run);
    // The checksum question is answered No this time, as a cautious user would.
    messages.QueueAnswer(MsgAnswer::No);
    Read(epub, path, messages);
    return 0;
}
