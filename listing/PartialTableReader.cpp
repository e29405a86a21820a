// The partial table's reader: a buffer refilled from the file, the check kept over the bytes
// read, each record checked against the header and the record before.
#include "listing/PartialTableReader.h"

#include <fcntl.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "listing/PartialTableFormat.h"
#include "services/TextFunctions.h"

namespace zqf {
namespace {

// Reads a partial table from a file or stream in one forward pass, the header's facts first and
// then one word record per call. Open runs ReadHeader, which decodes through Number and Text; Next
// decodes the records the same way, and the bytes come from Available, which alone refills the
// buffer. They share the position, the running checksum and the first error, which stays and ends
// the reading. A caller opens once, then calls Next until it returns false, and looks at the error
// to tell the end from a failure.
constexpr uint64_t kMaxCount = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

// Continues a checksum over more bytes, so a range given in pieces yields the same value as the
// range given whole.
uint32_t Crc32(uint32_t crc, const char* bytes, size_t count) {
    return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes), count));
}

// Builds the value from the last byte to the first, whatever the byte order of the machine: 02 00
// 00 00 gives 2. The cast keeps a byte of 0x80 or more from being sign-extended. Four bytes must
// be there.
uint32_t Fixed32(const char* bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

}  // namespace

// Gives a clause to follow a table's name and a colon, as the merge uses it. Each problem draws on
// its own field: system for Unreadable, version for OtherVersion, detail for Damaged.
std::u16string PartialTableErrorText(const PartialTableError& error) {
    switch (error.problem) {
        case PartialTableProblem::None:
            return {};
        case PartialTableProblem::Unreadable:
            return u"the partial table cannot be read: " + ReasonText(error.system) + u".";
        case PartialTableProblem::NotAPartialTable:
            return u"not a partial table (zqf-count --partial writes them).";
        case PartialTableProblem::OtherVersion:
            return u"a partial table of format version " + DecimalText(error.version) +
                   u", which this zqf-count does not read (it reads versions " +
                   DecimalText(kPartialTableOldestVersion) + u" to " +
                   DecimalText(kPartialTableVersion) + u").";
        case PartialTableProblem::Truncated:
            return u"the partial table is truncated (it ends before its last record and its "
                   u"check).";
        case PartialTableProblem::Damaged:
            return u"the partial table is damaged (" + error.detail + u").";
    }
    return {};
}

// At least 64 bytes hold the longest number (10) and the magic with the version (12); Available
// grows the buffer for longer texts.
PartialTableReader::PartialTableReader(size_t bufferBytes)
    : bufferBytes_(std::max<size_t>(bufferBytes, 64)), crc_(Crc32(0, nullptr, 0)) {}

PartialTableError PartialTableReader::Open(const std::string& path) {
    file_.file = FileHandle(path, O_RDONLY | O_CLOEXEC);
    if (!file_.file.IsOpen()) {
        error_.problem = PartialTableProblem::Unreadable;
        error_.system = SystemErrorFromErrno(file_.file.OpenErrno(), path);
        return error_;
    }
    return Open(file_);
}

// Nothing of an earlier table is cleared here (position, checksum, facts, error), so a reader
// serves one table. The source is kept by address and has to outlive the reading.
PartialTableError PartialTableReader::Open(ByteSource& source) {
    source_ = &source;
    buffer_.resize(bufferBytes_);
    ReadHeader();
    return error_;
}

// Keeps the first problem: after a failed read Available has already set Unreadable, and the
// Truncated that the shortage of bytes then leads to does not replace it. The result is false so
// that callers can return it directly.
bool PartialTableReader::Fail(PartialTableProblem problem, std::u16string detail) {
    if (!error_) {
        error_.problem = problem;
        error_.detail = std::move(detail);
    }
    finished_ = true;
    return false;
}

bool PartialTableReader::Damaged(std::u16string_view what) {
    return Fail(PartialTableProblem::Damaged, std::u16string(what));
}

