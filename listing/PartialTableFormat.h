// The file format of a partial table: what a count found before its ordering (every word with
// its count, and on request the files that hold it), with the totals and the word rules of the
// count, so that the tables of the parts of a collection can be added up exactly and listed
// once as one count of the whole would have listed them. Written by PartialTableWriter, read by
// PartialTableReader.
//
// Version 2, byte by byte (version 1, which a reader still takes, has no letters field). A number
// is an unsigned LEB128 varint (seven bits a byte, low group first, the top bit set on every byte
// but the last; at most ten bytes, and no more than it needs). A table has one way of being
// written: the same words and facts give the same bytes. A text is a number of bytes followed by
// that many bytes: the UTF-16 code units of the text as UTF-8, a pair of surrogates as its code
// point and a lone surrogate as the three bytes of its unit (so that every text of 16-bit units
// comes back unit for unit).
//
//   magic        8 bytes  89 5A 51 46 50 54 0D 0A  ("\x89ZQFPT\r\n": a copy that changed line
//                         ends or lost the high bit is not taken for a partial table)
//   version      4 bytes  little-endian, 2
//   flags        number   1: each word's number of files is kept; 2: and its count in each file
//                         (2 is given with 1); 4: the count was of a corpus (several inputs or
//                         a folder); 8: the count is incomplete (a file could not be read to its
//                         end, or the table could not grow)
//   rules        number n, then n pairs of texts (name, value): the options that decide what a
//                         word is, in a fixed order; two tables add up only when these are equal
//   occurrences  number   every word found, the words the listing drops included
//   files        number   files counted; then the number of files skipped
//   file names   with flag 2: one text for each file counted, in the order of the files
//   letters      number n, then n pairs, in the order of the files: a text (a file that held
//                         letters outside Windows-1252 which the default word rules did not
//                         count as letters, named as the count's notice names it) and a number
//                         (those letters, at least 1)
//   words        number   the number of word records
//   header check 4 bytes  little-endian CRC-32 (as zlib computes it) of every byte before it
//   records      one per word, in ascending order of their UTF-16 code units, no word twice:
//                  shared     number: units of the word the same as the start of the word before
//                             (0 for the first)
//                  rest       text: the word's units after those
//                  frequency  number, at least 1
//                  files      with flag 1: number of files that hold the word (at least 1)
//                  counts     with flag 2: for each of those files, ascending, the file's place
//                             (0-based in the order of the files) less the place of the file
//                             before less one (the first: its place), then the count in that
//                             file; the counts add up to the frequency
//   check        4 bytes  little-endian CRC-32 of every byte of the file before it
// Nothing follows the check. A later version changes the number after the magic; a reader
// refuses a version it does not know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zqf {

inline constexpr std::string_view kPartialTableMagic = "\x89ZQFPT\r\n";
inline constexpr uint32_t kPartialTableVersion = 2;
// The oldest version a reader takes: version 1 has no letters field.
inline constexpr uint32_t kPartialTableOldestVersion = 1;

// The flags' bits.
inline constexpr uint64_t kPartialFileCounts = 1;
inline constexpr uint64_t kPartialPerFileCounts = 2;
inline constexpr uint64_t kPartialCorpus = 4;
inline constexpr uint64_t kPartialIncomplete = 8;
inline constexpr uint64_t kPartialKnownFlags = 15;

// What a reader takes as plausible before it would read further: longer texts, more rules or
// more files in the header are damage, not data (a word is at most 80 units when counted).
inline constexpr size_t kPartialMaxTextBytes = size_t{1} << 20;
inline constexpr uint64_t kPartialMaxRules = 256;

}  // namespace zqf
