// libFuzzer target for the settings and state files: any bytes given to the reader (in memory,
// and as a file through the reader the window and the command line use) end in a result or a
// message and never in a crash; a file read to its end, written again, reads back the same values
// and is then written the same way; and a record made from the input, written and read back,
// comes back as the writer can hold it (texts on one line, in Windows-1252).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "services/CodePage.h"
#include "services/FileReplacement.h"
#include "settings/SettingsFile.h"

namespace zqf::fuzz {
namespace {

// A file read to its end: every line, and the options after them.
bool ReadToTheEnd(const SettingsFileReadResult& read) {
    return read.message.empty() && read.linesRead == kSettingsFileLines;
}

void CheckResult(const SettingsFileReadResult& read) {
    ZQF_FUZZ_CHECK(read.linesRead >= 0 && read.linesRead <= kSettingsFileLines);
    if (read.message.empty()) ZQF_FUZZ_CHECK(read.linesRead == kSettingsFileLines);
    if (read.message.empty()) ZQF_FUZZ_CHECK(read.errorLine == 0);
    if (read.linesRead < kSettingsFileLines) ZQF_FUZZ_CHECK(!read.message.empty());
}

// What a text becomes in the file: one line, in Windows-1252.
std::u16string AsWritten(std::u16string text) {
    for (char16_t& c : text) {
        if (c == u'\r' || c == u'\n') c = u' ';
    }
    return DecodeAnsi(EncodeAnsi(text));
}

// A record from the input: texts cut from it, the lists and boxes set from its bytes.
SavedSettings RecordFrom(OptionBytes& bytes) {
    SavedSettings record;
    const auto text = [&bytes] {
        std::u16string made;
        for (uint8_t n = bytes.Next() % 24; n > 0; --n) {
            const uint8_t b = bytes.Next();
            made += b == 0 ? u'"' : static_cast<char16_t>(b < 0x80 ? b : 0x100 + b);
        }
        return made;
    };
    for (std::u16string* field :
         {&record.txbInputFile, &record.txbOutputFile, &record.txbWordsToIgnore,
          &record.txbStartComment0, &record.txbEndComment0, &record.txbStartComment1,
          &record.txbEndComment1, &record.strCommonWordsFile}) {
        *field = text();
    }
    const uint8_t lists = bytes.Next();
    record.intThresholdIndex = lists % 8;
    record.intWordOrder = (lists >> 3) % 2;
    record.intDisplayFormat = bytes.Next() % 10;
    record.intOutputFileFormat = bytes.Next() % 5;
    record.csvDelimiter = Bit(lists, 4) ? u';' : u',';
    const uint8_t boxes = bytes.Next();
    const uint8_t more = bytes.Next();
    int* const checkBoxes[] = {
        &record.chkIgnoreInfrequentWords,  &record.chkIgnoreCommonWords,
        &record.chkCaseSignificant,        &record.chkDropFinalS,
        &record.chkAllowWordsWithHyphens,  &record.chkAllowWordsWithApostrophes,
        &record.chkAllowWordsWithNumerals, &record.chkOutputWithCommas,
        &record.chkWarnOnOverwrite,        &record.chkSaveStateOnQuit,
        &record.chkSuppressWords,          &record.chkDisableOutputToFile,
        &record.chkOnly7bitASCII,          &record.chkIgnoreNoVowel,
        &record.chkRelativeColumns,        &record.chkUnicodeWords};
    int bit = 0;
    for (int* box : checkBoxes) {
        *box = Bit(bit < 8 ? boxes : more, bit % 8) ? 1 : 0;
        ++bit;
    }
    record.chkTurkicCaseFolding = Bit(lists, 5) ? 1 : 0;
    record.chkSpreadsheetGuard = Bit(lists, 6) ? 1 : 0;
    return record;
}

// The reader of files on bytes that are a file of their own, as the window and the command line
// read one: a file in memory, named through the process's descriptors.
SettingsFileReadResult ReadAsFile(std::string_view bytes) {
    const int fd = ::memfd_create("settings", MFD_CLOEXEC);
    if (fd < 0) return ParseSettingsFile(bytes, SavedSettings{});
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    SettingsFileReadResult read =
        ReadSettingsFile("/proc/self/fd/" + std::to_string(fd), SavedSettings{});
    ::close(fd);
    return read;
}

}  // namespace
}  // namespace zqf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqf;
    using namespace zqf::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Any bytes: a result or a message, the same in memory and from a file.
    const SettingsFileReadResult read = ParseSettingsFile(bytes, SavedSettings{});
    CheckResult(read);
    const SettingsFileReadResult fromFile = ReadAsFile(bytes);
    ZQF_FUZZ_CHECK(fromFile.values == read.values);
    ZQF_FUZZ_CHECK(fromFile.message == read.message);
    ZQF_FUZZ_CHECK(fromFile.linesRead == read.linesRead);

    // Read to its end, written again: the same values, and from then on the same bytes.
    if (ReadToTheEnd(read)) {
        const std::string written = SettingsFileBytes(read.values);
        const SettingsFileReadResult again = ParseSettingsFile(written, SavedSettings{});
        ZQF_FUZZ_CHECK(ReadToTheEnd(again));
        ZQF_FUZZ_CHECK(again.values == read.values);
        ZQF_FUZZ_CHECK(SettingsFileBytes(again.values) == written);
    }

    // A record made from the input, through the writer and the reader of files. The writer's
    // flushes to the disk are left out: they would take most of the run's time.
    static const bool unflushed = [] {
        FileWriteSeams().sync = [](int) { return 0; };
        return true;
    }();
    (void)unflushed;
    OptionBytes options(data, size);
    SavedSettings record = RecordFrom(options);
    const std::string path = WorkFolder::Instance().File("record.zqf");
    ZQF_FUZZ_CHECK(WriteSettingsFile(path, record).empty());
    const SettingsFileReadResult back = ReadSettingsFile(path, SavedSettings{});
    ZQF_FUZZ_CHECK(ReadToTheEnd(back));
    SavedSettings expected = record;
    for (std::u16string* field :
         {&expected.txbInputFile, &expected.txbOutputFile, &expected.txbWordsToIgnore,
          &expected.txbStartComment0, &expected.txbEndComment0, &expected.txbStartComment1,
          &expected.txbEndComment1, &expected.strCommonWordsFile}) {
        *field = AsWritten(*field);
    }
    expected.chkAllowCommentMarkers = 1;
    ZQF_FUZZ_CHECK(back.values == expected);
    return 0;
}
