// Guessing the language of an input file.
#include "settings/CommonWordsLanguage.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "input/CompressionFormat.h"
#include "input/DecompressingReader.h"
#include "input/ReadFirstLines.h"
#include "input/Utf8Repair.h"
#include "recognition/CharacterClasses.h"
#include "recognition/MarkupSkipping.h"
#include "recognition/TextOperations.h"
#include "services/CodePage.h"
#include "services/ProgramFolder.h"

namespace zqf {

namespace {

// Lines read through the code page hold the file's bytes. They are decoded as the count decodes
// a line of a UTF-8 file when the count reads the file as UTF-8, or when they declare it.
std::u16string DecodeLikeTheCount(std::u16string_view text, bool utf8) {
    if (!utf8 && text.find(u"utf-8") == std::u16string_view::npos) return std::u16string(text);
    std::u16string decoded;
    // Goes line by line, so each line is repaired on its own. The CR LF pairs are put back between
    // the lines, and the last piece gets none.
    for (size_t start = 0;;) {
        const size_t end = text.find(u"\r\n", start);
        // On the last line end is npos; the length end - start is then larger than what is left,
        // and substr cuts it to the rest.
        decoded += FixUtf8Punctuation(RepairUtf8(text.substr(start, end - start)));
        if (end == std::u16string_view::npos) break;
        decoded += u"\r\n";
        start = end + 2;
    }
    return decoded;
}

// The two characters at position at, when a double quote follows them.
std::u16string QuotedCodeAt(std::u16string_view text, size_t at) {
    // The closing quote must come right after two characters: de" gives "de", while en-us" gives
    // nothing. The bounds check comes first, so a text that ends early gives nothing too.
    if (at + 2 < text.size() && text[at + 2] == u'"') return std::u16string(text.substr(at, 2));
    return {};
}

// The least share of a text's words that a language's list must hold for the guess to name
// that language: on a paragraph the right list holds a fifth to a half of the words, the lists
// of the other languages seldom more than an eighth, and of other languages (Danish, Dutch) less.
constexpr double kLeastShare = 0.10;

// The words of text as the default rules see letters, lower-cased, of three letters or more
// (no shorter word is in a list), each handed to take.
template <typename Take>
void ForEachWord(std::u16string_view text, Take take) {
    auto isLetter = [](char16_t c) { return IsWordCharacter(std::u16string_view(&c, 1), u""); };
    for (size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isLetter(text[end])) ++end;
        if (end - i >= 3) take(LowerCaseWithAccents(text.substr(i, end - i)));
        i = end;
    }
}

// A shipped list without its "//" and "/* */" comments, as the common-words reader skips them.
std::u16string WithoutComments(std::u16string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i, 2) == u"//") {
            const size_t end = text.find_first_of(u"\r\n", i);
            i = end == std::u16string_view::npos ? text.size() : end;
        } else if (text.substr(i, 2) == u"/*") {
            const size_t end = text.find(u"*/", i + 2);
            i = end == std::u16string_view::npos ? text.size() : end + 2;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

using LanguageLists = std::array<std::unordered_set<std::u16string>, kAllLanguagesIndex>;

// The common words of the six shipped lists, read once from the program folder.
const LanguageLists& ShippedLists() {
    static const LanguageLists lists = [] {
        LanguageLists read;
        for (int i = 0; i < kAllLanguagesIndex; ++i) {
            std::u16string errorText;
            int32_t errorNumber = 0;
            int32_t linesRead = 0;
            const std::u16string text = ReadFirstLines(
                CommonWordsFilePath(i), errorText, errorNumber, linesRead, /*skipEmpty=*/true,
                /*maximum=*/0, /*repair=*/false, /*fix=*/false, /*joinWithSpace=*/false,
                /*joinWithSlash=*/false);
            auto& words = read[static_cast<size_t>(i)];
            ForEachWord(WithoutComments(text),
                        [&](std::u16string word) { words.insert(std::move(word)); });
        }
        return read;
    }();
    return lists;
}

std::string Extension(const std::string& path) {
    // The folder part is cut off first, so a dot in a folder name is not taken for the extension:
    // "/a.b/README" gives an empty one, "/a/Page.HTML" gives "html".
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

std::u16string ReadLines(const std::string& path, int maximum) {
    std::u16string errorText;
    int32_t errorNumber = 0;
    int32_t linesRead = 0;
    return ReadFirstLines(path, errorText, errorNumber, linesRead, /*skipEmpty=*/true, maximum,
                          /*repair=*/false, /*fix=*/false, /*joinWithSpace=*/false,
                          /*joinWithSlash=*/false, /*decompress=*/true);
}

}  // namespace

int LanguageIndexOfCode(std::u16string_view code) {
    if (code.empty()) return -1;
    size_t at = kLanguageCodes.find(code);
    if (at == std::u16string_view::npos) return -1;
    // Codes are taken to start three characters apart, so a match at 6 is index 2. That index also
    // selects from CommonWordsFileNames, so both lists must keep the same order.
    return static_cast<int>(at / 3);
}

int CommonWordsLanguageInUse(bool ignoring, std::u16string_view commonWordsFile,
                             int languageSelected) {
    if (!ignoring) return -1;
    const size_t slash = commonWordsFile.rfind(u'/');
    const std::u16string_view name =
        slash == std::u16string_view::npos ? commonWordsFile : commonWordsFile.substr(slash + 1);
    for (int language = 0; language < kAllLanguagesIndex; ++language) {
        const std::string_view file = CommonWordsFileNames[static_cast<size_t>(language)];
        if (std::equal(name.begin(), name.end(), file.begin(), file.end())) return language;
    }
    if (!commonWordsFile.empty()) return -1;
    return languageSelected >= 0 && languageSelected < kAllLanguagesIndex ? languageSelected : -1;
}

std::string CommonWordsFilePath(int languageIndex) {
    // Covers the -1 of an unknown code, which ends as an empty path.
    if (languageIndex < 0 || languageIndex >= static_cast<int>(CommonWordsFileNames.size())) {
        return {};
    }
    return JoinPath(ProgramFolder(),
                    std::string(CommonWordsFileNames[static_cast<size_t>(languageIndex)]));
}

std::u16string LanguageCodeOfText(std::u16string_view firstTenLines,
                                  std::u16string_view firstFortyLines, bool isHtml, bool utf8) {
    std::u16string head = LowerCaseWithAccents(DecodeLikeTheCount(firstTenLines, utf8));
    std::u16string code;
    size_t quoted = head.find(u"lang=\"");
    if (quoted != std::u16string::npos) code = QuotedCodeAt(head, quoted + 6);
    if (code.empty()) {
        // lang="de" and lang='de' alike: skip the one character after the equals sign.
        size_t any = head.find(u"lang=");
        if (any != std::u16string::npos && any + 6 < head.size()) code = head.substr(any + 6, 2);
    }
    if (code.empty()) {
        size_t content = head.find(u"content=\"");
        if (content != std::u16string::npos) code = QuotedCodeAt(head, content + 9);
    }
    if (!code.empty() && LanguageIndexOfCode(code) >= 0) return code;

    std::u16string text = DecodeLikeTheCount(firstFortyLines, utf8);
    if (isHtml) text = DecodeCharacterEntities(text);
    // A declared language of none of the six (nl, say) stays unless the words name one.
    std::u16string guessed = GuessedLanguageOfWords(text);
    if (!guessed.empty() || !code.empty()) return guessed.empty() ? code : guessed;
    return u"en";
}

std::u16string LanguageCodeOfWords(std::u16string_view text) {
    std::u16string guessed = GuessedLanguageOfWords(text);
    return guessed.empty() ? u"en" : guessed;
}

std::u16string GuessedLanguageOfWords(std::u16string_view text) {
    const LanguageLists& lists = ShippedLists();
    std::array<int64_t, kAllLanguagesIndex> found{};
    int64_t words = 0;
    ForEachWord(text, [&](const std::u16string& word) {
        ++words;
        for (size_t i = 0; i < lists.size(); ++i) {
            if (lists[i].count(word) != 0) ++found[i];
        }
    });
    // The largest share wins; of equal shares the language listed first.
    size_t best = 0;
    for (size_t i = 1; i < found.size(); ++i) {
        if (found[i] > found[best]) best = i;
    }
    if (words == 0 || static_cast<double>(found[best]) < kLeastShare * static_cast<double>(words)) {
        return {};
    }
    return std::u16string(kLanguageCodes.substr(best * 3, 2));
}

namespace {

// The first forty non-empty lines of the bytes, joined by CR LF as ReadFirstLines joins them.
std::u16string FirstLinesOf(std::string_view bytes, int maximum) {
    std::u16string joined;
    int lines = 0;
    for (size_t at = 0; at < bytes.size() && lines < maximum;) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = bytes.size();
        if (end > at) {
            if (lines++ > 0) joined += u"\r\n";
            joined += DecodeAnsi(bytes.substr(at, end - at));
        }
        at = end + 1;
    }
    return joined;
}

// The guess from the first forty lines: the first ten are the start of them (no line holds a
// line break), so one reading gives both.
std::u16string LanguageCodeOfLines(const std::u16string& firstForty, bool isHtml, bool utf8) {
    size_t tenth = std::u16string::npos;
    for (size_t from = 0, breaks = 0; breaks < 10; ++breaks) {
        tenth = firstForty.find(u"\r\n", from);
        if (tenth == std::u16string::npos) break;
        from = tenth + 2;
    }
    const std::u16string_view firstTen = std::u16string_view(firstForty).substr(0, tenth);
    return LanguageCodeOfText(firstTen, firstForty, isHtml, utf8);
}

}  // namespace

std::u16string LanguageCodeOfFile(const std::string& path, bool utf8) {
    // A compressed file's name without its suffix says whether it is a web page.
    const std::string name =
        CompressionOfFile(path) != CompressionFormat::None ? InnerFileName(path) : path;
    return LanguageCodeOfLines(ReadLines(path, 40),
                               Extension(name).find("htm") != std::string::npos, utf8);
}

// Chains the steps: file to code, code to index, index to path. The result is empty when the code
// has no index.
std::string CommonWordsFileForInput(const std::string& inputPath, bool utf8) {
    return CommonWordsFilePath(LanguageIndexOfCode(LanguageCodeOfFile(inputPath, utf8)));
}

std::string CommonWordsFileForText(std::string_view firstBytes, bool utf8) {
    // A compressed stream is guessed by the text its first bytes decompress to.
    const CompressionFormat format = CompressionOf(firstBytes);
    const std::string text = format != CompressionFormat::None
                                 ? DecompressStart(format, firstBytes, firstBytes.size()).text
                                 : std::string(firstBytes);
    return CommonWordsFilePath(
        LanguageIndexOfCode(LanguageCodeOfLines(FirstLinesOf(text, 40), /*isHtml=*/false, utf8)));
}

}  // namespace zqf
