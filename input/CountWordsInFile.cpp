// The file-scan reading loop.
#include "input/CountWordsInFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "input/SkipHtmlHead.h"
#include "input/Utf8Decoding.h"
#include "input/Utf8Repair.h"
#include "recognition/CharacterClasses.h"
#include "recognition/TextOperations.h"
#include "services/CodePage.h"
#include "services/ErrorReport.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "services/TextFunctions.h"

namespace zqf {
namespace {

using ByteTable = std::array<char16_t, 256>;

const ByteTable& AnsiTable() {
    static const ByteTable table = [] {
        ByteTable t{};
        for (unsigned b = 0; b < 256; ++b) t[b] = AnsiChr(b);
        return t;
    }();
    return table;
}

// Decoding and LowerCaseWithAccents in one table look-up, for lines that need no UTF-8 repair
// between the two. Null when the folding is not one character for one.
const ByteTable* FoldedAnsiTable() {
    static const std::optional<ByteTable> table = []() -> std::optional<ByteTable> {
        const ByteTable& ansi = AnsiTable();
        std::u16string folded = LowerCaseWithAccents(std::u16string_view(ansi.data(), ansi.size()));
        if (folded.size() != ansi.size()) return std::nullopt;
        ByteTable t{};
        std::copy(folded.begin(), folded.end(), t.begin());
        return t;
    }();
    return table ? &*table : nullptr;
}

// TrimControlChars on the bytes before decoding: every byte's character has that byte as its
// ANSI code, so trimming bytes of 32 or less is the same and saves decoding what is dropped.
std::string_view TrimControlBytes(std::string_view bytes) {
    return TrimIf(bytes, [](char b) { return static_cast<unsigned char>(b) <= 32; });
}

// Decodes into the reused line buffer, so that a scan allocates only when a line is longer
// than any before it.
void DecodeInto(std::u16string& line, std::string_view bytes, const ByteTable& table) {
    line.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) line[i] = table[static_cast<unsigned char>(bytes[i])];
}

// " 2345 different words have been found." and the question.
std::u16string StopQuestion(int64_t distinctWords) {
    std::u16string text = u" ";
    text += DecimalText(distinctWords);
    text += u" different words have been found.\r\nDo you really wish to stop?";
    return text;
}

// The rest of a line's way once it stands decoded: the UTF-8 repair, the folding unless done
// while decoding, and the tokenizer, which takes the line's buffer and leaves line another to
// decode the next line into. False for a line left empty by the trim.
bool ScanDecodedLine(std::u16string& line, bool repair, bool folded, WordScanner& scanner) {
    if (line.empty()) {
        scanner.ScanEmptyLine();
        return false;
    }
    if (scanner.options.chkUnicodeWords) {
        // Decoded whole already; the words are folded one by one as they are found.
        scanner.ScanLine(std::move(line));
        return true;
    }
    if (repair) line = FixUtf8Punctuation(RepairUtf8(line, scanner.lngLettersOutsideAnsi));
    if (!scanner.options.chkCaseSignificant && !folded) LowerCaseWithAccentsInPlace(line);
    scanner.ScanLine(std::move(line));
    return true;
}

}  // namespace

bool AnswerStopRequest(int64_t lngNumWords, MessageBoxService& messages) {
    if (lngNumWords < kStopQuestionWords) return true;
    return messages.Show(StopQuestion(lngNumWords), MsgIcon::None, MsgButtons::YesNo,
                         GetProgramText(kTextStopCaption)) == MsgAnswer::Yes;
}

bool IsUtf8Line(const FileScanSettings& settings, const WordScanner& scanner, bool blnUtf8) {
    // The text of a document holds the document's own UTF-8 bytes wherever its runs were not
    // repaired; decoding it whole gives back the characters the repair would have lost.
    if (scanner.options.chkUnicodeWords) return blnUtf8 || settings.blnDocxText;
    return blnUtf8 && !settings.blnDocxText;
}

bool CanFoldWhileDecoding(const FileScanSettings& settings, const WordScanner& scanner) {
    return !scanner.options.chkCaseSignificant && !scanner.options.chkUnicodeWords &&
           FoldedAnsiTable() != nullptr && !(settings.blnUtf8 && !settings.blnDocxText);
}

