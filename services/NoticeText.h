// Notices as one line each, for a program whose notices go to standard error: a reader (or grep)
// takes each line for a notice of its own, so a notice split over lines reads as several.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// The notice's lines joined into one: each line trimmed, a line break a space, a paragraph break
// (an empty line) a sentence's end ("." when the paragraph has no end mark of its own).
std::u16string OneLineNotice(std::u16string_view text);

// A notice about a file as one line "NAME: reason": the path (as text, where the notice has it)
// taken out of the text, with the "File " in front of it or the " when processing" that leads
// to it, and the name in front.
std::u16string FileNotice(std::u16string_view text, std::u16string_view path,
                          std::u16string_view name);

}  // namespace zqf
