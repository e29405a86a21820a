// What lets the tokenizer step over markup: the comment-marker pairs of each markup mode, the
// decoding of named character entities and the entity tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zqf {

struct CommentMarkerPair {
    std::u16string_view start;
    std::u16string_view end;  // empty: the pair ends with the line
};

// The pairs of "C", "XML", "HTML" or "PHP", by index; empty for any other mode.
std::span<const CommentMarkerPair> CommentMarkersFor(std::u16string_view mode);

// The character references of a web page replaced by what the scan reads for them: every named
// reference of HTML5 ("&eacute;", "&rsquo;") and every numeric one ("&#345;", "&#x159;") that a
// ";" closes. ASCII that no word holds (an escaped "<", ";", a control) reads as a space, and a
// no-break space as a space. By the default rules the quotes and dashes read as the ASCII of a
// repaired UTF-8 line ("'", "\"", "-"), and a character Windows-1252 cannot hold is kept, which
// those rules take for no letter: each such letter (IsLetterOutsideAnsi) is added to
// lettersOutsideAnsi when given. With unicodeWords every other character is itself.
std::u16string DecodeCharacterEntities(std::u16string_view text, bool unicodeWords = false,
                                       int64_t* lettersOutsideAnsi = nullptr);
// 1 when text starts with "&#"; the position of the first ";" when it starts with a named
// entity; otherwise 0.
int64_t CharacterEntityLength(std::u16string_view text);
// Like FindFirstNotOf, but the length of text plus 1 when every character from start on is in
// set; 0 for an empty text, 1 for an empty set.
int64_t FindFirstNotOfOrEnd(std::u16string_view text, int64_t start, std::u16string_view set);

}  // namespace zqf
