// Reads a text file (or a stream) line by line in large blocks, so that memory follows the
// longest line and not the file. CR LF, CR and LF each end a line (a line feed right after a
// carriage return belongs to that line end), whatever system wrote the file. Given what was known
// of the file at the start of a count, it sees the file change while it is read: the checks
// come with the reads of blocks and at the end, never per line. A compressed file's (or
// stream's) text is read as it is decompressed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/ByteSource.h"
#include "input/DecompressingReader.h"
#include "services/FileHandle.h"
#include "services/FileIdentity.h"
#include "services/SystemError.h"

namespace zqf {

class LineReader {
  public:
    static constexpr size_t kDefaultBlockSize = size_t{1} << 18;
    // The buffer of a file shorter than a block is its size, but no smaller than this.
    static constexpr int64_t kSmallestBuffer = 1024;

    explicit LineReader(size_t blockSize = kDefaultBlockSize);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens the file for reading; the error is empty (number 0) on success. With expected (what
    // was known of the file when the count began), a file that is not that file any more, that
    // becomes shorter or longer, is written again or whose name comes to name another file
    // ends the reading with FileChangedError (Change() says how).
    // With a compression format the lines are those of the text the file's content
    // decompresses to (within the limits), and the offsets below count that text's bytes; the
    // checks of the file's change count the file's own.
    SystemError Open(const std::string& path, const FileIdentity& expected = {},
                     CompressionFormat compression = CompressionFormat::None,
                     DecompressionLimits limits = {});
    // Opens the file to read only the bytes from offset begin up to (not including) end, as if
    // they were the whole file.
    SystemError OpenRange(const std::string& path, int64_t begin, int64_t end);
    // The same range of a file open already (not owned; read with pread, so that the readers of
    // a split scan share one descriptor and never open the name again). A range that ends early
    // is a file that became shorter; at the range's end the file's size and modification time
    // are compared with expected (the name is the caller's to compare, once, at the end).
    SystemError OpenRange(const FileHandle& file, const std::string& path, int64_t begin,
                          int64_t end, const FileIdentity& expected = {});
    // Reads a stream from where it stands to its end (it cannot rewind); with a compression
    // format, the text it decompresses to. length: what the stream is known to hold, when it
    // is, so that a short one gets a buffer of its size.
    void Open(ByteSource& source, int64_t length = -1,
              CompressionFormat compression = CompressionFormat::None,
              DecompressionLimits limits = {});
    void Close();
    bool IsOpen() const { return file_.IsOpen() || shared_ != nullptr || source_ != nullptr; }

    // The next line, without its line end, as bytes. The view stays valid until the next call.
    // False at the end of the file, or when reading failed (Error() then says why). When a
    // compressed text fails, its bytes since the last line end come first, as a last line: they
    // are text, as a decompressor writes it before its error.
    bool ReadLine(std::string_view& line);
    // True when no line is left (a file that ends with a line end has no empty last line).
    bool AtEnd();
    const SystemError& Error() const { return error_; }
    // How the file changed, when that ended the reading.
    FileChange Change() const { return change_; }
    // What ended a compressed text early (Error() is then DecompressionSystemError's).
    const DecompressionFailure& Decompression() const;
    // Bytes of text taken so far (a compressed file's: decompressed).
    size_t BytesRead() const { return bytesRead_; }
    // Bytes taken from the file or stream so far: BytesRead(), or a compressed one's compressed
    // bytes (what progress is measured in).
    int64_t FileBytesRead() const;
    // The furthest offset read to (the text's length once it is read to its end), whatever
    // was read again after a Rewind.
    int64_t FurthestOffset() const { return std::max(furthest_, position_); }
    // The lines read so far (of the range, for a reader of a range): the number of the line
    // ReadLine gave last, 1 for the first.
    int64_t LinesRead() const { return linesRead_; }
    // The file offset where the next line starts (the end of the range or file when none is
    // left); -1 after a read error.
    int64_t NextLineOffset();
    // Goes back (or on) to a line start given by NextLineOffset: the next ReadLine reads the line
    // that starts there, which comes after linesBefore lines. The file must be one that can seek;
    // a compressed file's text is decompressed again from its start up to there.
    SystemError Rewind(int64_t offset, int64_t linesBefore);

  private:
    // Makes at least one unread byte available; false at the end of the file or on an error.
    bool HaveData();
    void Reset(int64_t begin, int64_t end);
    ssize_t ReadBlock(char* into, size_t count);
    // A block of the file or stream itself, under the decompressor when there is one.
    ssize_t ReadRaw(char* into, size_t count);
    // A new decoder of the content from its start (the file or stream where it stands).
    void StartDecompressing(CompressionFormat compression, DecompressionLimits limits);
    // Where the file's own reading stands: the text's position, or the compressed bytes read.
    int64_t FilePosition() const;
    // The end of the file or range is reached: the file as it is now against what was known.
    bool CheckAtEnd();
    bool Changed(FileChange change);
    // Moves the unread bytes to the front, grows the buffer when a line fills it, reads a block.
    bool Fill();
    // The first line end from scanFrom_ on in the buffer, or null.
    const char* FindLineEnd();

    size_t blockSize_;
    size_t readSize_ = 0;  // what one read takes: a block, or less for a small file
    FileHandle file_;
    const FileHandle* shared_ = nullptr;  // a range of a file open already, read with pread
    ByteSource* source_ = nullptr;        // a stream
    FileIdentity expected_;
    FileChange change_ = FileChange::None;
    std::string path_;
    std::vector<char> buffer_;
    size_t start_ = 0;     // first unread byte
    size_t end_ = 0;       // one past the last byte read
    size_t scanFrom_ = 0;  // where the search for the line end goes on
    bool eof_ = false;
    bool skipLineFeed_ = false;      // the last line ended at a CR that was the last byte read
    size_t nextCarriageReturn_ = 0;  // the next CR in the buffer, or end_
    bool nextCarriageReturnKnown_ = false;
    size_t bytesRead_ = 0;
    int64_t linesRead_ = 0;
    int64_t rangeEnd_ = -1;  // where reading stops; -1 reads to the end of the file
    int64_t position_ = 0;   // file offset of the next byte to read (of the text, if compressed)
    int64_t furthest_ = 0;   // the largest position_ before a Rewind
    std::unique_ptr<DecompressingReader> decompressor_;
    CompressionFormat compression_ = CompressionFormat::None;
    DecompressionLimits limits_;
    int64_t rawPosition_ = 0;  // bytes of a compressed file or stream read
    SystemError error_;
};

}  // namespace zqf
