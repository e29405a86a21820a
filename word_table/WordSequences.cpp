// The word sequences stage.
#include "word_table/WordSequences.h"

#include <algorithm>

namespace zqf {

WordSequences::WordSequences(int length, WordSink& next)
    : length_(std::clamp(length, kShortestWordSequence, kLongestWordSequence)), next_(next) {}

WordSequences::WordSequences(const WordSequences& settings, WordSink& next)
    : WordSequences(settings.length_, next) {}

void WordSequences::AddWordToList(std::u16string_view word) {
    if (!broken_ && headCount_ < length_ - 1) head_[static_cast<size_t>(headCount_++)].assign(word);
    if (count_ == length_ - 1) {
        sequence_.clear();
        for (int i = 0; i < count_; ++i) {
            sequence_.append(WindowWord(i));
            sequence_.push_back(u' ');
        }
        sequence_.append(word);
        next_.AddWordToList(sequence_);
    }
    Remember(word);
}

void WordSequences::Remember(std::u16string_view word) {
    const int size = length_ - 1;
    if (count_ < size) {
        window_[static_cast<size_t>((first_ + count_) % size)].assign(word);
        ++count_;
        return;
    }
    // The oldest word makes room.
    window_[static_cast<size_t>(first_)].assign(word);
    first_ = (first_ + 1) % size;
}

void WordSequences::Reset() {
    count_ = 0;
    first_ = 0;
    headCount_ = 0;
    broken_ = false;
}

void WordSequences::BreakSequence() {
    count_ = 0;
    first_ = 0;
    broken_ = true;
}

void WordSequences::AddSequencesAcross(const WordSequences& part) {
    // Each of the part's first words ends a sequence that starts before the part, as far as the
    // words before reach; the part counted none of them, having no words before its first. They
    // continue this stage's own first words as well, when it has seen no sequence end yet.
    for (int i = 0; i < part.headCount_; ++i) {
        AddWordToList(part.head_[static_cast<size_t>(i)]);
    }
    // Past a sequence end in the part, or past as many words as a sequence keeps, the part's
    // own last words are the words before whatever comes next.
    if (part.broken_ || part.count_ == length_ - 1) {
        count_ = part.count_;
        for (int i = 0; i < part.count_; ++i) {
            window_[static_cast<size_t>(i)].assign(part.WindowWord(i));
        }
        first_ = 0;
    }
    if (part.broken_) broken_ = true;
}

}  // namespace zqf
