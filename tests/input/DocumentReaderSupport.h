// Test helpers of the document readers' tests: a reader of each kind in a temporary folder of
// its own, and a document's text read the way the count reads it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/DocumentReaders.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TempFolder.h"

namespace zqf {

inline const std::string kDocumentData = std::string(ZQF_TEST_DATA_DIR) + "/documents/";

// Records what a reader shows.
class RecordingReaderHooks : public DocumentReaderHooks {
  public:
    int64_t SecondsElapsed() override { return seconds; }
    void ResumeElapsedTimer() override { ++resumed; }
    void DrawProgress(int64_t position) override { positions.push_back(position); }

    int64_t seconds = 0;
    int resumed = 0;
    std::vector<int64_t> positions;
};

// The lines of a file with CR LF line ends (the last one ended too).
inline std::vector<std::string> FileLines(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "the last line has no CR LF";
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class DocumentReaderTest : public ::testing::Test {
  protected:
    // Prepares and writes the document's text; the lines of the text file, empty (with a failure)
    // when either step fails.
    std::vector<std::string> TextLines(DocumentReader& reader, const std::string& path) {
        const int64_t size = reader.Prepare(path);
        EXPECT_GE(size, 0) << Utf16ToUtf8(reader.refusal)
                           << Utf16ToUtf8(reader.lastError.description);
        if (size < 0) return {};
        std::u16string error;
        const DocumentReading reading = reader.WriteText(path, text, error);
        EXPECT_EQ(reading, DocumentReading::Written) << Utf16ToUtf8(error);
        if (reading != DocumentReading::Written) return {};
        EXPECT_TRUE(text.path.starts_with(reader.TempFolder())) << text.path;
        std::vector<std::string> lines = FileLines(text.path);
        reader.DeleteTempFolder();
        EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
        return lines;
    }

    // Prepare's refusal of the document, with nothing left in the temporary folder.
    std::u16string Refusal(DocumentReader& reader, const std::string& path) {
        const int64_t size = reader.Prepare(path);
        EXPECT_EQ(size, kDocumentRefused);
        EXPECT_TRUE(FolderEntries(tmp.Path()).empty());
        return reader.refusal;
    }

    TempFolder tmp;
    ScopedEnv tmpdir{"TMPDIR", tmp.Path()};
    ScriptedMessageBoxService boxes;
    RunControl run;
    RecordingReaderHooks hooks;
    DocumentReaders readers{boxes, run, &hooks};
    DocumentText text;
};

}  // namespace zqf
