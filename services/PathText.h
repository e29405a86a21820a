// A path's bytes as text: a file name on Linux is any bytes but "/" and NUL, so a name need not
// be UTF-8 and may hold control characters. A column title and a notice show such a name so
// that no two names look alike and nothing in a name acts on the terminal.
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// The path decoded as UTF-8, each byte that is not part of a well-formed sequence written as
// \xHH (upper-case hex): two names that differ only in such bytes stay apart, where a decoder's
// replacement character would make them one.
std::u16string PathTitle(std::string_view path);

// The same for a notice on a terminal, with control characters shown as ls's escape quoting
// shows them: \n, \t, \r, \a, \b, \f, \v, other controls (C0, DEL and C1) as octal bytes
// (\033), and a backslash doubled, so that the escapes cannot be forged.
std::u16string PathShown(std::string_view path);

}  // namespace zqf
