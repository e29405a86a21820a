// Whether a file can be counted as text, whether it is UTF-8 or ANSI, and which line ends it
// has: the encoding-mark test, the classification by control characters and line-end
// characters, and the user-facing check with its notices. A compressed file is classified by
// the text inside.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "input/CompressionFormat.h"
#include "input/DecompressingReader.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

// Classification codes of DetectEncodingMark and ClassifyTextFile.
inline constexpr int kClassDecompressionFailed = -10;  // a compressed text that cannot be read
inline constexpr int kClassReadError = -9;             // cannot be opened or read
inline constexpr int kClassEmptyPath = -5;
inline constexpr int kClassOneToFourBytes = -4;
inline constexpr int kClassPermissionDenied = -3;
inline constexpr int kClassZeroLength = -2;
inline constexpr int kClassNotFound = -1;
inline constexpr int kClassNoMark = 0;             // DetectEncodingMark
inline constexpr int kClassNotText = 0;            // ClassifyTextFile
inline constexpr int kClassUtf16LittleEndian = 1;  // DetectEncodingMark
inline constexpr int kClassText = 1;               // ClassifyTextFile: CR LF, neither, or UTF-8
inline constexpr int kClassUtf16BigEndian = 2;     // DetectEncodingMark
inline constexpr int kClassUnixText = 2;           // ClassifyTextFile: LF alone
inline constexpr int kClassUtf8 = 3;               // DetectEncodingMark
inline constexpr int kClassMacText = 3;            // ClassifyTextFile: CR alone
inline constexpr int kClassUtf32BigEndian = 5;
inline constexpr int kClassRtf = 6;
inline constexpr int kClassUnicodeNotUtf8 = 7;
inline constexpr int kClassCompressedDocument = 8;  // a document inside a compressed file

// Bytes examined by the control-character scan; every caller passes this limit.
inline constexpr long kClassificationLimit = 16384;
// Bytes of a text file examined for the UTF-8 test: reading this much more than the scan costs
// little, and finds a first accented letter further into a file.
inline constexpr int64_t kUtf8ExaminedBytes = int64_t{1} << 20;

// The advice paragraphs of the check's notices, as the window gives them; the command line puts
// its own in their place.
inline constexpr std::u16string_view kCopyTextAdvice =
    u"You could try reading it using its associated application, then copying the text and "
    u"pasting it into the textbox (then copy it to the clipboard and select 'Clipboard' as the "
    u"source).";
inline constexpr std::u16string_view kConvertMacLineEndsAdvice =
    u"You might wish to use a program such as Notepad++\r\n"
    u"to convert the line endings to Windows-type (CR+LF).";

// The notice about CR-only line ends has been shown since the program's variables were last
// initialised; it appears at most once between two clearings.
extern bool blnMacNoticeShown;

// The RTF signature, byte-order marks, XML first bytes and, for text and markup file names,
// a UTF-8 declaration in the first 10 non-empty lines.
int DetectEncodingMark(const std::string& path);

// True for prn, csv, xhtml, xhtm, shtml, shtm, html, htm, xml, log and txt (any letter case).
bool IsTextOrMarkupExtension(const std::string& path);

// DetectEncodingMark, then, without a mark, the control-character share of the first limit
// bytes and the line-end characters seen there. Sets utf8Flag for a marked or declared UTF-8
// file, and for a text file whose first kUtf8ExaminedBytes look UTF-8 (never clears it).
int ClassifyTextFile(const std::string& path, long limit, double threshold, double& share,
                     bool& utf8Flag);

// The same classification of a regular file from its bytes, read whole already (the name gives
// the XML and declaration tests, as for the file itself).
int ClassifyTextFileBytes(const std::string& path, std::string_view bytes, long limit,
                          double threshold, double& share, bool& utf8Flag);

