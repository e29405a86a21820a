// The concordance's sink.
#include "listing/ConcordanceSink.h"

namespace zqf {

ConcordanceSink::ConcordanceSink(std::u16string word, Concordance& concordance)
    : word_(std::move(word)), concordance_(concordance) {}

ConcordanceSink::~ConcordanceSink() = default;

std::u16string_view ConcordanceSink::LineAsRead() {
    const WordScanner& scanner = *scanner_;
    // The Unicode word mode has blanked its line already; without comment pairs there is
    // nothing to blank.
    if (scanner.options.chkUnicodeWords || !scanner.blnCommentsPossible) return scanner.strLine;
    // A line that begins outside a comment and holds no character a comment or markup starts
    // with has nothing to blank.
    if (scanner.intWithinCommentAtLineStart == -1) {
        bool markerPossible = false;
        for (char16_t c : scanner.strLine) {
            if (scanner.MayStartCommentMarker(c)) {
                markerPossible = true;
                break;
            }
        }
        if (!markerPossible) return scanner.strLine;
    }
    if (lastLineNumber_ == scanner.lngLineNumber && lastFile_ == file_ &&
        lastLine_ == scanner.strLine) {
        return blanked_;
    }
    if (!blanker_) blanker_ = std::make_unique<WordScanner>(scanner, nothing_, quiet_);
    WordScanner& blanker = *blanker_;
    // The pairs of the file being read, from the state the line began in.
    blanker.intNumCommentMarkers = scanner.intNumCommentMarkers;
    blanker.StartCommentMarkers = scanner.StartCommentMarkers;
    blanker.EndCommentMarkers = scanner.EndCommentMarkers;
    blanker.blnCharacterEntitiesPossible = scanner.blnCharacterEntitiesPossible;
    blanker.strLine = scanner.strLine;
    blanker.intWithinComment = scanner.intWithinCommentAtLineStart;
    blanker.BlankCommentText();
    lastLine_ = scanner.strLine;
    lastLineNumber_ = scanner.lngLineNumber;
    lastFile_ = file_;
    blanked_ = blanker.strLine;
    return blanked_;
}

void ConcordanceSink::AddWordToList(std::u16string_view word) {
    if (word != word_ || scanner_ == nullptr) return;
    const std::u16string_view line = LineAsRead();
    concordance_.Add(file_, scanner_->lngLineNumber, line,
                     static_cast<size_t>(scanner_->lngWordStart),
                     static_cast<size_t>(scanner_->lngWordEnd));
}

std::unique_ptr<SplitWordSink> ConcordanceSink::NewPart() const {
    auto part = std::make_unique<Concordance>(concordance_.NewPart());
    auto sink = std::make_unique<ConcordanceSink>(word_, *part);
    sink->own_ = std::move(part);
    sink->file_ = file_;
    return sink;
}

void ConcordanceSink::Clear() {
    concordance_ = concordance_.NewPart();
    lastLineNumber_ = -1;
}

void ConcordanceSink::AddPart(SplitWordSink& part, int64_t linesBefore) {
    auto& other = static_cast<ConcordanceSink&>(part);
    concordance_.Append(other.concordance_, linesBefore);
}

}  // namespace zqf
