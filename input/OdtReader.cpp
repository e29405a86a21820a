// The OpenDocument text reader.
#include "input/OdtReader.h"

#include "input/DocumentTextFile.h"
#include "input/XmlScanner.h"
#include "input/ZipArchive.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/ProgressBar.h"
#include "services/TextFunctions.h"

namespace zqf {
namespace {

// Unpacks content.xml from an OpenDocument text and turns its body into lines of plain text.
// Prepare must come first: it checks the archive, extracts the part and leaves its path in
// contentPath_ for WriteText, which loads it, runs the walker over it and writes the resulting
// lines to a text file. In the walker, characters gather in a run, element boundaries flush the
// run to the current line writer, and the writer decides where lines end. Text of notes and
// annotations goes to separate writers and joins the main lines once the outermost paragraph has
// closed.
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kDrawing = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr std::string_view kSvg = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kMeta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
constexpr std::string_view kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

constexpr const char* kContentEntry = "content.xml";
constexpr std::string_view kTextMimeType = "application/vnd.oasis.opendocument.text";
// The largest text:s a document may ask for; a larger count is damage, not layout.
constexpr size_t kMostSpaces = 1000;

// Lines made of runs as the docx text is written: a line ends after a run that ends, before
// trailing spaces, with a full stop, or where a note ends the line.
class SentenceLines {
  public:
    explicit SentenceLines(std::vector<std::string>& lines) : lines_(lines) {}
    // Only the end of a run is tested, so "One. Two" stays on one line, while "Two. " ends its
    // line and keeps the trailing space. A run of spaces alone has no last character to test and
    // never ends a line.
    void AddRun(std::string_view run) {
        line_.append(run);
        const size_t last = run.find_last_not_of(' ');
        if (last != std::string_view::npos && run[last] == '.') EndLine();
    }
    void EndLine() {
        // Makes a repeated call harmless and keeps empty lines out of the result.
        if (line_.empty()) return;
        lines_.push_back(std::move(line_));
        line_.clear();
    }

  private:
    std::vector<std::string>& lines_;
    std::string line_;
};

// The text under office:body, element by element. A note's body or an annotation opened inside
// a paragraph gathers its own lines, which follow the paragraph that holds it.
class OdtWalker {
  public:
    OdtWalker(std::string_view xml, const std::function<bool(size_t)>& progress)
        : xml_(xml), progress_(progress), main_(walk_.lines) {}

    // Can be called once per walker, because the result is moved out of walk_. When progress stops
    // the walk, the lines finished so far are returned and the text still pending is left out.
    OdtWalk Walk() {
        for (XmlEvent event = xml_.Next(); event != XmlEvent::End; event = xml_.Next()) {
            switch (event) {
                case XmlEvent::StartElement:
                    Start();
                    break;
                case XmlEvent::EndElement:
                    if (!End()) {
                        walk_.stopped = true;
                        return std::move(walk_);
                    }
                    break;
                case XmlEvent::Text:
                    // Text between paragraphs, such as the indentation of the XML, is dropped
                    // here.
                    if (inBody_ && skipDepth_ == 0 && paragraphs_ > 0) AddText(xml_.Text());
                    break;
                case XmlEvent::End:
                    break;
            }
        }
        // What is still open when the XML ends is kept: the run goes to its writer first, then the
        // open notes are closed from the innermost outwards. Setting paragraphs_ to 0 lets
        // FlushSideLines pass its own check, and the last EndLine writes a final line that had no
        // full stop.
        FlushRun();
        while (!sides_.empty()) {
            sides_.back()->writer.EndLine();
            finishedSides_.push_back(std::move(sides_.back()));
            sides_.pop_back();
        }
        paragraphs_ = 0;
        FlushSideLines();
        main_.EndLine();
        return std::move(walk_);
    }

  private:
    // The writer refers to the lines of its own Side, so lines must be declared before it and a
    // Side must stay at one address. That is why the walker keeps each one behind a unique_ptr.
    struct Side {
        size_t depth;  // the element that opened it
        std::vector<std::string> lines;
        SentenceLines writer{lines};
        explicit Side(size_t d) : depth(d) {}
    };

    SentenceLines& Target() { return sides_.empty() ? main_ : sides_.back()->writer; }

