// The compressed formats whose text is read as it is decompressed (gzip, xz, bzip2 and zstd),
// told by the signature at the start of a file's content whatever its name, and the name of
// the text inside: the file name without its compression suffix, which decides the markup.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zqf {

enum class CompressionFormat { None, Gzip, Xz, Bzip2, Zstd };

// Bytes of a file's start that decide its format (the longest signature, xz's).
inline constexpr size_t kCompressionSignatureBytes = 6;

// The format whose signature the bytes start with; None for any other start (also one too
// short to hold a signature).
CompressionFormat CompressionOf(std::string_view firstBytes);

// The format whose signature the file's content starts with; None also when it cannot be read.
CompressionFormat CompressionOfFile(const std::string& path);

// "gzip", "xz", "bzip2", "zstd"; empty for None.
std::u16string_view CompressionName(CompressionFormat format);
// The command of this system that decompresses the format: "gunzip", "unxz", "bunzip2",
// "unzstd"; empty for None.
std::u16string_view DecompressCommand(CompressionFormat format);

// The name of the text inside a compressed file: the path without a ".gz", ".xz", ".bz2" or
// ".zst" suffix (any letter case), so that "index.html.gz" reads as "index.html"; the path
// itself when it has none of them ("notes.txt" holding gzip data is a "notes.txt").
std::string InnerFileName(std::string_view path);

// The file dialog's pattern of the compressed names: "*.gz;*.xz;*.bz2;*.zst".
inline constexpr std::u16string_view kCompressedFilePatterns = u"*.gz;*.xz;*.bz2;*.zst";

}  // namespace zqf
