// The six languages whose common words ship with the program, their files, and the guess of an
// input file's language from its first lines (a lang= or content= declaration, else its words).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zqf {

inline constexpr int kAllLanguagesIndex = 6;
// By language index; index 6 is all six languages.
inline constexpr std::array<std::u16string_view, 7> LanguageNames = {
    u"English", u"German", u"Spanish", u"Portuguese", u"Italian", u"French", u"all six languages"};
inline constexpr std::array<std::string_view, 7> CommonWordsFileNames = {
    "cwds_en.txt",
    "cwds_de.txt",
    "cwds_es.txt",
    "cwds_pt.txt",
    "cwds_it.txt",
    "cwds_fr.txt",
    "cwds_en_de_es_pt_it_fr.txt"};
// The chooser's last item.
inline constexpr std::u16string_view kAllSixLanguagesItem = u"All six languages";
inline constexpr std::u16string_view kLanguageCodes = u"en_de_es_pt_it_fr";

// The language index of a code looked up in "en_de_es_pt_it_fr" (a code found at 1-based
// position p has index (p - 1) / 3), or -1 when it does not occur there (or is empty).
int LanguageIndexOfCode(std::u16string_view code);

// The one language (0 to 5) of the common words in use: none (-1) unless ignoring; the language
// of a file named as one of the six languages' files (in any folder), else the chooser's last
// answer languageSelected when that is one language; -1 for all six or a file of one's own.
int CommonWordsLanguageInUse(bool ignoring, std::u16string_view commonWordsFile,
                             int languageSelected);

// The path of a language's common-words file in the program folder.
std::string CommonWordsFilePath(int languageIndex);

// The two-letter language code of a text file, guessed from its first lines: a lang= or content=
// declaration in the first 10, else the shipped list of common words that holds the largest
// share of the words of the first 40 (GuessedLanguageOfWords); "en" when nothing points elsewhere.
// A declared code outside the six languages is returned as it is. utf8: the count reads the file as
// UTF-8 (it looks UTF-8, or the user chose UTF-8), so the lines are decoded as the count decodes
// them; lines that contain "utf-8" are decoded in any case.
// A file whose content is compressed is guessed by the text inside, whose name (without .gz,
// .xz, .bz2 or .zst) says whether it is a web page. (Read as its bytes, it is no text to guess
// from.)
std::u16string LanguageCodeOfFile(const std::string& path, bool utf8 = false);

// The same guess from the texts read: the first 10 and the first 40 non-empty lines, each
// joined by CR LF as read through the ANSI code page; isHtml decodes character entities.
std::u16string LanguageCodeOfText(std::u16string_view firstTenLines,
                                  std::u16string_view firstFortyLines, bool isHtml,
                                  bool utf8 = false);

// The language whose shipped common-words list holds the largest share of the words of text (of
// three letters or more, lower-cased; of equal shares the language listed first); empty when no
// list holds at least one in ten of them.
std::u16string GuessedLanguageOfWords(std::u16string_view text);
// The same, "en" in place of empty.
std::u16string LanguageCodeOfWords(std::u16string_view text);

// The common-words file that suits the input file, or empty when its language is none of the
// six (the current choice then stays).
std::string CommonWordsFileForInput(const std::string& inputPath, bool utf8 = false);
// The same for a text given by its first bytes (a stream's), whose name says nothing.
std::string CommonWordsFileForText(std::string_view firstBytes, bool utf8 = false);

}  // namespace zqf
