// Compressed formats by their signatures, and the names of the texts inside.
#include "input/CompressionFormat.h"

#include <fcntl.h>

#include <array>

#include "services/FileHandle.h"
#include "services/FileSystem.h"

namespace zqf {

CompressionFormat CompressionOf(std::string_view firstBytes) {
    // substr stops at the end of firstBytes, so input shorter than a signature compares unequal
    // instead of being read past its end.
    const auto starts = [&](std::string_view signature) {
        return firstBytes.substr(0, signature.size()) == signature;
    };
    if (starts("\x1F\x8B")) return CompressionFormat::Gzip;
    // The length is given because the signature ends in a zero byte, at which a view made from the
    // bare literal would stop. The literal is split because 7 is a hex digit and would otherwise
    // join the \xFD escape.
    if (starts(std::string_view("\xFD"
                                "7zXZ\0",
                                6)))
        return CompressionFormat::Xz;
    if (starts("\x28\xB5\x2F\xFD")) return CompressionFormat::Zstd;
    // "BZh" and the block size digit, which alone keeps a text that starts with "BZh" a text.
    if (starts("BZh") && firstBytes.size() > 3 && firstBytes[3] >= '1' && firstBytes[3] <= '9') {
        return CompressionFormat::Bzip2;
    }
    return CompressionFormat::None;
}

CompressionFormat CompressionOfFile(const std::string& path) {
    std::array<char, kCompressionSignatureBytes> start{};
    // With O_NONBLOCK, opening a named pipe that has no writer returns at once instead of waiting
    // for one.
    const FileHandle file(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const ssize_t got = file.IsOpen() ? file.ReadFullyAt(start.data(), start.size(), 0) : -1;
    if (got <= 0) return CompressionFormat::None;
    // Only the bytes read are passed on, so the zeros that fill the rest of start for a short file
    // are not taken for content.
    return CompressionOf(std::string_view(start.data(), static_cast<size_t>(got)));
}

namespace {

struct FormatNames {
    CompressionFormat format;
    std::u16string_view name;
    std::u16string_view command;
};
constexpr FormatNames kFormatNames[] = {
    {CompressionFormat::Gzip, u"gzip", u"gunzip"},
    {CompressionFormat::Xz, u"xz", u"unxz"},
    {CompressionFormat::Bzip2, u"bzip2", u"bunzip2"},
    {CompressionFormat::Zstd, u"zstd", u"unzstd"},
};

// Null for None, which has no row in the table; both callers turn that into an empty view.
const FormatNames* NamesOf(CompressionFormat format) {
    for (const FormatNames& names : kFormatNames) {
        if (names.format == format) return &names;
    }
    return nullptr;
}

}  // namespace

std::u16string_view CompressionName(CompressionFormat format) {
    const FormatNames* names = NamesOf(format);
    return names != nullptr ? names->name : std::u16string_view();
}

std::u16string_view DecompressCommand(CompressionFormat format) {
    const FormatNames* names = NamesOf(format);
    return names != nullptr ? names->command : std::u16string_view();
}

std::string InnerFileName(std::string_view path) {
    static constexpr std::array<std::string_view, 4> kSuffixes = {"gz", "xz", "bz2", "zst"};
    const std::string extension = LowerCaseExtensionOf(path);
    for (std::string_view suffix : kSuffixes) {
        // The extra 1 is the dot: "index.html.gz" has 13 characters, and 13 - 2 - 1 leaves the 10
        // of "index.html". Only one suffix goes, so "a.gz.gz" gives "a.gz", and the rest keeps its
        // letter case.
        if (extension == suffix)
            return std::string(path.substr(0, path.size() - suffix.size() - 1));
    }
    return std::string(path);
}

}  // namespace zqf
