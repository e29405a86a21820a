// The program-text store and its file.
//
// A file is read in one go and parsed line by line; the statuses of a bad file carry the number
// of the line at fault, so that whoever edits the file can find it.
#include "services/ProgramText.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "services/CodePage.h"
#include "services/ProgramFolder.h"
#include "services/base/MessageBoxService.h"

namespace zqf {

namespace {

// Loads numbered texts from a file into a store and words the failures. LoadProgramText finds the
// path, LoadProgramTextFile reads the bytes, and ParseProgramText checks and splits them. A
// positive result is a count of texts; zero or less is a status for ProgramTextFailureMessage.
// Until a load succeeds, GetProgramText finds nothing in the shared store unless it was filled
// directly.
constexpr int32_t kCannotOpen = -1;
constexpr int32_t kTooMuchText = -3;
constexpr int32_t kNotRecovered = -4;
constexpr int32_t kFileEmpty = -6;
constexpr int32_t kReadError = -7;
constexpr int32_t kOutOfMemory = -8;
constexpr int32_t kMissingStringBase = -500;
constexpr int32_t kTooLongBase = -1000;
constexpr int32_t kDuplicateBase = -1500;

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 would lie beyond
        // U+10FFFF, so neither is accepted as a lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // Rejects a sequence cut off by the end of the input before the loop reads its following
        // bytes.
        if (bytes.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

// Undoes the escapes of a text: \n a line break (CR LF), \t a tab, \s a space, \\ a backslash.
// Any other backslash stands for itself.
std::u16string Unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        char next = raw[i + 1];
        switch (next) {
            case 'n':
                out += "\r\n";
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += '\\';
                out += next;
                break;
        }
        // Skips the second character of the pair, so an escaped backslash followed by n gives a
        // backslash and an n, not a line break.
        ++i;
    }
    return Utf8ToUtf16(out);
}

std::u16string Decimal(int64_t value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

ProgramTextStore& ProgramTextStore::Instance() {
    static ProgramTextStore store;
    return store;
}

std::u16string ProgramTextStore::Get(int number) const {
    auto it = texts_.find(number);
    // A "~" entry reads as empty here, yet Has and Size still count it, so its number cannot be
    // used twice in a file.
    if (it == texts_.end() || it->second == u"~") return {};
    return it->second;
}

std::u16string GetProgramText(int number) { return ProgramTextStore::Instance().Get(number); }

int32_t ParseProgramText(std::string_view bytes, ProgramTextStore& store) {
    // Tested before the byte order mark is removed: a file holding just the mark is not reported
    // as empty but ends with status 0.
    if (bytes.empty()) return kFileEmpty;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (!IsValidUtf8(bytes)) return kNotRecovered;
    // Texts collect in a local store, so an error at a later line leaves the caller's store
    // untouched.
    ProgramTextStore parsed;
    int lineNumber = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (++lineNumber > kMaxProgramTextLines) return kTooMuchText;
        // Done before the empty test, so blank lines in a CR LF file are skipped as well.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // NUMBER TAB TEXT; a line without a number, a tab or a text has no string to take.
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        // At most nine digits keeps the value within int, so stoi cannot overflow.
        if (digits == 0 || digits > 9 || digits >= line.size() || line[digits] != '\t' ||
            digits + 1 == line.size()) {
            return kMissingStringBase - lineNumber;
        }
        int number = std::stoi(std::string(line.substr(0, digits)));
        std::u16string text = Unescape(line.substr(digits + 1));
        // Measured after unescaping, in UTF-16 units: a \n escape counts as two.
        if (text.size() > kMaxProgramTextLength) return kTooLongBase - lineNumber;
        if (parsed.Has(number)) return kDuplicateBase - lineNumber;
        parsed.Set(number, std::move(text));
    }
    // A file of comments and blank lines gives 0, which callers treat as a failure; the store
    // keeps its old texts.
    if (parsed.Size() == 0) return 0;
    store = std::move(parsed);
    return static_cast<int32_t>(store.Size());
}

int32_t LoadProgramTextFile(const std::string& path, ProgramTextStore& store) {
    try {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) return kCannotOpen;
        std::string bytes;
        char buffer[8192];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
        // fread returns 0 both at the end and on an error, so ferror has to tell them apart before
        // the file is closed.
        bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (failed) return kReadError;
        return ParseProgramText(bytes, store);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}

std::string ProgramTextPath(const std::string& fileName) {
    return JoinPath(ProgramFolder(), fileName);
}

int32_t LoadProgramText(const std::string& fileName) {
    return LoadProgramTextFile(ProgramTextPath(fileName), ProgramTextStore::Instance());
}

std::u16string ProgramTextFailureMessage(int32_t status, const std::string& path) {
    switch (status) {
        case 0:
            return u"No program text was read.";
        case -1:
            return u"Cannot open file containing program text.\r\n" + Utf8ToUtf16(path);
        case -2:
            return u"Particular memory allocation error.";
        case -3:
            return u"Too much program text.";
        case -4:
            return u"Text not recovered.";
        case -6:
            return u"File is empty.";
        case -7:
            return u"Error reading file.";
        case -8:
            return u"General memory allocation error.";
        default:
            break;
    }
    if (status < -1500)
        return u"Duplicate in program text at line " + Decimal(-(status + 1500)) + u".";
    if (status <= -1001) return u"String too long at line " + Decimal(-(status + 1000)) + u".";
    if (status <= -501) return u"Missing string at line " + Decimal(-(status + 500)) + u".";
    return u"Error " + Decimal(status);
}

void ReportProgramTextFailure(MessageBoxService& messages, int32_t status,
                              const std::string& path) {
    messages.Show(ProgramTextFailureMessage(status, path), MsgIcon::Critical, MsgButtons::OK, u"");
}

std::u16string ResolveProgramAddress(std::u16string_view address) {
    if (address.empty() || address.find(u"://") != std::u16string_view::npos) {
        return std::u16string(address);
    }
    return u"file://" + Utf8ToUtf16(JoinPath(ProgramFolder(), Utf16ToUtf8(address)));
}

}  // namespace zqf
