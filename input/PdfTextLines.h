// The text handling of the PDF reader, apart from the library that extracts the text: the pages'
// text lines as the reading loop gets them, each line a line, with a word that a hyphen breaks
// at a line end joined again ("infor-" and "mation" read as "information") when the line ends
// with a letter and a hyphen and the next line starts with a lower-case letter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zqf {

class PdfTextLines {
  public:
    // Each finished line goes to sink (UTF-8, without a line end).
    explicit PdfTextLines(std::function<void(std::string_view)> sink);

    // A page's text as the library gives it: UTF-8 lines ended by LF (or CR, or CR LF), form
    // feeds between pages. A line that ends with a hyphen waits for the next one, which may be
    // on the next page.
    void AddPage(std::string_view text);
    // The text is complete: the line held back goes out.
    void Finish();

    // Some character other than white space and control characters was seen.
    bool HasText() const { return hasText_; }
    // The bytes of the lines given to the sink so far, one line end (CR LF) each included.
    int64_t Bytes() const { return bytes_; }

  private:
    void AddLine(std::string_view line);
    void Emit();

    std::function<void(std::string_view)> sink_;
    std::string held_;  // the last line, which a hyphen may join to the next
    bool holding_ = false;
    bool hasText_ = false;
    int64_t bytes_ = 0;
};

// A word of a page as the library finds it, in reading order: its text (UTF-8), its box in
// points (x, y its top left corner), whether a space follows it, and its rotation in quarter
// turns.
struct PdfWord {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool spaceAfter = false;
    int rotation = 0;
};

// The page's words as text lines ended by LF: a word starts a new line when it stands lower or
// higher than the line's last word by more than half their height, or back towards the line's
// start, or turned another way; on a line, words are parted by a space where a space follows
// or a gap stands between them, and joined where neither does (a word in two fonts).
std::string PdfWordsToLines(const std::vector<PdfWord>& words);

// Whether the line ends, before trailing spaces, with a letter and a hyphen (U+002D, U+2010 or
// a soft hyphen U+00AD); hyphenAt then gives the byte where the hyphen starts.
bool EndsWithWordHyphen(std::string_view line, size_t& hyphenAt);
// Whether the line starts, after leading spaces, with a lower-case letter.
bool StartsWithLowerCaseLetter(std::string_view line);

}  // namespace zqf