bool ScanLineBytes(std::string_view bytes, bool repair, bool foldWhileDecoding,
                   WordScanner& scanner, std::u16string& line) {
    if (scanner.options.chkUnicodeWords) {
        // A line to repair is a UTF-8 line: this mode decodes it whole instead.
        DecodeLineForUnicodeWords(TrimControlBytes(bytes), repair, line);
        return ScanDecodedLine(line, false, false, scanner);
    }
    const bool folded = foldWhileDecoding && !repair;
    DecodeInto(line, TrimControlBytes(bytes), folded ? *FoldedAnsiTable() : AnsiTable());
    return ScanDecodedLine(line, repair, folded, scanner);
}

FileScanResult CountWordsInFile(const FileScanSettings& settings, WordScanner& scanner,
                                const WordTable& table, MessageBoxService& messages,
                                FileScanHooks* hooks) {
    FileScanResult result;
    result.blnUtf8 = settings.blnUtf8;
    scanner.Prepare(ScanSource::File, settings.extension);

    const bool htmlExtension = settings.extension.find(u"htm") != std::u16string::npos;
    const int64_t lineEndBytes = settings.intLineEndingKind > 1 ? 1 : 2;
    const bool drawProgress = settings.showProgress && hooks != nullptr && settings.totalBytes > 0;
    const bool foldWhileDecoding = CanFoldWhileDecoding(settings, scanner);
    const bool compressed = settings.compression != CompressionFormat::None;
    bool headHandled = false;
    ProgressTracker progress;
    std::u16string line;
    std::string_view bytes;

    // A table (or line buffer) that cannot grow ends the scan as a reading error would: the
    // words counted up to then stay counted.
    LineReader reader;
    const SystemError outOfMemory = TrapOutOfMemory([&] {
        if (settings.source != nullptr) {
            reader.Open(*settings.source, settings.sourceLength, settings.compression,
                        settings.decompressionLimits);
        } else {
            result.error = reader.Open(settings.path, settings.expected, settings.compression,
                                       settings.decompressionLimits);
            result.change = reader.Change();
            if (result.error) return;
        }
        while (!reader.AtEnd()) {
            scanner.run.Yield();
            if (!reader.ReadLine(bytes)) break;
            result.bytesCounted += static_cast<int64_t>(bytes.size()) + lineEndBytes;

            bool decoded = false;
            if (htmlExtension && !headHandled &&
                FindAsciiNoCase(bytes, "<!DOCTYPE") != std::string_view::npos &&
                FindAsciiNoCase(bytes, "HTML") != std::string_view::npos) {
                line = SkipHtmlHead(DecodeAnsi(bytes), reader, result.blnUtf8);
                headHandled = true;
                TrimControlCharsInPlace(line);
                if (result.blnUtf8 && scanner.options.chkUnicodeWords) RedecodeAnsiAsUtf8(line);
                decoded = true;
            }

            if (int64_t position = 0;
                drawProgress &&
                progress.MovedTo(compressed ? reader.FileBytesRead() : result.bytesCounted,
                                 settings.totalBytes, position)) {
                hooks->DrawProgress(position);
            }

            // The head may have switched UTF-8 on, so the choice is made for each line.
            scanner.lngLineNumber = reader.LinesRead();
            const bool repair = IsUtf8Line(settings, scanner, result.blnUtf8);
            const bool scanned =
                decoded ? ScanDecodedLine(line, repair, false, scanner)
                        : ScanLineBytes(bytes, repair, foldWhileDecoding, scanner, line);
            if (!scanned) continue;

            if (scanner.run.StopRequested()) {
                if (AnswerStopRequest(table.lngNumWords, messages)) {
                    result.stopped = true;
                    break;
                }
                scanner.run.ClearStop();
            }
        }
    });
    if (outOfMemory) {
        result.error = outOfMemory;
        result.outOfMemory = true;
    }
    if (!result.error) {
        result.error = reader.Error();
        result.change = reader.Change();
    }
    result.decompression = reader.Decompression();
    result.textBytes = reader.FurthestOffset();
    return result;
}

}  // namespace zqf