// The same classification of a stream from its first bytes (head; more: the stream goes on past
// them): the marks of its first bytes (it has no name, so no XML or declaration test), the
// control-character share of the first limit bytes and the UTF-8 test of the first
// kUtf8ExaminedBytes.
int ClassifyTextBytes(std::string_view head, bool more, long limit, double threshold, double& share,
                      bool& utf8Flag);

// What the classification of a file found besides its code.
struct TextFileContent {
    // The format of a file whose content starts with a compression signature (when the
    // classification decompresses); its codes are those of the text inside. None: a plain file.
    CompressionFormat compression = CompressionFormat::None;
    std::string innerName;  // InnerFileName of the path, whose extension the tests by name use
    // What ended the text within the bytes examined (kClassDecompressionFailed: before they
    // could be classified, or a limit was passed).
    DecompressionFailure failure;
};

// ClassifyTextFile with decompress: a file whose content starts with a compression signature
// is classified by the text it decompresses to, under its inner name; also
// kClassDecompressionFailed and kClassCompressedDocument.
int ClassifyTextFile(const std::string& path, long limit, double threshold, double& share,
                     bool& utf8Flag, bool decompress, TextFileContent& content);
// ClassifyTextBytes of a stream whose first bytes (head; more: it goes on past them) start with
// the signature of format: the text those bytes decompress to is classified (content says
// what was found, kClassDecompressionFailed for a stream too damaged to classify).
int ClassifyCompressedTextBytes(std::string_view head, bool more, CompressionFormat format,
                                long limit, double threshold, double& share, bool& utf8Flag,
                                TextFileContent& content);

// Valid UTF-8 holding at least one multi-byte sequence; with cutAtEnd (more bytes follow) a
// sequence cut off by the end of bytes counts as valid.
bool LooksUtf8(std::string_view bytes, bool cutAtEnd);

// The user-facing check: classifies the file, shows the refusal notices and the notice about
// CR-only line ends through messages and reports the code in lineEndingKind. Lines that end in
// LF alone are ordinary text: no notice, no refusal. True when the file may be scanned.
// clearOutput empties the main window's output box (first thing, whatever the outcome).
// With decompress, a compressed file is checked by the text inside (its refusals too).
bool CheckTextFile(const std::string& path, bool noLineEndNotices, bool& utf8Flag,
                   int& lineEndingKind, MessageBoxService& messages,
                   const std::function<void()>& clearOutput = {}, bool decompress = false);
// The same check for a file classified already: code and share as ClassifyTextFile gave them
// (limit kClassificationLimit, threshold 0), size the file's length; content is what the
// classification found of a compressed file's text, which the refusals of its codes need.
bool CheckTextFileClass(const std::string& path, int code, double share, int64_t size,
                        bool noLineEndNotices, MessageBoxService& messages,
                        const TextFileContent& content = {});

// The notices of a compressed file that cannot be counted: "File PATH\r\ncannot be counted: "
// and DecompressionFailureText, titled "File too big" for a limit and "Damaged compressed
// file" otherwise; "File PATH\r\nis a docx document compressed with gzip. Decompress it first
// (gunzip), then count the document.", titled "Compressed document".
MessageBoxRequest DecompressionRefusal(const std::string& path,
                                       const DecompressionFailure& failure);
MessageBoxRequest CompressedDocumentRefusal(const std::string& path, CompressionFormat format,
                                            const std::string& innerName);
// The notice of a compressed file whose reading ended early (damage, or a limit): "File PATH\r\n
// cannot be read to its end: " and DecompressionFailureText, ".\r\nThe words read before are
// listed.", titled as DecompressionRefusal's.
MessageBoxRequest DecompressionEndedNotice(const std::string& path,
                                           const DecompressionFailure& failure);
// The reason of the second notice, after the file: "is a docx document compressed with gzip.
// Decompress it first (gunzip), then count the document."
std::u16string CompressedDocumentReason(CompressionFormat format, const std::string& innerName);

}  // namespace zqf
