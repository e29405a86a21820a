// The partial table's bytes, buffered and checked as they go.
#include "listing/PartialTableWriter.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <utility>

#include "listing/PartialTableFormat.h"
#include "services/FileReplacement.h"

namespace zqf {
namespace {

// Builds the table as a byte stream in one growing buffer, which goes to the caller's write
// function in chunks while a running CRC covers what was handed on. Begin must come first, then
// one Word per promised record, then End, because each step relies on the counts and flags that
// Begin stores. Any mismatch or failed write sets one sticky flag: later bytes are still built but
// dropped, and End reports the outcome. The pass function drives this sequence from a word table,
// and the file function directs its chunks into a replacement file.
constexpr size_t kChunkBytes = size_t{1} << 18;

uint32_t Crc32(uint32_t crc, std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Least significant byte first whatever the machine's byte order: 0x01020304 goes out as 04 03 02
// 01.
void AppendFixed32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

}  // namespace

PartialTableWriter::PartialTableWriter(std::function<bool(std::string_view)> write)
    : write_(std::move(write)), crc_(Crc32(0, {})) {
    // Flushing happens after a record is appended, so the buffer can run past a chunk; the slack
    // lets an ordinary record do so without reallocating.
    buffer_.reserve(kChunkBytes + 1024);
}

// Seven bits per byte, lowest first, with the top bit set while more follow. 300 becomes AC 02:
// 300 & 0x7F is 2C, marked as AC, and 300 >> 7 leaves 2.
void PartialTableWriter::Number(uint64_t value) {
    while (value >= 0x80) {
        buffer_.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    buffer_.push_back(static_cast<char>(value));
}

// UTF-8 of the units, a lone surrogate as the three bytes of its unit, so that the units come
// back exactly.
void PartialTableWriter::Text(std::u16string_view text) {
    const size_t lengthAt = buffer_.size();
    // The length goes in front; one byte holds it for any word, and the rare longer text moves.
    buffer_.push_back(0);
    const size_t start = buffer_.size();
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t unit = text[i];
        if (unit < 0x80) {
            buffer_.push_back(static_cast<char>(unit));
            continue;
        }
        // Only a high surrogate directly followed by a low one is joined into four bytes: D83D
        // DE00 gives point 1F600, written F0 9F 98 80. A surrogate on its own falls through to the
        // three-byte branch, so D800 becomes ED A0 80.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            const uint32_t point = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
            buffer_.push_back(static_cast<char>(0xF0 | (point >> 18)));
            buffer_.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            buffer_.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            buffer_.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (unit < 0x800) {
            buffer_.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            buffer_.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            buffer_.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            buffer_.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            buffer_.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    const size_t length = buffer_.size() - start;
    // The limit is on encoded bytes, not UTF-16 units. The text is still completed, but the
    // failure flag keeps it from being written.
    if (length > kPartialMaxTextBytes) failed_ = true;
    if (length < 0x80) {
        buffer_[lengthAt] = static_cast<char>(length);
        return;
    }
    // A length of 128 or more needs several bytes in the form Number uses, so the one reserved
    // byte is replaced and the text shifts right. 200 gives C8 01.
    std::string prefix;
    for (uint64_t value = length; value != 0; value >>= 7) {
        prefix.push_back(static_cast<char>((value & 0x7F) | (value >= 0x80 ? 0x80 : 0)));
    }
    buffer_.replace(lengthAt, 1, prefix);
}

void PartialTableWriter::Flush() {
    if (buffer_.empty()) return;
    // The CRC must take in the buffer before it is cleared, since each value continues from the
    // one before.
    crc_ = Crc32(crc_, buffer_);
    if (!failed_ && !write_(buffer_)) failed_ = true;
    buffer_.clear();
}

// Covers everything handed on plus what is still buffered, and is computed before its own four
// bytes are appended. It leaves crc_ alone, so a check placed in the buffer is itself covered by
// later ones.
void PartialTableWriter::Check() { AppendFixed32(buffer_, Crc32(crc_, buffer_)); }

void PartialTableWriter::Begin(const PartialTableFacts& facts) {
    // Counts per file imply the number of files, because a record writes that number just once and
    // the list of counts has no length of its own.
    fileCounts_ = facts.fileCounts || facts.perFileCounts;
    perFileCounts_ = facts.perFileCounts;
    filesCounted_ = facts.filesCounted;
    wordsLeft_ = facts.numberOfWords;
    // Negative values are ruled out first, so the casts to unsigned further along cannot turn them
    // into huge sizes. The letters list may hold at most one entry for each file counted or
    // skipped.
    if (facts.totalOccurrences < 0 || facts.filesCounted < 0 || facts.filesSkipped < 0 ||
        facts.numberOfWords < 0 || facts.rules.size() > kPartialMaxRules ||
        (perFileCounts_ && facts.fileNames.size() != static_cast<size_t>(facts.filesCounted)) ||
        facts.lettersNotCounted.size() >
            static_cast<uint64_t>(facts.filesCounted) + static_cast<uint64_t>(facts.filesSkipped) ||
        std::any_of(facts.lettersNotCounted.begin(), facts.lettersNotCounted.end(),
                    [](const PartialTableLetters& file) { return file.letters < 1; })) {
        failed_ = true;
    }
    buffer_.append(kPartialTableMagic);
    AppendFixed32(buffer_, kPartialTableVersion);
    Number((fileCounts_ ? kPartialFileCounts : 0) | (perFileCounts_ ? kPartialPerFileCounts : 0) |
           (facts.corpus ? kPartialCorpus : 0) | (facts.incomplete ? kPartialIncomplete : 0));
    Number(facts.rules.size());
    for (const PartialTableRule& rule : facts.rules) {
        Text(rule.name);
        Text(rule.value);
    }
    Number(static_cast<uint64_t>(facts.totalOccurrences));
    Number(static_cast<uint64_t>(facts.filesCounted));
    Number(static_cast<uint64_t>(facts.filesSkipped));
    if (perFileCounts_) {
        for (const std::u16string& name : facts.fileNames) {
            Text(name);
            // Names can be many, so the buffer is emptied along the way instead of holding the
            // whole header.
            if (buffer_.size() >= kChunkBytes) Flush();
        }
    }
    Number(facts.lettersNotCounted.size());
    for (const PartialTableLetters& file : facts.lettersNotCounted) {
        Text(file.name);
        Number(static_cast<uint64_t>(file.letters));
        if (buffer_.size() >= kChunkBytes) Flush();
    }
    Number(static_cast<uint64_t>(facts.numberOfWords));
    Check();
}

void PartialTableWriter::Word(std::u16string_view word, int64_t frequency, int64_t files,
                              std::span<const FileFrequency> perFile) {
    // Only the part that differs from the previous word is stored: "cart" after "car" is 3 and
    // "t". The count is in units, so it may split a surrogate pair; the suffix then starts with a
    // lone low surrogate, which Text keeps exactly.
    const size_t shared = static_cast<size_t>(
        std::mismatch(word.begin(), word.end(), previous_.begin(), previous_.end()).first -
        word.begin());
    // Ascending and distinct: the first unit that differs is greater, or the word before is
    // a prefix of this one.
    const bool inOrder =
        first_ ||
        (shared < word.size() && (shared == previous_.size() || word[shared] > previous_[shared]));
    // A repeated word shares its full length and so counts as out of order. One record more than
    // the header promised fails here, and too few are noticed in End.
    if (!inOrder || word.empty() || frequency < 1 || wordsLeft_-- <= 0) failed_ = true;
    first_ = false;
    Number(shared);
    Text(word.substr(shared));
    // Must follow the suffix, which is measured against the old value.
    previous_.assign(word);
    Number(static_cast<uint64_t>(frequency));
    if (fileCounts_) {
        if (files < 1 || files > filesCounted_) failed_ = true;
        Number(static_cast<uint64_t>(files));
    }
    if (perFileCounts_) {
        if (perFile.size() != static_cast<size_t>(files)) failed_ = true;
        int64_t next = 0;  // the least place the next file may have
        int64_t sum = 0;
        for (const FileFrequency& count : perFile) {
            if (static_cast<int64_t>(count.file) < next ||
                static_cast<int64_t>(count.file) >= filesCounted_ || count.count < 1) {
                failed_ = true;
                break;
            }
            // Places are stored as gaps from the least one allowed, so files 0, 3 and 4 become 0,
            // 2 and 0. A repeated or descending file would make the gap negative, which the test
            // above rejects.
            Number(static_cast<uint64_t>(static_cast<int64_t>(count.file) - next));
            Number(static_cast<uint64_t>(count.count));
            next = static_cast<int64_t>(count.file) + 1;
            sum += count.count;
        }
        // The counts in the files must add up to the word's whole frequency.
        if (sum != frequency) failed_ = true;
    }
    if (buffer_.size() >= kChunkBytes) Flush();
}

bool PartialTableWriter::End() {
    if (wordsLeft_ != 0) failed_ = true;
    // After this the buffer is empty and crc_ covers the whole table, so the check that follows is
    // simply crc_.
    Flush();
    Check();
    // Sent directly and not through Flush, which would add the check's own bytes to the CRC.
    const std::string check = std::exchange(buffer_, {});
    if (!failed_ && !write_(check)) failed_ = true;
    return !failed_;
}

bool WritePartialTablePass(const std::function<bool(std::string_view)>& write,
                           const WordTable& table, const FileFrequencies* files,
                           PartialTableFacts facts) {
    facts.numberOfWords = table.lngNumWords;
    // Refused before anything is written, so in the loop below a null files means that no file
    // counts are wanted.
    if ((facts.fileCounts || facts.perFileCounts) && files == nullptr) return false;
    PartialTableWriter writer(write);
    writer.Begin(facts);
    table.VisitEntries([&](int64_t i, const WordEntryView& entry) {
        // The visitor has no result with which to stop the walk, so after a failure the remaining
        // entries are just passed over.
        if (writer.Failed()) return;
        if (files == nullptr) {
            writer.Word(entry.strWord, entry.lngFrequency);
        } else {
            writer.Word(entry.strWord, entry.lngFrequency, files->FilesContaining(i),
                        files->CountsOf(i));
        }
    });
    return writer.End();
}

SystemError WritePartialTable(const std::string& path, const WordTable& table,
                              const FileFrequencies* files, const PartialTableFacts& facts) {
    FileReplacement replacement(path);
    if (SystemError error = replacement.Begin()) return error;
    SystemError writeError;
    bool written = false;
    try {
        written = WritePartialTablePass(
            [&replacement, &writeError](std::string_view chunk) {
                // The pass returns only a bool, so the system's error is kept here. The writer
                // never calls again after a failed write, so a later success cannot overwrite it.
                writeError = replacement.Write(chunk);
                return !writeError;
            },
            table, files, facts);
    } catch (const std::bad_alloc&) {
        // Running out of memory leaves written false, so it takes the same path as a failed write
        // and the replacement is abandoned.
        writeError = MakeSystemError(kErrOutOfMemory);
    }
    if (!written) {
        replacement.Abandon();
        // With no system error recorded, the facts or records themselves disagreed, which is
        // reported as an invalid format.
        return writeError ? writeError : MakeSystemError(kErrInvalidFileFormat);
    }
    return replacement.Commit();
}

}  // namespace zqf
