// The named character references of HTML5 ("&eacute;", "&rsquo;", "&scaron;"…), looked up by
// name. The table is generated from a published list by scripts/generate-html-entities.
#pragma once

#include <string_view>

namespace zqf {

// The one or two characters the name (without "&" and ";") stands for; empty for a name that
// HTML5 does not define. Names are matched with case ("&Eacute;" is not "&eacute;").
std::u16string_view HtmlEntityValue(std::u16string_view name);

// The longest name of the table, in characters.
inline constexpr size_t kLongestHtmlEntityName = 32;

}  // namespace zqf
