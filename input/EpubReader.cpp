// The EPUB reader.
#include "input/EpubReader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "input/DocumentTextFile.h"
#include "input/SkipHtmlHead.h"
#include "input/XmlScanner.h"
#include "input/ZipArchive.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "services/ProgressBar.h"

namespace zqf {
namespace {

// Turns an EPUB book into one text file in two steps. Prepare follows the archive's container to
// the package and the package's spine to the book's documents, extracts these into numbered
// temporary files and returns their total length or a negative code. WriteText then reads those
// files back in the same order, converts each to UTF-8, cuts out its body and appends it to the
// text file. The two steps share extracted_, so WriteText needs a successful Prepare before it.
// The free functions work only on text in memory.
constexpr std::string_view kPackageMediaType = "application/oebps-package+xml";
constexpr std::string_view kEncryptionNamespace = "http://www.w3.org/2001/04/xmlenc#";
constexpr const char* kContainerEntry = "META-INF/container.xml";
constexpr const char* kEncryptionEntry = "META-INF/encryption.xml";
// The container, the package and the encryption list are small; a larger one is damage.
constexpr int64_t kLargestPackageBytes = 16 << 20;

// The comparison is exact, so a spine entry with another type, such as an image, is left out of
// the text.
bool IsDocumentMediaType(std::string_view type) {
    return type == "application/xhtml+xml" || type == "text/html" ||
           type == "application/x-dtbook+xml";
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes byte by byte: "a%20b" gives 2 * 16 + 0 = 32, hence "a b". A "%" without two hex digits
// after it is copied unchanged, and "+" stays "+".
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            // Stops on the second digit; the loop's own step then moves past it.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The document's bytes as UTF-8: a UTF-8 byte-order mark dropped, UTF-16 (which a book may use,
// with its byte-order mark) converted.
std::string AsUtf8(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) return bytes;
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // Starts behind the two-byte mark. An odd byte at the end forms no unit and is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[little ? i : i + 1]);
        const auto high = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
        // In little-endian text the bytes 41 00 give low 0x41 and high 0x00, the letter "A"; the
        // other mark swaps the two.
        text.push_back(static_cast<char16_t>(high << 8 | low));
    }
    return Utf16ToUtf8(text);
}

// The archive paths the book's encryption list names.
std::set<std::string> EncryptedPaths(std::string_view encryptionXml) {
    std::set<std::string> paths;
    XmlScanner xml(encryptionXml);
    for (XmlEvent event = xml.Next(); event != XmlEvent::End; event = xml.Next()) {
        if (event == XmlEvent::StartElement && xml.Is(kEncryptionNamespace, "CipherReference")) {
            // These references are resolved from the archive's root, into the same form as the
            // spine's paths, because Prepare compares the two as plain strings.
            const std::string resolved = ResolveEpubHref("", xml.Attribute("", "URI"));
            if (!resolved.empty()) paths.insert(resolved);
        }
    }
    return paths;
}

}  // namespace