// Returns the number of unread bytes in the buffer, which is less than count only at the end of
// the data or after a failed read. A refill moves the unread bytes to the front and may
// reallocate, so pointers into the buffer do not survive a call.
size_t PartialTableReader::Available(size_t count) {
    if (end_ - pos_ >= count || atEnd_) return end_ - pos_;
    // The bytes read are added to the check before they leave the buffer.
    crc_ = Crc32(crc_, buffer_.data() + crcFrom_, pos_ - crcFrom_);
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    crcFrom_ = 0;
    if (buffer_.size() < count) buffer_.resize(count);
    while (end_ < count && !atEnd_) {
        // A read may give fewer bytes than asked, hence the loop. The space is never zero, as end_
        // is below count and the buffer holds at least count, so a result of 0 means the end of
        // the data.
        const ssize_t got = source_->Read(buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0) {
            if (!error_) {
                error_.problem = PartialTableProblem::Unreadable;
                error_.system = SystemErrorFromErrno(errno);
            }
            atEnd_ = true;
        } else if (got == 0) {
            atEnd_ = true;
        } else {
            end_ += static_cast<size_t>(got);
        }
    }
    return end_ - pos_;
}

bool PartialTableReader::Number(uint64_t& value) {
    // A number near the end of the file may have fewer than ten bytes left, so a shortage matters
    // only when the number does not finish within them. For example, AC 02 gives 0x2C + (2 << 7) =
    // 300.
    const size_t available = Available(10);
    value = 0;
    for (size_t i = 0; i < std::min<size_t>(available, 10); ++i) {
        const auto byte = static_cast<unsigned char>(buffer_[pos_ + i]);
        const uint64_t bits = byte & 0x7Fu;
        // Nine bytes carry 63 bits, so the tenth can add only one more to a 64-bit value.
        if (i == 9 && bits > 1) return Damaged(u"a number does not read");
        value |= bits << (7 * i);
        if ((byte & 0x80u) == 0) {
            // Each number has one way of being written, the shortest.
            if (byte == 0 && i > 0) return Damaged(u"a number does not read");
            pos_ += i + 1;
            return true;
        }
    }
    if (available < 10) return Fail(PartialTableProblem::Truncated);
    return Damaged(u"a number does not read");
}

// The units of a text written as UTF-8 (lone surrogates as the three bytes of their unit).
bool PartialTableReader::Text(std::u16string& text, bool append) {
    uint64_t length = 0;
    if (!Number(length)) return false;
    // Tested before Available, which would otherwise grow the buffer to whatever length a damaged
    // number states.
    if (length > kPartialMaxTextBytes) return Damaged(u"a text is longer than any it holds");
    const auto count = static_cast<size_t>(length);
    if (Available(count) < count) return Fail(PartialTableProblem::Truncated);
    if (!append) text.clear();
    // Taken after Available, which may have moved the buffer; nothing below refills it, so the
    // pointer holds although pos_ is already past the text.
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.data() + pos_);
    pos_ += count;
    for (size_t i = 0; i < count;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            text.push_back(lead);
            ++i;
            continue;
        }
        size_t more = 0;
        uint32_t point = 0;
        uint32_t least = 0;
        // C0 and C1 could only begin a two-byte form of a value below 0x80, so they are refused as
        // leads; least refuses overlong forms of three and four bytes.
        if (lead >= 0xC2 && lead < 0xE0) {
            more = 1;
            point = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            more = 2;
            point = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            more = 3;
            point = lead & 0x07u;
            least = 0x10000;
        } else {
            return Damaged(u"a text does not read");
        }
        if (i + more >= count) return Damaged(u"a text does not read");
        for (size_t k = 1; k <= more; ++k) {
            if ((bytes[i + k] & 0xC0u) != 0x80) return Damaged(u"a text does not read");
            point = (point << 6) | (bytes[i + k] & 0x3Fu);
        }
        if (point < least || point > 0x10FFFF) return Damaged(u"a text does not read");
        if (point >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose lower ten bits
            // 0x200 give DE00.
            point -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FFu)));
        } else {
            text.push_back(static_cast<char16_t>(point));
        }
        i += more + 1;
    }
    return true;
}

