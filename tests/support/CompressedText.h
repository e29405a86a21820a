// Test helper: texts compressed as gzip, xz, bzip2 or zstd streams by the libraries the program
// reads them with, for fixtures the tests make themselves. A test that includes it links
// zqf_compression.
#pragma once

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "input/CompressionFormat.h"

namespace zqf {

namespace compressed_text_detail {

// Compresses the pieces next() gives until it gives an empty one, into one stream (one gzip
// member, one zstd frame).
inline std::string CompressPieces(CompressionFormat format,
                                  const std::function<std::string_view()>& next) {
    std::string out;
    char block[1 << 16];
    switch (format) {
        case CompressionFormat::Gzip: {
            z_stream s{};
            if (deflateInit2(&s, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) break;
            for (;;) {
                std::string_view piece = next();
                s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
                s.avail_in = static_cast<uInt>(piece.size());
                const int flush = piece.empty() ? Z_FINISH : Z_NO_FLUSH;
                int result = Z_OK;
                do {
                    s.next_out = reinterpret_cast<Bytef*>(block);
                    s.avail_out = sizeof block;
                    result = deflate(&s, flush);
                    out.append(block, sizeof block - s.avail_out);
                } while (s.avail_out == 0);
                if (result == Z_STREAM_END) break;
            }
            deflateEnd(&s);
            return out;
        }
        case CompressionFormat::Xz: {
            lzma_stream s = LZMA_STREAM_INIT;
            if (lzma_easy_encoder(&s, 6, LZMA_CHECK_CRC64) != LZMA_OK) break;
            for (;;) {
                std::string_view piece = next();
                s.next_in = reinterpret_cast<const uint8_t*>(piece.data());
                s.avail_in = piece.size();
                const lzma_action action = piece.empty() ? LZMA_FINISH : LZMA_RUN;
                lzma_ret result = LZMA_OK;
                do {
                    s.next_out = reinterpret_cast<uint8_t*>(block);
                    s.avail_out = sizeof block;
                    result = lzma_code(&s, action);
                    out.append(block, sizeof block - s.avail_out);
                } while (s.avail_out == 0);
                if (result == LZMA_STREAM_END) break;
            }
            lzma_end(&s);
            return out;
        }
        case CompressionFormat::Bzip2: {
            bz_stream s{};
            if (BZ2_bzCompressInit(&s, 9, 0, 0) != BZ_OK) break;
            int result = BZ_RUN_OK;
            for (;;) {
                std::string_view piece = next();
                s.next_in = const_cast<char*>(piece.data());
                s.avail_in = static_cast<unsigned>(piece.size());
                const int action = piece.empty() ? BZ_FINISH : BZ_RUN;
                do {
                    s.next_out = block;
                    s.avail_out = sizeof block;
                    result = BZ2_bzCompress(&s, action);
                    out.append(block, sizeof block - s.avail_out);
                } while (result >= 0 &&
                         (action == BZ_FINISH ? result != BZ_STREAM_END : s.avail_in > 0));
                if (result < 0 || result == BZ_STREAM_END) break;
            }
            BZ2_bzCompressEnd(&s);
            if (result < 0) break;
            return out;
        }
        case CompressionFormat::Zstd: {
            ZSTD_CCtx* context = ZSTD_createCCtx();
            for (;;) {
                std::string_view piece = next();
                ZSTD_inBuffer input{piece.data(), piece.size(), 0};
                const ZSTD_EndDirective mode = piece.empty() ? ZSTD_e_end : ZSTD_e_continue;
                size_t left = 0;
                do {
                    ZSTD_outBuffer output{block, sizeof block, 0};
                    left = ZSTD_compressStream2(context, &output, &input, mode);
                    out.append(block, output.pos);
                } while (mode == ZSTD_e_end ? left != 0 : input.pos < input.size);
                if (mode == ZSTD_e_end) break;
            }
            ZSTD_freeCCtx(context);
            return out;
        }
        case CompressionFormat::None:
            return std::string(next());
    }
    throw std::runtime_error("the compressor could not be started");
}

}  // namespace compressed_text_detail

// The text as one stream of the format (None: the text itself).
inline std::string Compress(CompressionFormat format, std::string_view text) {
    bool given = false;
    return compressed_text_detail::CompressPieces(format, [&]() -> std::string_view {
        if (given) return {};
        given = true;
        return text;
    });
}

// count bytes of one value as one stream, made a block at a time: 1 GB of spaces in a few
// kilobytes or less takes no gigabyte of memory.
inline std::string CompressRepeated(CompressionFormat format, char byte, int64_t count) {
    const std::string block(size_t{1} << 20, byte);
    int64_t left = count;
    return compressed_text_detail::CompressPieces(format, [&]() -> std::string_view {
        const auto size = static_cast<size_t>(std::min<int64_t>(left, std::ssize(block)));
        left -= static_cast<int64_t>(size);
        return std::string_view(block).substr(0, size);
    });
}

// A decompression bomb: 1 GiB of spaces, as 128 members (streams, frames) of 8 MiB each, the
// way bombs are made small; in bzip2 it takes under 8 KB, in gzip about 1 MB.
inline std::string SpacesBomb(CompressionFormat format) {
    const std::string member = CompressRepeated(format, ' ', int64_t{8} << 20);
    std::string bytes;
    for (int i = 0; i < 128; ++i) bytes += member;
    return bytes;
}

}  // namespace zqf
