// The end of the word path for a concordance, in the table's place after the filters: each word
// the tokenizer hands on and the filters pass that is the word looked for becomes a place of the
// concordance, with the line it stands in as the tokenizer read it (comments and markup blanked,
// as the Unicode word mode blanks them itself) and the line's number from the reading loop. A split
// reading gives each part a sink of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "listing/Concordance.h"
#include "recognition/SplitWordSink.h"
#include "recognition/WordScanner.h"
#include "services/RunControl.h"

namespace zqf {

class ConcordanceSink final : public SplitWordSink {
  public:
    // The places of word (as the tokenizer hands it on) go to concordance.
    ConcordanceSink(std::u16string word, Concordance& concordance);
    ~ConcordanceSink() override;

    void ReadBy(const WordScanner& scanner) override { scanner_ = &scanner; }
    // A word past the filters, at the end of the word path where the count has its table.
    void AddWordToList(std::u16string_view word) override;
    // Straight from a tokenizer, with no filters in front.
    void GetWords2(std::u16string_view word) override { AddWordToList(word); }
    std::unique_ptr<SplitWordSink> NewPart() const override;
    void AddPart(SplitWordSink& part, int64_t linesBefore) override;
    void BeginFile(size_t file) override { file_ = static_cast<uint32_t>(file); }
    void Clear() override;

    const std::u16string& Word() const { return word_; }
    // Another word before the reading begins.
    void SetWord(std::u16string word) { word_ = std::move(word); }

  private:
    // The line of the word just handed on, with what the tokenizer skipped blanked.
    std::u16string_view LineAsRead();

    std::u16string word_;
    std::unique_ptr<Concordance> own_;  // a part's
    Concordance& concordance_;
    const WordScanner* scanner_ = nullptr;
    uint32_t file_ = 0;
    // The comment rules of the scanner, run over a copy of its line by a scanner that hands on
    // nothing.
    class Nothing : public WordSink {
      public:
        void GetWords2(std::u16string_view /*word*/) override {}
        void AddWordToList(std::u16string_view /*word*/) override {}
    };
    Nothing nothing_;
    RunControl quiet_;
    std::unique_ptr<WordScanner> blanker_;
    // The last line blanked, as it came and as blanked, and where it was.
    std::u16string lastLine_;
    int64_t lastLineNumber_ = -1;
    uint32_t lastFile_ = 0;
    std::u16string blanked_;
};

}  // namespace zqf