// The four bytes of a check, against the check of every byte before them.
bool PartialTableReader::CheckMatches() {
    if (Available(4) < 4) return Fail(PartialTableProblem::Truncated);
    // If Available has just refilled, crcFrom_ and pos_ are both 0 and crc_ alone is the result.
    const uint32_t computed = Crc32(crc_, buffer_.data() + crcFrom_, pos_ - crcFrom_);
    const uint32_t stored = Fixed32(buffer_.data() + pos_);
    // The stored check is passed over but stays in the range still to be summed, so the header's
    // check is itself covered by the one at the end of the file.
    pos_ += 4;
    return computed == stored;
}

void PartialTableReader::ReadHeader() {
    // A file without the whole magic is no partial table; one that has it but ends within the
    // version is truncated.
    const size_t magic = kPartialTableMagic.size();
    if (Available(magic + 4) < magic ||
        std::string_view(buffer_.data() + pos_, magic) != kPartialTableMagic) {
        Fail(PartialTableProblem::NotAPartialTable);
        return;
    }
    if (end_ - pos_ < magic + 4) {
        Fail(PartialTableProblem::Truncated);
        return;
    }
    const uint32_t version = Fixed32(buffer_.data() + pos_ + magic);
    pos_ += magic + 4;
    if (version < kPartialTableOldestVersion || version > kPartialTableVersion) {
        // Set directly, since Fail takes no version. Nothing after the version is decoded, as its
        // layout depends on it.
        error_.problem = PartialTableProblem::OtherVersion;
        error_.version = version;
        finished_ = true;
        return;
    }
    uint64_t flags = 0;
    uint64_t rules = 0;
    if (!Number(flags) || !Number(rules)) return;
    if ((flags & ~kPartialKnownFlags) != 0 ||
        ((flags & kPartialPerFileCounts) != 0 && (flags & kPartialFileCounts) == 0) ||
        rules > kPartialMaxRules) {
        Damaged(u"its header does not read");
        return;
    }
    // The facts are filled in before the header's checksum is compared, so they hold only when
    // Open returns no error.
    facts_.fileCounts = (flags & kPartialFileCounts) != 0;
    facts_.perFileCounts = (flags & kPartialPerFileCounts) != 0;
    facts_.corpus = (flags & kPartialCorpus) != 0;
    facts_.incomplete = (flags & kPartialIncomplete) != 0;
    facts_.rules.resize(static_cast<size_t>(rules));
    for (PartialTableRule& rule : facts_.rules) {
        if (!Text(rule.name, false) || !Text(rule.value, false)) return;
    }
    uint64_t occurrences = 0;
    uint64_t counted = 0;
    uint64_t skipped = 0;
    if (!Number(occurrences) || !Number(counted) || !Number(skipped)) return;
    // File places are 32-bit.
    if (occurrences > kMaxCount || counted > 0xFFFFFFFFu || skipped > kMaxCount) {
        Damaged(u"its header does not read");
        return;
    }
    facts_.totalOccurrences = static_cast<int64_t>(occurrences);
    facts_.filesCounted = static_cast<int64_t>(counted);
    facts_.filesSkipped = static_cast<int64_t>(skipped);
    if (facts_.perFileCounts) {
        std::u16string name;
        // Names are appended as they are read, so a damaged count runs into the end of the data
        // instead of sizing the list in advance.
        for (uint64_t f = 0; f < counted; ++f) {
            if (!Text(name, false)) return;
            facts_.fileNames.push_back(name);
        }
    }
    if (version >= 2) {
        uint64_t files = 0;
        if (!Number(files)) return;
        // Each file held some, counted or left out on the way.
        if (files > counted + skipped) {
            Damaged(u"its header does not read");
            return;
        }
        PartialTableLetters file;
        for (uint64_t f = 0; f < files; ++f) {
            uint64_t letters = 0;
            if (!Text(file.name, false) || !Number(letters)) return;
            if (letters == 0 || letters > kMaxCount) {
                Damaged(u"its header does not read");
                return;
            }
            file.letters = static_cast<int64_t>(letters);
            facts_.lettersNotCounted.push_back(file);
        }
    }
    uint64_t words = 0;
    if (!Number(words)) return;
    if (words > kMaxCount) {
        Damaged(u"its header does not read");
        return;
    }
    facts_.numberOfWords = static_cast<int64_t>(words);
    wordsLeft_ = facts_.numberOfWords;
    // CheckMatches is also false when the bytes ran out, and then the error is already set.
    if (!CheckMatches() && !error_) Damaged(u"its header's checksum does not match");
}

