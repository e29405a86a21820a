// The files of a count of several inputs (a corpus): the inputs as given, each folder among them
// replaced by the files in it and, in a recursive count, by those of its folders too, in a
// stable order. Entries that are not counted stay in the list at their place with the reason,
// so that every notice of the count comes in the order of the list.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/ByteSource.h"

namespace zqf {

// What the notice of a folder within a folder says of a recursive count; the command line
// names its option instead.
inline constexpr std::u16string_view kFolderWithinFolderAdvice =
    u"a recursive count takes its files";

struct CorpusInput {
    std::string path;
    // What notices and the per-file columns call it; empty: the path.
    std::u16string name;
    bool fromStandardInput = false;  // standard input: a stream, or a copy of a document
    // Standard input read as a stream (path is then "-"); null for a file.
    PeekableSource* stream = nullptr;
};

struct CorpusFile {
    std::string path;  // as given, or the folder's path, "/" and the entry's name
    // What notices and the per-file columns call it when that is not the path (kept apart only
    // then, as a list may hold a great many files).
    std::u16string name;
    bool fromStandardInput = false;
    // Not counted: the whole notice ("dir/.profile: skipped: a hidden file."); empty otherwise.
    std::u16string skipped;
    PeekableSource* stream = nullptr;  // standard input read as a stream
    // Named as an input itself (a file, standard input, or a folder that cannot be read), not
    // found in a folder: a count that leaves it out has failed for it. A file given again is
    // not, as its first place counts it.
    bool named = false;

    // What the per-file columns call it: the name, or the path with its bytes that are not
    // UTF-8 escaped (PathTitle).
    std::u16string Name() const;
    // What notices and the progress line call it: the same with control characters escaped
    // too (PathShown).
    std::u16string ShownName() const;
};

// A folder's entries in ascending order of their names' bytes; a folder among them (with
// recursive) at its place by its name, followed by its own entries. Left out, each with its
// reason: hidden entries (a name that starts with "."), folders within a folder without
// recursive, links to folders within a folder (never followed, so that no tree is walked
// twice or forever), what is not a regular file, a folder that cannot be read, the output file
// (outputFile, when it exists), and a file met before under another name or link. An input
// named on its own is taken whatever its name; a link given as an input is followed. Anything
// else that makes a file uncountable is left to its count.
std::vector<CorpusFile> ListCorpusFiles(const std::vector<CorpusInput>& inputs, bool recursive,
                                        const std::string& outputFile = {});

// Whether the path names a folder (following a link): a folder given as an input makes a count
// a corpus count.
bool IsFolderInput(const std::string& path);

}  // namespace zqf