// Gives the archive path an href leads to, or an empty string when it names no entry. The folder
// must be empty or end in "/", as the two are simply joined: "OEBPS/text/" with
// "../a%20b.xhtml#p2" becomes "OEBPS/a b.xhtml".
std::string ResolveEpubHref(std::string_view folder, std::string_view href) {
    // npos is the largest value, so the minimum picks whichever mark comes first and keeps the
    // whole href when there is neither. The cut comes before decoding, so an escaped "%23" stays
    // part of the name.
    href = href.substr(0, std::min(href.find('#'), href.find('?')));
    if (href.empty() || href.front() == '/' || href.find("://") != std::string_view::npos) {
        return {};
    }
    std::vector<std::string> parts;
    const std::string path = std::string(folder) + PercentDecoded(href);
    size_t start = 0;
    // With "<=" a path ending in "/" yields one last empty part, which is ignored; start then
    // passes the end and the loop stops.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(start, slash - start);
        if (part == "..") {
            // A path climbing above the archive's root is rejected as a whole.
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string resolved;
    for (const std::string& part : parts) {
        if (!resolved.empty()) resolved += '/';
        resolved += part;
    }
    return resolved;
}

// Returns the first usable rootfile with the package media type. Without one, the first usable
// rootfile of whatever type serves, and an empty result means there was none.
std::string EpubPackagePath(std::string_view containerXml) {
    XmlScanner xml(containerXml);
    std::string first;
    for (XmlEvent event = xml.Next(); event != XmlEvent::End; event = xml.Next()) {
        if (event != XmlEvent::StartElement || xml.LocalName() != "rootfile") continue;
        std::string path = ResolveEpubHref("", xml.Attribute("", "full-path"));
        if (path.empty()) continue;
        if (xml.Attribute("", "media-type") == kPackageMediaType) return path;
        if (first.empty()) first = path;
    }
    return first;
}

// Returns the archive paths in spine order, which is the reading order. An idref listed twice
// gives its document twice.
std::vector<std::string> EpubSpineDocuments(std::string_view packageXml,
                                            const std::string& packagePath) {
    const size_t slash = packagePath.find_last_of('/');
    // Keeps the trailing "/" that ResolveEpubHref relies on; a package at the root gives an empty
    // folder.
    const std::string folder = slash == std::string::npos ? "" : packagePath.substr(0, slash + 1);
    struct Item {
        std::string href;
        std::string mediaType;
    };
    std::map<std::string, Item> manifest;
    std::vector<std::string> spine;  // idrefs
    bool inManifest = false;
    bool inSpine = false;
    XmlScanner xml(packageXml);
    // The package's own elements are matched by local name: books are written with the
    // namespace as the default one, with a prefix, and now and then without it.
    for (XmlEvent event = xml.Next(); event != XmlEvent::End; event = xml.Next()) {
        const std::string_view local = xml.LocalName();
        if (event == XmlEvent::StartElement) {
            if (local == "manifest") {
                inManifest = true;
            } else if (local == "spine") {
                inSpine = true;
            } else if (inManifest && local == "item") {
                // emplace keeps the first item when an id occurs again.
                manifest.emplace(xml.Attribute("", "id"),
                                 Item{xml.Attribute("", "href"), xml.Attribute("", "media-type")});
            } else if (inSpine && local == "itemref") {
                spine.push_back(xml.Attribute("", "idref"));
            }
        } else if (event == XmlEvent::EndElement) {
            if (local == "manifest") inManifest = false;
            if (local == "spine") inSpine = false;
        }
    }
    // Ids are looked up only after the whole walk, so the manifest may stand before or after the
    // spine. An idref without a manifest item is skipped.
    std::vector<std::string> documents;
    for (const std::string& idref : spine) {
        const auto item = manifest.find(idref);
        if (item == manifest.end() || !IsDocumentMediaType(item->second.mediaType)) continue;
        std::string path = ResolveEpubHref(folder, item->second.href);
        if (!path.empty()) documents.push_back(std::move(path));
    }
    return documents;
}

// The result is a view into xhtml and is valid only as long as that text is.
std::string_view EpubDocumentBody(std::string_view xhtml) {
    const size_t npos = std::string_view::npos;
    size_t body = FindAsciiNoCase(xhtml, "<BODY");
    // Passes over longer names that merely begin with "<body", such as "<bodytext>": the character
    // after the five matched ones must end the name.
    while (body != npos && body + 5 < xhtml.size() && xhtml[body + 5] != '>' &&
           xhtml[body + 5] != ' ' && xhtml[body + 5] != '\t' && xhtml[body + 5] != '\r' &&
           xhtml[body + 5] != '\n' && xhtml[body + 5] != '/') {
        const size_t next = FindAsciiNoCase(xhtml.substr(body + 5), "<BODY");
        // next counts from body + 5, so both are added to get back to a position in xhtml.
        body = next == npos ? npos : body + 5 + next;
    }
    // Without a body element the text starts after the head, or is the whole document when there
    // is no head end tag either.
    if (body == npos) {
        const size_t headEnd = FindAsciiNoCase(xhtml, "</HEAD>");
        return headEnd == npos ? xhtml : xhtml.substr(headEnd + 7);
    }
    const size_t open = xhtml.find('>', body);
    // A body tag that is never closed leaves no text.
    if (open == npos) return {};
    const std::string_view rest = xhtml.substr(open + 1);
    // The last end tag: a "</body>" inside the text (a comment, say) ends nothing early.
    size_t end = npos;
    for (size_t at = FindAsciiNoCase(rest, "</BODY"); at != npos;) {
        end = at;
        const size_t next = FindAsciiNoCase(rest.substr(at + 6), "</BODY");
        at = next == npos ? npos : at + 6 + next;
    }
    return end == npos ? rest : rest.substr(0, end);
}

EpubReader::EpubReader(MessageBoxService& messageBoxes, RunControl& runControl,
                       DocumentReaderHooks* readerHooks)
    : DocumentReader(messageBoxes, runControl, readerHooks) {}

// Returns the total length of the extracted documents or a negative code. What an earlier book
// left in the members is cleared first.
int64_t EpubReader::Prepare(const std::string& path) {
    lastError = {};
    refusal.clear();
    extracted_.clear();
    if (!CreateFolder()) return kDocxNoTempFolder;
    ZipArchive archive;
    SystemError error;
    if (!archive.Open(path, error)) return Unreadable(error);
    if (!archive.Has(kContainerEntry)) return Refuse(kEpubNotEpub);
    std::string xml;
    ExtractResult read = archive.Read(kContainerEntry, xml, kLargestPackageBytes, error);
    // Only Failed ends the reading here; a package or container with a wrong checksum is still
    // parsed.
    if (read == ExtractResult::Failed) return Unreadable(error);
    const std::string packagePath = EpubPackagePath(xml);
    if (packagePath.empty()) return Refuse(kEpubNoPackage);
    read = archive.Read(packagePath, xml, kLargestPackageBytes, error);
    if (read == ExtractResult::Failed) return Unreadable(error);
    const std::vector<std::string> documents = EpubSpineDocuments(xml, packagePath);
    if (documents.empty()) return Refuse(kEpubNoSpine);
    if (archive.Has(kEncryptionEntry) && archive.Read(kEncryptionEntry, xml, kLargestPackageBytes,
                                                      error) == ExtractResult::Extracted) {
        const std::set<std::string> encrypted = EncryptedPaths(xml);
        // One encrypted spine document refuses the whole book. Encrypted entries outside the
        // spine, such as fonts, do not matter.
        if (std::any_of(documents.begin(), documents.end(),
                        [&](const std::string& d) { return encrypted.contains(d); })) {
            return Refuse(kEpubEncrypted);
        }
    }

    int64_t total = 0;
    bool asked = false;
    for (const std::string& document : documents) {
        // The extracted files are numbered: the archive's paths never name a place on disk.
        char name[32];
        std::snprintf(name, sizeof name, "%06zu.xhtml", extracted_.size() + 1);
        const std::string target = strTempFolder + name;
        const ExtractResult result =
            archive.Extract(document, target, lngMaxDocumentSize - total + 1, error);
        if (result == ExtractResult::Failed) return Unreadable(error);
        extracted_.push_back(target);
        // The question is put once per book, however many documents fail their checksum.
        if (result == ExtractResult::ChecksumFailed && !asked) {
            asked = true;
            if (!ScanDespiteChecksum(path)) return kDocxChecksumDeclined;
        }
        total += FileLength(target);
        if (total > lngMaxDocumentSize) break;
    }
    const int64_t checked = CheckDocumentSize(path, total, true);
    // extracted_ still holds the names after this, so WriteText must not follow a negative result.
    if (checked < 0) DeleteTempFolder();
    return checked;
}

// Uses up what Prepare extracted: each part is deleted once read and the list is emptied at the
// end, so every call needs its own Prepare.
DocumentReading EpubReader::WriteText(const std::string& path, DocumentText& text,
                                      std::u16string& error) {
    text.path = DocumentTextPath(path, strTempFolder);
    text.utf8 = true;
    text.markupExtension = u"xhtml";
    DocumentTextFile file;
    SystemError writeError;
    if (!file.Create(text.path, writeError)) {
        error = writeError.description;
        return DocumentReading::Failed;
    }
    ProgressTracker tracker;
    const int64_t count = static_cast<int64_t>(extracted_.size());
    for (int64_t i = 0; i < count; ++i) {
        // Yielding comes first, so that a stop request made meanwhile is seen before the next
        // document is read.
        run.Yield();
        if (run.StopRequested() && StopWalk()) return DocumentReading::Stopped;
        // A single document draws no progress, and several draw only when the tracker reports a
        // move.
        if (int64_t drawn = 0; hooks != nullptr && count > 1 && tracker.MovedTo(i, count, drawn)) {
            hooks->DrawProgress(drawn);
        }
        const std::string& part = extracted_[static_cast<size_t>(i)];
        std::string bytes;
        SystemError readError;
        if (!ReadWholeFileBytes(part, bytes, readError)) {
            error = readError.description;
            return DocumentReading::Failed;
        }
        // The bytes are in memory by now, so the part can go before its text is written.
        DeleteFile(part, true, true, true);
        // Kept in a variable because EpubDocumentBody returns a view into it.
        const std::string document = AsUtf8(std::move(bytes));
        file.WriteText(EpubDocumentBody(document));
    }
    extracted_.clear();
    // Closing can fail too, so the text counts as written only after it succeeds.
    if (!file.Close(writeError)) {
        error = writeError.description;
        return DocumentReading::Failed;
    }
    return DocumentReading::Written;
}

}  // namespace zqf