bool PartialTableReader::Next(PartialTableRecord& record) {
    // Both are tested because a failed open or read sets the error without setting finished_.
    if (finished_ || error_) return false;
    if (wordsLeft_ == 0) {
        finished_ = true;
        if (!CheckMatches()) return error_ ? false : Damaged(u"its checksum does not match");
        if (Available(1) != 0) return Damaged(u"bytes follow its end");
        return false;
    }
    --wordsLeft_;
    uint64_t shared = 0;
    if (!Number(shared)) return false;
    if (shared > word_.size()) return Damaged(u"a record does not read");
    // The word before (empty before the first): only its first shared units stay.
    const size_t previousLength = word_.size();
    // Saved before the resize cuts it off. After "cart", 3 shared units and the rest "ve" give
    // "carve", accepted as v is above t; the rest "s" would give "cars" and be refused.
    const char16_t previousNext =
        shared < previousLength ? word_[static_cast<size_t>(shared)] : char16_t{0};
    word_.resize(static_cast<size_t>(shared));
    if (!Text(word_, true)) return false;
    // Ascending and distinct: the first unit after the shared ones is greater, or the word
    // before ended there.
    if (word_.size() <= shared ||
        (shared < previousLength && word_[static_cast<size_t>(shared)] <= previousNext)) {
        return Damaged(u"its words are out of order");
    }
    uint64_t frequency = 0;
    if (!Number(frequency)) return false;
    if (frequency < 1 || frequency > kMaxCount) return Damaged(u"a record does not read");
    record.word = word_;
    record.frequency = static_cast<int64_t>(frequency);
    record.files = 0;
    record.perFile = {};
    if (!facts_.fileCounts) return true;
    uint64_t files = 0;
    if (!Number(files)) return false;
    if (files < 1 || files > static_cast<uint64_t>(facts_.filesCounted)) {
        return Damaged(u"a record does not read");
    }
    record.files = static_cast<int64_t>(files);
    if (!facts_.perFileCounts) return true;
    perFile_.clear();
    // With 5 files, the gaps 0 and 2 give the places 0 and 3, and next becomes 4. Since next never
    // passes filesCounted, the subtraction below cannot wrap; once they are equal, any further gap
    // is refused.
    uint64_t next = 0;  // the least place the next file may have
    uint64_t sum = 0;
    for (uint64_t f = 0; f < files; ++f) {
        uint64_t gap = 0;
        uint64_t count = 0;
        if (!Number(gap) || !Number(count)) return false;
        if (gap >= static_cast<uint64_t>(facts_.filesCounted) - next || count < 1 ||
            count > kMaxCount - sum) {
            return Damaged(u"a record does not read");
        }
        const uint64_t place = next + gap;
        perFile_.push_back({static_cast<uint32_t>(place), static_cast<int64_t>(count)});
        next = place + 1;
        sum += count;
    }
    if (sum != frequency) return Damaged(u"a record does not read");
    record.perFile = perFile_;
    return true;
}

}  // namespace zqf
