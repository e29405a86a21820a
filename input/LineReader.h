// Reads a text file line by line in large blocks, so that memory follows the longest line and
// not the file. CR LF, CR and LF each end a line (a line feed right after a carriage return
// belongs to that line end), whatever system wrote the file. A compressed file's text is read
// as it is decompressed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/DecompressingReader.h"
#include "services/FileHandle.h"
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

    // Opens the file for reading; the error is empty (number 0) on success. With a compression
    // format the lines are those of the text the file's content decompresses to (within the
    // limits), and the offsets below count that text's bytes.
    SystemError Open(const std::string& path,
                     CompressionFormat compression = CompressionFormat::None,
                     DecompressionLimits limits = {});
    // Opens the file to read only the bytes from offset begin up to (not including) end, as if
    // they were the whole file; a split scan gives each part of a file its own reader.
    SystemError OpenRange(const std::string& path, int64_t begin, int64_t end);
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }

    // The next line, without its line end, as bytes. The view stays valid until the next call.
    // False at the end of the file, or when reading failed (Error() then says why); the bytes
    // read before a failure since the last line end come first, as a last line.
    bool ReadLine(std::string_view& line);
    // True when no line is left (a file that ends with a line end has no empty last line).
    bool AtEnd();
    const SystemError& Error() const { return error_; }
    // What ended a compressed file's text early (Error() is then DecompressionSystemError's).
    const DecompressionFailure& Decompression() const;
    // Bytes of text taken so far (a compressed file's: decompressed).
    size_t BytesRead() const { return bytesRead_; }
    // Bytes taken from the file so far: BytesRead(), or a compressed file's compressed bytes.
    int64_t FileBytesRead() const;
    // The furthest offset read to (the text's length once it is read to its end), whatever
    // was read again after a Rewind.
    int64_t FurthestOffset() const { return std::max(furthest_, position_); }
    // The file offset where the next line starts (the end of the range or file when none is
    // left); -1 after a read error.
    int64_t NextLineOffset();
    // Goes back (or on) to a line start given by NextLineOffset: the next ReadLine reads the line
    // that starts there. The file must be one that can seek; a compressed file's text is
    // decompressed again from its start up to there.
    SystemError Rewind(int64_t offset);

  private:
    SystemError OpenFile(const std::string& path, int64_t begin, int64_t end,
                         CompressionFormat compression);
    // Makes at least one unread byte available; false at the end of the file or on an error.
    bool HaveData();
    // Moves the unread bytes to the front, grows the buffer when a line fills it, reads a block.
    bool Fill();
    // The first line end from scanFrom_ on in the buffer, or null.
    const char* FindLineEnd();
    // A new decoder of the file's content from its start.
    void StartDecompressing();

    size_t blockSize_;
    size_t readSize_ = 0;  // what one read takes: a block, or less for a small file
    FileHandle file_;
    std::string path_;
    CompressionFormat compression_ = CompressionFormat::None;
    DecompressionLimits limits_;
    std::unique_ptr<DecompressingReader> decompressor_;
    std::vector<char> buffer_;
    size_t start_ = 0;     // first unread byte
    size_t end_ = 0;       // one past the last byte read
    size_t scanFrom_ = 0;  // where the search for the line end goes on
    bool eof_ = false;
    bool skipLineFeed_ = false;      // the last line ended at a CR that was the last byte read
    size_t nextCarriageReturn_ = 0;  // the next CR in the buffer, or end_
    bool nextCarriageReturnKnown_ = false;
    size_t bytesRead_ = 0;
    int64_t rangeEnd_ = -1;  // where reading stops; -1 reads to the end of the file
    int64_t position_ = 0;   // file offset of the next byte to read
    int64_t furthest_ = 0;   // the largest position_ before a Rewind
    SystemError error_;
};

}  // namespace zqf
