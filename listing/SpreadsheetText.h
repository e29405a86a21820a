// Words written into a CSV file so that a spreadsheet opening it keeps them as text.
//
// Spreadsheets read a CSV field as if it had been typed into a cell: "007" becomes the number 7,
// "1-2" or "12:30" a date or a time, "1e5" 100000, "true" a truth value, "#N/A" an error value,
// and a field starting with "=", "+", "-" or "@" a formula, which may even run a command. Such a
// word is written as a formula whose result is the word as text, ="007", with each double quote
// of the word doubled inside the formula's string; the file's own quoting then doubles the
// quotes again ("=""007"""). Excel, LibreOffice Calc and Google Sheets show the cell as 007 and
// keep it as text; a reader that takes the file literally (a script, LibreOffice with formula
// evaluation switched off) sees the field ="007".
#pragma once

#include <string>
#include <string_view>

namespace zqf {

// True when a spreadsheet could take the text for something other than text: it starts with
// "=", "+", "-", "@", "#" (or their full-width forms), a tab or a line break; it holds a decimal
// digit of any script; or it is a truth value's name in English, German, Spanish, Portuguese,
// Italian or French (true, false, wahr, falsch, verdadero, verdadeiro, falso, vero, vrai, faux),
// in any letter case.
bool SpreadsheetWouldConvert(std::u16string_view text);

// The text itself, or the formula ="text" when a spreadsheet would convert it.
std::u16string SpreadsheetSafeText(std::u16string_view text);

}  // namespace zqf
