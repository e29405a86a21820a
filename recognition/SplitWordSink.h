// A word sink whose reading can be shared out over threads. A split reading (the parts of a
// large file, the runs of files of a corpus) gives each part a sink of its own, made by NewPart
// on the calling thread, reads the part into it with a scanner of its own, and adds the parts
// back on the calling thread in the order of the text. The word table has its own way of doing
// this (tables added up); a sink that is not a table (a concordance) gives the split readings
// this one. Each part's words come through filters of its own, as the table's do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "recognition/WordSink.h"

namespace zqf {

class WordScanner;

class SplitWordSink : public WordSink {
  public:
    // The scanner whose words come here, whose line and word places the sink may read when a
    // word arrives; it must outlive the reading.
    virtual void ReadBy(const WordScanner& scanner) = 0;
    // An empty sink with this one's settings, for one part.
    virtual std::unique_ptr<SplitWordSink> NewPart() const = 0;
    // The words of part follow this sink's. Its lines were numbered from its own start, which
    // lies after linesBefore lines of its file.
    virtual void AddPart(SplitWordSink& part, int64_t linesBefore) = 0;
    // The words that follow are of the file at this place in a corpus's list of files.
    virtual void BeginFile(size_t file) = 0;
    // Forgets the words of a part that is read again (from another comment state).
    virtual void Clear() = 0;
};

}  // namespace zqf
