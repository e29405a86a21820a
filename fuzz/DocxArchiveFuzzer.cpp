// libFuzzer target for document input end to end: the input bytes are a file named *.docx that
// goes through the docx test, the extraction of its text part, the reading of that part into
// runs or text and the text file made from the runs; whatever the archive holds, the temporary
// folders must be gone at the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "input/DocxReader.h"
#include "services/FileSystem.h"
#include "support/ScriptedMessageBoxService.h"

namespace zqf::fuzz {
namespace {

constexpr const char* kInputName = "input.docx";

// The temporary folders are made in the work folder (TMPDIR points there), so after each
// input it must hold the input file and nothing else.
void CheckNothingLeft() {
    const WorkFolder& folder = WorkFolder::Instance();
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        if (item.path().filename() == kInputName) continue;
        std::fprintf(stderr, "left behind: %s\n", item.path().c_str());
        InvariantFailed("no temporary folder is left", __FILE__, __LINE__);
    }
}

// One reading as a count does it. asking: the questions are asked (and answered with their
// default buttons) rather than skipped; keepRuns: the runs are kept and written to the text
// file, as for a count, instead of being joined into text.
void ReadDocument(const std::string& path, bool asking, bool keepRuns) {
    ScriptedMessageBoxService messages;
    bool blnStop = false;
    DocxReader reader(messages, blnStop);
    // Small limits keep a part that inflates far from slowing the run; the paths are the same.
    reader.lngBigDocumentSize = int64_t{1} << 16;
    reader.lngMaxDocumentSize = int64_t{1} << 17;

    int64_t size = reader.PrepareDocx(path, "ZQF", asking, asking, "docx");
    ZQF_FUZZ_CHECK(size >= kDocxUnreadable && size != kDocxNoTempFolder);
    if (size == kDocxUnreadable) ZQF_FUZZ_CHECK(reader.lastError.number != 0);
    if (size >= 0) {
        ZQF_FUZZ_CHECK(size <= reader.lngMaxDocumentSize);
        std::u16string text;
        const std::u16string error =
            reader.ReadDocxText(true, text, size, keepRuns, keepRuns, false);
        ZQF_FUZZ_CHECK(error.empty());
        ZQF_FUZZ_CHECK(!FileExists(reader.strDocumentXmlPath));
        if (keepRuns) {
            ZQF_FUZZ_CHECK(text.empty());
            int64_t length = 0;
            for (const std::u16string& run : reader.DocxTextRuns) {
                length += static_cast<int64_t>(run.size());
            }
            ZQF_FUZZ_CHECK(length == size);
            const std::string textFile = DocxTextFilePath(path, reader.strDocxTempFolder);
            ZQF_FUZZ_CHECK(WriteLinesToFile(textFile, reader.DocxTextRuns, 0,
                                            static_cast<int64_t>(reader.DocxTextRuns.size()) - 1,
                                            false, true)
                               .empty());
        } else {
            ZQF_FUZZ_CHECK(static_cast<int64_t>(text.size()) == size);
            ZQF_FUZZ_CHECK(!FolderExists(reader.strDocxTempFolder));
        }
    }
    reader.DeleteTempFolder();
    // Only the questions of a checksum failure and of a big part may have been shown, and no
    // deletion error.
    for (const MessageBoxRequest& shown : messages.shown) {
        ZQF_FUZZ_CHECK(shown.title != u"Error");
    }
    CheckNothingLeft();
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader makes its temporary folders under TMPDIR: keep them in this run's own folder.
    setenv("TMPDIR", zqf::fuzz::WorkFolder::Instance().Path().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;

    const std::string path = WorkFolder::Instance().Write(
        kInputName, std::string_view(reinterpret_cast<const char*>(data), size));
    const bool docx = IsDocxFile(path);
    const bool zipSignature =
        size >= 16 && data[0] == 0x50 && data[1] == 0x4B && data[2] == 0x03 && data[3] == 0x04;
    ZQF_FUZZ_CHECK(docx == zipSignature);

    ReadDocument(path, false, true);
    ReadDocument(path, true, false);
    return 0;
}