    void AddText(const std::string& text) {
        // Each of these characters becomes one space, without collapsing, so no line can hold a
        // line break of its own. Working byte by byte is fine in UTF-8, where these values never
        // occur inside a longer sequence.
        for (char c : text) run_.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
    }
    void FlushRun() {
        if (run_.empty()) return;
        // A run of spaces alone is one space, as in the docx text.
        if (run_.find_first_not_of(' ') == std::string::npos) run_ = " ";
        Target().AddRun(run_);
        run_.clear();
    }

    // Elements whose content is not the document's text: deleted text kept for change
    // tracking, the note's number, a list item's label, index templates, an annotation's author
    // and date, a frame's title and description.
    bool Skipped() const {
        const std::string_view local = xml_.LocalName();
        const std::string_view uri = xml_.NamespaceUri();
        // The namespace counts as much as the name: dc:date in an annotation is left out, while a
        // text:date field in a paragraph keeps its text.
        if (uri == kText) {
            return local == "tracked-changes" || local == "note-citation" || local == "number" ||
                   local.ends_with("-source") || local == "sequence-decls" ||
                   local == "variable-decls" || local == "user-field-decls";
        }
        if (uri == kDublinCore) return local == "creator" || local == "date";
        if (uri == kMeta) return local == "date-string";
        if (uri == kSvg) return local == "title" || local == "desc";
        return uri == kOffice && local == "forms";
    }

    // The empty elements that stand for spaces inside a run.
    bool IsSpaceElement() const {
        const std::string_view local = xml_.LocalName();
        return xml_.NamespaceUri() == kText &&
               (local == "s" || local == "tab" || local == "line-break");
    }

    void Start() {
        if (!inBody_) {
            if (xml_.Is(kOffice, "body")) {
                inBody_ = true;
                // At a start event Depth() already counts the element itself, so this is the value
                // that End compares with to find the end of the body.
                bodyDepth_ = xml_.Depth();
            }
            return;
        }
        if (skipDepth_ > 0) return;
        // Handled before FlushRun so that spaces stay inside the run: "a", an s element with a
        // count of 3 and "b" make the single run "a   b".
        if (IsSpaceElement()) {
            if (xml_.LocalName() != "s") {
                // A tab or a line break separates words, as in the docx text.
                run_.push_back(' ');
                return;
            }
            bool found = false;
            const std::string count = xml_.Attribute(kText, "c", &found);
            size_t n = 1;
            if (found) {
                n = 0;
                for (char c : count) {
                    // The check on n comes before the next digit is added, so n cannot pass 10009
                    // and never overflows. A count of "12" gives 12, "5000" is cut to 1000, and
                    // "0" or "x" gives 1.
                    if (c < '0' || c > '9' || n > kMostSpaces) break;
                    n = n * 10 + static_cast<size_t>(c - '0');
                }
                n = std::min(std::max<size_t>(n, 1), kMostSpaces);
            }
            run_.append(n, ' ');
            return;
        }
        // Any other start tag ends the run, and with it perhaps the line: "Fig. " followed by a
        // span holding "2" ends a line after "Fig. ". It must come before a Side is pushed, or the
        // text ahead of a note would land in the note.
        FlushRun();
        if (Skipped()) {
            skipDepth_ = xml_.Depth();
            return;
        }
        const std::string_view uri = xml_.NamespaceUri();
        const std::string_view local = xml_.LocalName();
        if (uri == kText && (local == "p" || local == "h")) {
            // Counts nesting, since a note or a text box inside a paragraph has paragraphs of its
            // own. A note's paragraph raises the count from 1 to 2 and back to 1, so the outer
            // paragraph is still known to be open.
            ++paragraphs_;
        } else if (paragraphs_ > 0 && ((uri == kText && local == "note-body") ||
                                       (uri == kOffice && local == "annotation"))) {
            // An annotation outside a paragraph gets no Side; its paragraphs are then treated as
            // ordinary ones.
            sides_.push_back(std::make_unique<Side>(xml_.Depth()));
        } else if (uri == kDrawing && local == "frame" && paragraphs_ > 0) {
            // A frame's text boxes hold paragraphs of their own.
            run_.push_back(' ');
        }
    }

