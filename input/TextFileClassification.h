// Whether a file can be counted as text, whether it is UTF-8 or ANSI, and which line ends it
// has: the encoding-mark test, the classification by control characters and line-end
// characters, and the user-facing check with its notices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "services/base/MessageBoxService.h"

namespace zqf {

// Classification codes of DetectEncodingMark and ClassifyTextFile.
inline constexpr int kClassReadError = -9;  // cannot be opened or read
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

// Valid UTF-8 holding at least one multi-byte sequence; with cutAtEnd (more bytes follow) a
// sequence cut off by the end of bytes counts as valid.
bool LooksUtf8(std::string_view bytes, bool cutAtEnd);

// The user-facing check: classifies the file, shows the refusal notices and the notice about
// CR-only line ends through messages and reports the code in lineEndingKind. Lines that end in
// LF alone are ordinary text: no notice, no refusal. True when the file may be scanned.
// clearOutput empties the main window's output box (first thing, whatever the outcome).
bool CheckTextFile(const std::string& path, bool noLineEndNotices, bool& utf8Flag,
                   int& lineEndingKind, MessageBoxService& messages,
                   const std::function<void()>& clearOutput = {});
// The same check for a file classified already: code and share as ClassifyTextFile gave them
// (limit kClassificationLimit, threshold 0), size the file's length.
bool CheckTextFileClass(const std::string& path, int code, double share, int64_t size,
                        bool noLineEndNotices, MessageBoxService& messages);

}  // namespace zqf
