// Compressed formats by their signatures, and the names of the texts inside.
#include "input/CompressionFormat.h"

#include <fcntl.h>

#include <array>

#include "services/FileHandle.h"
#include "services/FileSystem.h"

namespace zqf {

CompressionFormat CompressionOf(std::string_view firstBytes) {
    const auto starts = [&](std::string_view signature) {
        return firstBytes.substr(0, signature.size()) == signature;
    };
    if (starts("\x1F\x8B")) return CompressionFormat::Gzip;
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
    const FileHandle file(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const ssize_t got = file.IsOpen() ? file.ReadFullyAt(start.data(), start.size(), 0) : -1;
    if (got <= 0) return CompressionFormat::None;
    return CompressionOf(std::string_view(start.data(), static_cast<size_t>(got)));
}

std::u16string_view CompressionName(CompressionFormat format) {
    switch (format) {
        case CompressionFormat::Gzip:
            return u"gzip";
        case CompressionFormat::Xz:
            return u"xz";
        case CompressionFormat::Bzip2:
            return u"bzip2";
        case CompressionFormat::Zstd:
            return u"zstd";
        case CompressionFormat::None:
            break;
    }
    return {};
}

std::u16string_view DecompressCommand(CompressionFormat format) {
    switch (format) {
        case CompressionFormat::Gzip:
            return u"gunzip";
        case CompressionFormat::Xz:
            return u"unxz";
        case CompressionFormat::Bzip2:
            return u"bunzip2";
        case CompressionFormat::Zstd:
            return u"unzstd";
        case CompressionFormat::None:
            break;
    }
    return {};
}

std::string InnerFileName(std::string_view path) {
    static constexpr std::array<std::string_view, 4> kSuffixes = {"gz", "xz", "bz2", "zst"};
    const std::string extension = LowerCaseExtensionOf(path);
    for (std::string_view suffix : kSuffixes) {
        if (extension == suffix)
            return std::string(path.substr(0, path.size() - suffix.size() - 1));
    }
    return std::string(path);
}

}  // namespace zqf