    // False when the progress callback ends the walk.
    bool End() {
        if (!inBody_) return true;
        const size_t depth = xml_.Depth() + 1;  // the depth of the element that ended
        if (skipDepth_ > 0) {
            // Elements inside the skipped one end at a greater depth and change nothing; the
            // skipped element's own end resumes the text.
            if (depth <= skipDepth_) skipDepth_ = 0;
            return true;
        }
        // The matching start left the run open, so the end must not flush it either.
        if (IsSpaceElement()) return true;
        if (depth == bodyDepth_) {
            FlushRun();
            inBody_ = false;
            return true;
        }
        const std::string_view uri = xml_.NamespaceUri();
        const std::string_view local = xml_.LocalName();
        if (!sides_.empty() && depth <= sides_.back()->depth) {
            // Must come before the Side is popped, while Target() still leads to it.
            FlushRun();
            // A damaged document may close several at once.
            while (!sides_.empty() && depth <= sides_.back()->depth) {
                sides_.back()->writer.EndLine();
                finishedSides_.push_back(std::move(sides_.back()));
                sides_.pop_back();
            }
            return true;
        }
        if (uri == kText && (local == "p" || local == "h") && paragraphs_ > 0) {
            // A paragraph end separates its last word from the next paragraph's first.
            run_.push_back(' ');
            FlushRun();
            --paragraphs_;
            if (paragraphs_ == 0) FlushSideLines();
            // Reached for nested paragraphs too, not just the outermost. An empty progress
            // function means the walk is never stopped.
            return !progress_ || progress_(xml_.Position());
        }
        FlushRun();
        return true;
    }

    // The notes and annotations of the paragraph that ended, each on lines of its own after it.
    void FlushSideLines() {
        // Waits for the outermost paragraph, so a note never splits the sentence that holds it.
        if (finishedSides_.empty() || paragraphs_ > 0) return;
        SentenceLines& target = Target();
        // Ends the paragraph's line even without a full stop. The EndLine after each side line
        // does the same, so two notes never share a line; where AddRun has already ended the line,
        // it does nothing.
        target.EndLine();
        for (const auto& side : finishedSides_) {
            for (const std::string& line : side->lines) {
                target.AddRun(line);
                target.EndLine();
            }
        }
        finishedSides_.clear();
    }

