// What ends a sequence of words in the text between two words, for the count of word sequences:
// a sentence end, a number, an empty line, a block of markup. (A word the rules drop ends one
// too; the tokenizer tells that itself.)
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// The character that the tokenizer puts for an empty line inside a text it takes whole (the
// clipboard's) and for a block of markup it blanks out: the paragraph separator, which never
// stands inside a word.
inline constexpr char16_t kSequenceEndMark = u'\u2029';

// True for a character that, standing between two words, parts them: a sentence end (".", "!",
// "?", ";", ":", the ellipsis, and their full-width and ideographic forms, the Arabic question
// mark and comma-less stops of other scripts: "؟", "।", "׃"), a digit (a number that is no
// word under the rules), and kSequenceEndMark.
bool EndsSequence(char16_t c);
// True when a character of text EndsSequence.
bool HoldsSequenceEnd(std::u16string_view text);
// True for a line of spaces and tabs at most: an empty line, which ends a sequence.
bool IsBlankLine(std::u16string_view line);

// True when the markup that starts text (a tag: "<b>", "</span>", "<a href=…>") is an element of
// running text, which the words on either side of it stand next to each other across: a, abbr,
// b, bdi, bdo, big, cite, code, data, del, dfn, em, font, i, ins, kbd, mark, nobr, q, rp, rt,
// ruby, s, samp, small, span, strike, strong, sub, sup, time, tt, u, var, wbr, in any letter
// case and with any namespace prefix. Every other tag (p, div, br, li, td, h1 …), a comment, a
// script, a style or a program block is a block boundary, which ends a sequence.
bool IsRunningTextTag(std::u16string_view text);

// Replaces the line break that ends each empty line of text (one holding spaces and tabs at
// most) with kSequenceEndMark; CR LF, CR and LF each end a line. The text's words stay as they
// were: the mark parts words as the line break did.
void MarkEmptyLines(std::u16string& text);

}  // namespace zqf
