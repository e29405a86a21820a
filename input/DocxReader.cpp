// The docx reader over libzip.
#include "input/DocxReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "input/Utf8Repair.h"
#include "recognition/CharacterClasses.h"
#include "recognition/LettersOutsideAnsi.h"
#include "services/CodePage.h"
#include "services/FileHandle.h"
#include "services/FileSystem.h"
#include "services/ProgramText.h"
#include "services/ProgressBar.h"
#include "services/TextFunctions.h"

namespace zqf {
namespace {

// Turns a word/document.xml part packed in a zip archive into plain text runs, by way of a
// temporary folder on disk. PrepareDocx creates the folder, unpacks the part and applies the
// checksum and size checks. ReadDocxText then loads the part, removes it from disk and walks its
// XML once from front to back. The two calls share the folder and part paths kept in the reader,
// so ReadDocxText needs a PrepareDocx that succeeded before it. The walk keeps running searches
// for tags, whose start position must not move back, and it polls the run control so that a stop
// request can end it.
constexpr const char* kDocumentEntry = "word/document.xml";

std::u16string Utf16Of(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// A character XML allows in a document.
bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference at p: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#233;" or "&#xE9;". Its
// character in c and the position of its ";" in end; false when there is none there (what is
// not a reference stays text).
bool XmlReferenceAt(std::u16string_view text, size_t p, size_t& end, char32_t& c) {
    static constexpr std::array<std::pair<std::u16string_view, char16_t>, 5> kEntities = {
        {{u"&amp;", u'&'},
         {u"&lt;", u'<'},
         {u"&gt;", u'>'},
         {u"&quot;", u'"'},
         {u"&apos;", u'\''}}};
    const std::u16string_view rest = text.substr(p);
    for (const auto& [entity, character] : kEntities) {
        if (rest.substr(0, entity.size()) == entity) {
            c = character;
            end = p + entity.size() - 1;
            return true;
        }
    }
    if (rest.size() < 4 || rest[1] != u'#') return false;
    const bool hex = rest[2] == u'x';
    size_t i = hex ? 3 : 2;
    const size_t digitsStart = i;
    char32_t value = 0;
    for (; i < rest.size(); ++i) {
        const char16_t d = rest[i];
        int digit = -1;
        if (d >= u'0' && d <= u'9') digit = d - u'0';
        if (hex && d >= u'a' && d <= u'f') digit = d - u'a' + 10;
        if (hex && d >= u'A' && d <= u'F') digit = d - u'A' + 10;
        if (digit < 0) break;
        value =
            std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
    }
    if (i == digitsStart || i >= rest.size() || rest[i] != u';' || !IsXmlCharacter(value)) {
        return false;
    }
    c = value;
    end = p + i;
    return true;
}

// The five entities of XML and its numeric references in a run replaced by their characters,
// left to right, so that what one gives ("&amp;lt;" gives "&lt;") is text, as the document shows
// it. A repaired run takes the character as the default rules read it: a quote or dash of
// Windows-1252 as its ASCII stand-in, a letter Windows-1252 cannot hold as itself (no letter to
// those rules, and written as "?"), counted in lettersOutsideAnsi. A run kept as the document's
// bytes takes the character's UTF-8 bytes, which the Unicode word mode decodes with the rest.
void DecodeXmlReferences(std::u16string& run, bool repaired, int64_t& lettersOutsideAnsi) {
    size_t p = run.find(u'&');
    if (p == std::u16string::npos) return;
    std::u16string out(run, 0, p);
    size_t copied = p;
    for (; p != std::u16string::npos; p = run.find(u'&', p + 1)) {
        size_t end = 0;
        char32_t c = 0;
        if (!XmlReferenceAt(run, p, end, c)) continue;
        out.append(run, copied, p - copied);
        copied = end + 1;
        p = end;
        if (!repaired) {
            const std::string bytes = Utf16ToUtf8(Utf16Of(c));
            for (char byte : bytes) out.push_back(AnsiChr(static_cast<unsigned char>(byte)));
            continue;
        }
        if (c < 0x10000 && IsAnsiCharacter(static_cast<char16_t>(c))) {
            const char16_t standIn = QuoteOrDashStandIn(static_cast<char16_t>(c));
            out.push_back(standIn != 0 ? standIn : static_cast<char16_t>(c));
            continue;
        }
        out += Utf16Of(c);
        if (IsLetterOutsideAnsi(c)) ++lettersOutsideAnsi;
    }
    out.append(run, copied);
    run.swap(out);
}

// Finds the next occurrence of one of the needles at or after a position that only grows, so
// that each is searched for once per occurrence and a walk over the whole part stays linear.
class ForwardFinder {
  public:
    ForwardFinder(std::u16string_view haystack, std::u16string_view needle)
        : haystack_(haystack), needle_(needle) {}

    // The last hit is kept and returned again as long as it lies at or after from: with hits at 10
    // and 50, Find(0) and Find(5) both give 10, and Find(11) searches again and gives 50. Once
    // npos is found it is final, as nothing can follow later either. A from smaller than in an
    // earlier call could miss a hit, so callers must never step back.
    size_t Find(size_t from) {
        if (!valid_ || (found_ != std::u16string_view::npos && found_ < from)) {
            found_ = haystack_.find(needle_, from);
            valid_ = true;
        }
        return found_;
    }

  private:
    // Views, not copies: the searched text must stay alive and unchanged for as long as the finder
    // is used.
    std::u16string_view haystack_;
    std::u16string_view needle_;
    size_t found_ = std::u16string_view::npos;
    bool valid_ = false;
};

// An element that may be written empty ("<w:br/>") or with attributes ("<w:br w:type=...>").
class ElementFinder {
  public:
    ElementFinder(std::u16string_view haystack, std::u16string_view closedForm,
                  std::u16string_view openForm)
        : closed_(haystack, closedForm), open_(haystack, openForm) {}
    // npos is the largest size_t, so a form that no longer occurs loses to the other one, and npos
    // comes out when both are gone.
    size_t Find(size_t from) { return std::min(closed_.Find(from), open_.Find(from)); }

  private:
    ForwardFinder closed_;
    ForwardFinder open_;
};

// A new file of the program's own (owner-only), with the errno of the last failure.
class OutputFile {
  public:
    // With exclusive, opening fails if the name already exists, even as a symbolic link; without
    // it, an existing file is emptied and reused. error_ is initialised from file_, so file_ must
    // stay declared before it.
    explicit OutputFile(const std::string& path, bool exclusive)
        : file_(path,
                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (exclusive ? O_EXCL | O_NOFOLLOW : 0),
                0600),
          error_(file_.OpenErrno()) {}

    bool IsOpen() const { return file_.IsOpen(); }
    int Error() const { return error_; }
    bool Write(const char* data, size_t size) {
        if (file_.WriteAll(data, size)) return true;
        // errno is saved at once, because any later system call may overwrite it before the caller
        // builds its message.
        error_ = errno;
        return false;
    }
    bool Close() {
        if (file_.Close()) return true;
        error_ = errno;
        return false;
    }

  private:
    FileHandle file_;
    int error_;
};

}  // namespace

int ZipSignatureTest(const std::string& path) {
    if (!FileExists(path)) return -1;
    FileHandle file(path, O_RDONLY | O_CLOEXEC);
    if (!file.IsOpen()) return -2;
    std::array<unsigned char, 16> head{};
    // All 16 bytes are required although four are compared, so a shorter file gives -2 even if it
    // begins with the zip signature.
    if (file.ReadFullyAt(head.data(), head.size(), 0) != static_cast<ssize_t>(head.size())) {
        return -2;
    }
    // These four bytes begin the header of an archive's first entry. An archive without entries
    // begins differently and gives 0.
    return head[0] == 0x50 && head[1] == 0x4B && head[2] == 0x03 && head[3] == 0x04 ? 1 : 0;
}

bool IsDocxFile(const std::string& path) {
    // The name is tested first, so files with another extension are not opened at all.
    return LowerCaseExtensionOf(path) == "docx" && ZipSignatureTest(path) == 1;
}

std::u16string WriteLinesToFile(const std::string& path, const std::vector<std::u16string>& list,
                                int64_t first, int64_t last, bool noLineBreaks,
                                bool breakAfterSentences) {
    OutputFile file(path, false);
    if (!file.IsOpen()) return SystemErrorFromErrno(file.Error(), path).description;
    std::string buffer;
    buffer.reserve(1 << 16);
    auto flush = [&] {
        bool ok = file.Write(buffer.data(), buffer.size());
        buffer.clear();
        return ok;
    };
    for (int64_t i = first; i <= last; ++i) {
        // Both ends of the range are inclusive, and the first index outside the list ends the
        // loop. A negative first therefore writes no entries, and a last beyond the list means up
        // to its end.
        if (i < 0 || static_cast<size_t>(i) >= list.size()) break;
        const std::u16string& entry = list[static_cast<size_t>(i)];
        AppendAnsi(buffer, entry);
        bool lineBreak;
        // This mode takes precedence over noLineBreaks. "It ends.  " gets a line break, "It goes
        // on" is joined to the next entry, and an empty or blank entry gets none.
        if (breakAfterSentences) {
            size_t lastChar = entry.find_last_not_of(u' ');
            lineBreak = lastChar != std::u16string::npos && entry[lastChar] == u'.';
        } else {
            lineBreak = !noLineBreaks;
        }
        if (lineBreak) buffer += "\r\n";
        if (buffer.size() >= (1 << 16) && !flush()) break;
    }
    if (!flush() || !file.Close()) return SystemErrorFromErrno(file.Error(), path).description;
    return {};
}

DocxReader::DocxReader(MessageBoxService& messageBoxes, RunControl& runControl,
                       DocxReaderHooks* readerHooks)
    : DocumentReader(messageBoxes, runControl, readerHooks) {}

ExtractResult DocxReader::ExtractDocumentXml(const std::string& archivePath,
                                             const std::string& destination) {
    lastError = {};
    ZipArchive archive;
    if (!archive.Open(archivePath, lastError)) return ExtractResult::Failed;
    if (!archive.Has(kDocumentEntry)) {
        lastError = {kErrFileNotFound, ErrorDescription(kErrFileNotFound) + u" (" +
                                           Utf8ToUtf16(kDocumentEntry) + u")"};
        return ExtractResult::Failed;
    }
    std::string folder = destination;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += "word";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        lastError = SystemErrorFromErrno(errno, folder);
        return ExtractResult::Failed;
    }
    // Nothing past the largest part that can be scanned is needed to refuse the document.
    return archive.Extract(kDocumentEntry, folder + "/document.xml", lngMaxDocumentSize + 1,
                           lastError);
}

int64_t DocxReader::PrepareDocx(const std::string& path, const std::string& prefix,
                                bool askOnChecksum, bool askWhenBig, const std::string& extension) {
    strDocxTempFolder = CreateTempFolder(prefix, true);
    strDocumentXmlPath.clear();
    if (strDocxTempFolder.empty()) return kDocxNoTempFolder;
    if (extension == "docx") blnDocxInput = true;
    strDocumentXmlPath = strDocxTempFolder + kDocumentEntry;

    ExtractResult extracted = ExtractDocumentXml(path, strDocxTempFolder);
    if (extracted == ExtractResult::Failed) {
        DeleteTempFolder();
        return kDocxUnreadable;
    }
    if (extracted == ExtractResult::ChecksumFailed) {
        if (!askOnChecksum) return kDocxChecksumFailed;
        if (!ScanDespiteChecksum(path)) return kDocxChecksumDeclined;
    }
    lngDocumentXmlLength = FileLength(strDocumentXmlPath);
    if (lngDocumentXmlLength < 0) {
        lastError = MakeSystemError(kErrFileNotFound);
        DeleteTempFolder();
        return kDocxUnreadable;
    }
    const int64_t checked = CheckDocumentSize(path, lngDocumentXmlLength, askWhenBig);
    if (checked < 0) DeleteTempFolder();
    return checked;
}

int64_t DocxReader::Prepare(const std::string& path) {
    return PrepareDocx(path, "ZQF", /*askOnChecksum=*/true, /*askWhenBig=*/true,
                       LowerCaseExtensionOf(path));
}

DocumentReading DocxReader::WriteText(const std::string& path, DocumentText& text,
                                      std::u16string& error) {
    std::u16string buffer;
    int64_t size = lngDocumentXmlLength;
    error = ReadDocxText(/*showErrors=*/true, buffer, size, /*keepRuns=*/true,
                         /*keepFolder=*/true, /*showProgress=*/false);
    if (!error.empty()) return DocumentReading::Failed;
    if (run.StopRequested()) return DocumentReading::Stopped;
    // One line per sentence: a line ends after a run that ends with a full stop.
    text.path = DocxTextFilePath(path, strDocxTempFolder);
    text.utf8 = false;
    text.markupExtension.clear();
    text.lettersOutsideAnsi = lngLettersOutsideAnsi;
    error =
        WriteLinesToFile(text.path, DocxTextRuns, 0, static_cast<int64_t>(DocxTextRuns.size()) - 1,
                         /*noLineBreaks=*/false, /*breakAfterSentences=*/true);
    DocxTextRuns.assign(1, std::u16string());
    return error.empty() ? DocumentReading::Written : DocumentReading::Failed;
}

std::u16string DocxReader::ReadDocxText(bool showErrors, std::u16string& text, int64_t& size,
                                        bool keepRuns, bool keepFolder, bool showProgress) {
    std::string bytes;
    SystemError error;
    if (!ReadWholeFileBytes(strDocumentXmlPath, bytes, error)) return error.description;
    text = DecodeAnsi(bytes);
    std::string().swap(bytes);
    DeleteDocxExtraction(showErrors, keepFolder);
    int64_t n = DocxXmlToRuns(text, 1, DocxTextRuns, size, showProgress);
    if (run.StopRequested()) {
        DocxTextRuns.assign(1, std::u16string());
        return {};
    }
    if (keepRuns) {
        text.clear();
        return {};
    }
    std::u16string joined;
    for (int64_t i = 0; i < n; ++i) joined += DocxTextRuns[static_cast<size_t>(i)];
    text = std::move(joined);
    DocxTextRuns.assign(1, std::u16string());
    return {};
}

int64_t DocxReader::DocxXmlToRuns(std::u16string_view xml, int64_t position,
                                  std::vector<std::u16string>& runs, int64_t& size,
                                  bool showProgress) {
    runs.assign(1, std::u16string());
    lngLettersOutsideAnsi = 0;
    int64_t n = 0;
    if (showProgress && size <= 1024000) showProgress = false;
    size = 0;
    const size_t length = xml.size();
    const bool drawProgress = length > 1000000 && hooks != nullptr;
    ProgressTracker progress;
    constexpr size_t npos = std::u16string_view::npos;

    ForwardFinder textStart(xml, u"<w:t");
    ForwardFinder textEnd(xml, u"</w:t>");
    // The look-ahead wants the next real text element, not w:tab, w:tbl, w:tc or w:tr.
    ElementFinder nextText(xml, u"<w:t>", u"<w:t ");
    ElementFinder lineBreak(xml, u"<w:br/>", u"<w:br ");
    ElementFinder tab(xml, u"<w:tab/>", u"<w:tab ");
    ForwardFinder paragraphEnd(xml, u"</w:p>");

    size_t pos = position > 0 ? static_cast<size_t>(position - 1) : 0;
    while (pos < length) {
        size_t s = textStart.Find(pos);
        if (s == npos) break;
        if (run.StopRequested() && StopWalk()) return 0;
        size_t e = textEnd.Find(pos);
        if (e == npos || e < s) break;
        char16_t c = s + 4 < length ? xml[s + 4] : u'\0';
        if (c != u' ' && c != u'>') {
            pos = s + 4;
            continue;
        }
        if (e > s + 4) {
            std::u16string t(xml.substr(s + 4, e - (s + 4)));
            size_t after = e + 6;
            size_t tn = nextText.Find(after);
            if (tn != npos) {
                size_t br = lineBreak.Find(after);
                size_t pe = paragraphEnd.Find(after);
                size_t tb = tab.Find(after);
                // A line break, a paragraph end or a tab before the next run separates words.
                if (br < tn || pe < tn || tb < tn) t.push_back(u' ');
            }
            size_t gt = t.find(u'>');
            if (gt != std::u16string::npos) t.erase(0, gt + 1);
            if (t.find_first_not_of(u' ') == std::u16string::npos) {
                t = u" ";
            } else {
                // After the repair, so that a character a reference gives is not repaired again.
                if (blnRepairRuns) t = FixUtf8Punctuation(RepairUtf8(t, lngLettersOutsideAnsi));
                DecodeXmlReferences(t, blnRepairRuns, lngLettersOutsideAnsi);
            }
            size += static_cast<int64_t>(t.size());
            if (n == 0) {
                runs[0] = t;
            } else {
                runs.push_back(t);
            }
            ++n;
            if (showProgress && hooks != nullptr && n % 20 == 0) {
                if (n % 400 == 0) hooks->ClearOutput();
                hooks->AppendOutputLine(t);
            }
            if (int64_t drawn = 0;
                drawProgress && progress.MovedTo(static_cast<int64_t>(pos + 1),
                                                 static_cast<int64_t>(length), drawn)) {
                hooks->DrawProgress(drawn);
            }
        }
        pos = e + 6;
        run.Yield();
    }
    return n;
}

// Works from the inside out, the part, its "word" folder, then the temporary folder, and gives up
// at the first failure since a folder's content has to go before it. keepFolder spares just the
// outermost folder.
void DocxReader::DeleteDocxExtraction(bool showErrors, bool keepFolder) {
    // Without a folder of its own the paths below would name folders of the working directory.
    if (strDocxTempFolder.empty()) return;
    if (!DeleteFile(strDocumentXmlPath, /*clearHidden=*/true, /*clearReadOnly=*/true,
                    /*clearSystem=*/true)) {
        if (showErrors) {
            messages.Show(u"Error when attempting to delete " + Utf8ToUtf16(strDocumentXmlPath),
                          MsgIcon::Exclamation, MsgButtons::OK, u"Error");
        }
        return;
    }
    std::u16string errorText;
    std::string wordFolder = strDocxTempFolder + "word";
    if (!DeleteFolder(wordFolder, errorText, true)) {
        if (showErrors) {
            messages.Show(
                errorText + u" when attempting to delete folder " + Utf8ToUtf16(wordFolder),
                MsgIcon::Exclamation, MsgButtons::OK, u"Error");
        }
        return;
    }
    if (keepFolder) return;
    if (!DeleteFolder(strDocxTempFolder, errorText, true) && showErrors) {
        messages.Show(
            errorText + u" when attempting to delete folder " + Utf8ToUtf16(strDocxTempFolder),
            MsgIcon::Exclamation, MsgButtons::OK, u"Error");
    }
}

}  // namespace zqf