    XmlScanner xml_;
    // A reference, so the caller's function must outlive the walker.
    const std::function<bool(size_t)>& progress_;
    // Declared before main_, which keeps a reference to its lines.
    OdtWalk walk_;
    SentenceLines main_;
    // Open notes and annotations, innermost last; finishedSides_ holds the closed ones in the
    // order they ended.
    std::vector<std::unique_ptr<Side>> sides_;
    std::vector<std::unique_ptr<Side>> finishedSides_;
    std::string run_;
    bool inBody_ = false;
    size_t bodyDepth_ = 0;
    // Depth of the element being skipped, or 0 when nothing is.
    size_t skipDepth_ = 0;
    int paragraphs_ = 0;
};

// The manifest lists content.xml with encryption data when a password protects the document.
bool ContentIsEncrypted(std::string_view manifest) {
    XmlScanner xml(manifest);
    bool inContentEntry = false;
    size_t entryDepth = 0;
    for (XmlEvent event = xml.Next(); event != XmlEvent::End; event = xml.Next()) {
        if (event == XmlEvent::StartElement) {
            if (xml.Is(kManifest, "file-entry")) {
                inContentEntry = xml.Attribute(kManifest, "full-path") == kContentEntry;
                entryDepth = xml.Depth();
            } else if (inContentEntry && xml.Is(kManifest, "encryption-data")) {
                return true;
            }
        } else if (event == XmlEvent::EndElement && xml.Depth() < entryDepth) {
            inContentEntry = false;
        }
    }
    return false;
}

}  // namespace

OdtWalk OdtContentToLines(std::string_view xml, const std::function<bool(size_t)>& progress) {
    return OdtWalker(xml, progress).Walk();
}

OdtReader::OdtReader(MessageBoxService& messageBoxes, RunControl& runControl,
                     DocumentReaderHooks* readerHooks)
    : DocumentReader(messageBoxes, runControl, readerHooks) {}

int64_t OdtReader::Prepare(const std::string& path) {
    lastError = {};
    refusal.clear();
    if (!CreateFolder()) return kDocxNoTempFolder;
    ZipArchive archive;
    SystemError error;
    if (!archive.Open(path, error)) return Unreadable(error);
    std::string small;
    // A mimetype entry that is absent or cannot be read does not refuse the file; the test for
    // content.xml then decides.
    if (archive.Has("mimetype") &&
        archive.Read("mimetype", small, 200, error) == ExtractResult::Extracted) {
        const std::string_view type = TrimSpaces(std::string_view(small));
        // Compared by prefix, so "application/vnd.oasis.opendocument.text-template" is accepted
        // too, while a spreadsheet's type is refused.
        if (type.starts_with("application/vnd.oasis.opendocument.") &&
            !type.starts_with(kTextMimeType)) {
            return Refuse(
                u"This zip archive is not an OpenDocument text but another "
                u"OpenDocument file (" +
                Utf8ToUtf16(type) + u").");
        }
    }
    if (!archive.Has(kContentEntry)) return Refuse(kOdtNotOpenDocumentText);
    if (archive.Has("META-INF/manifest.xml") &&
        archive.Read("META-INF/manifest.xml", small, 1 << 20, error) == ExtractResult::Extracted &&
        ContentIsEncrypted(small)) {
        return Refuse(kOdtEncrypted);
    }
    contentPath_ = strTempFolder + kContentEntry;
    const ExtractResult extracted =
        archive.Extract(kContentEntry, contentPath_, lngMaxDocumentSize + 1, error);
    if (extracted == ExtractResult::Failed) return Unreadable(error);
    // With a wrong checksum the extracted part is still used if ScanDespiteChecksum agrees.
    if (extracted == ExtractResult::ChecksumFailed && !ScanDespiteChecksum(path)) {
        return kDocxChecksumDeclined;
    }
    const int64_t checked = CheckDocumentSize(path, FileLength(contentPath_), true);
    // A negative value is a refusal code rather than a length, so WriteText will have no use for
    // the extracted part.
    if (checked < 0) DeleteTempFolder();
    return checked;
}

DocumentReading OdtReader::WriteText(const std::string& path, DocumentText& text,
                                     std::u16string& error) {
    std::string xml;
    SystemError readError;
    if (!ReadWholeFileBytes(contentPath_, xml, readError)) {
        error = readError.description;
        return DocumentReading::Failed;
    }
    // The text is in memory from here on, so another call needs a new Prepare.
    DeleteFile(contentPath_, true, true, true);

    ProgressTracker tracker;
    // Progress is drawn only for XML above 1,000,000 bytes. The null test on hooks is part of this
    // flag, which guards the call in the lambda.
    const bool drawProgress = xml.size() > 1000000 && hooks != nullptr;
    const auto progress = [&](size_t position) {
        run.Yield();
        if (run.StopRequested() && StopWalk()) return false;
        if (int64_t drawn = 0;
            drawProgress && tracker.MovedTo(static_cast<int64_t>(position),
                                            static_cast<int64_t>(xml.size()), drawn)) {
            hooks->DrawProgress(drawn);
        }
        return true;
    };
    OdtWalk walk = OdtContentToLines(xml, progress);
    // Frees the XML before the output is written. This has to wait until the walk is over, because
    // the scanner and the progress lambda both use xml; the lines are strings of their own.
    std::string().swap(xml);
    // A stop still requested after the last paragraph counts as well, before a text file is
    // created.
    if (walk.stopped || run.StopRequested()) return DocumentReading::Stopped;

    text.path = DocumentTextPath(path, strTempFolder);
    text.utf8 = true;
    text.markupExtension.clear();
    DocumentTextFile file;
    SystemError writeError;
    if (!file.Create(text.path, writeError)) {
        error = writeError.description;
        return DocumentReading::Failed;
    }
    for (const std::string& line : walk.lines) file.WriteLine(line);
    // The result is Written only once closing has succeeded too.
    if (!file.Close(writeError)) {
        error = writeError.description;
        return DocumentReading::Failed;
    }
    return DocumentReading::Written;
}

}  // namespace zqf
