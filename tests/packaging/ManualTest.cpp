// The user manual (data/manual.html): its markup is balanced, every link inside it leads to an
// id, the table of contents names every section, every picture it shows exists, is a PNG and is
// installed beside it (and every picture of data/manual/ is shown); the listings it quotes are
// what zqf-count prints, and it names every option of zqf-count --help. The README's pictures
// exist too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "packaging/support/ShellCommand.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

namespace fs = std::filesystem;

// Ends in a slash, because the tests append a picture's path to it as the manual gives it:
// "manual/x.png" becomes <source>/data/manual/x.png.
const std::string kData = std::string(ZQF_SOURCE_DIR) + "/data/";
// Has to stay below kData: the variables of one source file are initialised in the order of their
// definitions, so above it this would be built from a string that does not exist yet.
const std::string kManual = kData + "manual.html";

// Reads the file anew at each call, so the tests share no state and a test may change its own
// copy.
std::string Manual() { return ReadWholeFile(kManual); }

// Every match of the first group of a pattern, in order.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    // The iterator keeps a pointer to the expression and iterators into the text, so the
    // expression has to be a named variable that lives as long as the loop.
    std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
         it != std::sregex_iterator(); ++it) {
        // Group 0 would be the whole match. A pattern without a group gives an empty string for
        // each match, so a caller that only counts matches still gets the right number.
        found.push_back((*it)[1].str());
    }
    return found;
}

// The text with the manual's character references turned back into characters.
std::string Unescaped(std::string text) {
    // "&amp;" has to come last. Were it first, "&amp;lt;", which stands for the text "&lt;", would
    // become "&lt;" and then wrongly "<".
    const std::pair<std::string, std::string> references[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [reference, character] : references) {
        // The condition moves the position to the next match. The search goes on behind the
        // character put in, so that "&amp;amp;" becomes "&amp;" and is not turned back a second
        // time.
        for (size_t at = 0; (at = text.find(reference, at)) != std::string::npos;) {
            text.replace(at, reference.size(), character);
            at += character.size();
        }
    }
    return text;
}

// The problems of the markup: an element closed that is not the innermost open one, an
// element left open, a reference other than the four the manual uses. Empty when it is
// well-formed.
std::vector<std::string> MarkupProblems(const std::string& html) {
    // Elements that never have a closing tag; they are not put on the stack of open ones. A void
    // element missing here would be reported as left open.
    const std::set<std::string> voidElements = {"meta", "img", "br", "hr", "link"};
    std::vector<std::string> problems;
    // A stack: the innermost open element is at the back, the outermost at the front.
    std::vector<std::string> open;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        // Looked at before tags, since a comment may hold ">" or whole tags, as in "<!-- <b> -->",
        // which must neither end it nor count as open.
        if (html.compare(at, 4, "<!--") == 0) {
            size_t end = html.find("-->", at);
            if (end == std::string::npos) {
                problems.push_back("a comment is not closed");
                break;
            }
            at = end + 3;
            continue;
        }
        size_t end = html.find('>', at);
        if (end == std::string::npos) {
            problems.push_back("a tag is not closed");
            break;
        }
        std::string tag = html.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.starts_with("!DOCTYPE")) continue;
        bool closing = tag.starts_with("/");
        std::smatch name;
        // The name is in lower case and ends at a space or at the end of the tag, so "<B>" and
        // "<br/>" are reported as no tags while "<br>" and "<br />" pass. The match points into
        // tag, which therefore has to be a variable.
        if (!std::regex_search(tag, name, std::regex("^/?([a-z][a-z0-9]*)(\\s|$)"))) {
            problems.push_back("not a tag: <" + tag + ">");
            continue;
        }
        std::string element = name[1].str();
        if (closing) {
            // A wrong closing tag takes nothing off the stack. The element it crossed can still be
            // closed properly later, and the one it meant to close is reported as left open at the
            // end.
            if (open.empty() || open.back() != element) {
                problems.push_back(
                    "</" + element + "> closes " +
                    (open.empty() ? std::string("nothing") : "<" + open.back() + ">"));
            } else {
                open.pop_back();
            }
        } else if (!voidElements.contains(element)) {
            open.push_back(element);
        }
    }
    // Goes from the outermost element to the innermost, the order the expected lists of the test
    // below rely on.
    for (const std::string& element : open) problems.push_back("<" + element + "> is not closed");
    // Takes "&" up to the next ";" when no space or other "&" lies between. Numeric references
    // such as "&#8212;" are reported too.
    for (const std::string& reference : Matches(html, "(&[^ ;]*;)")) {
        if (reference != "&lt;" && reference != "&gt;" && reference != "&quot;" &&
            reference != "&amp;") {
            problems.push_back("the reference " + reference);
        }
    }
    return problems;
}

TEST(ManualTest, MarkupIsBalanced) {
    // Compared with an empty list instead of asked whether it is empty, so that a failure prints
    // each problem.
    EXPECT_EQ(MarkupProblems(Manual()), std::vector<std::string>{});
    // The checker itself sees a crossed and an unclosed element.
    EXPECT_EQ(MarkupProblems("<p><b>x</p></b>"),
              (std::vector<std::string>{"</p> closes <b>", "<p> is not closed"}));
    // Here "</ul>" meets <li> at the back of the stack and removes nothing, so both elements are
    // left at the end: one mistake gives three problems.
    EXPECT_EQ(MarkupProblems("<ul><li>x</ul>"),
              (std::vector<std::string>{"</ul> closes <li>", "<ul> is not closed",
                                        "<li> is not closed"}));
    // <br> is not put on the stack, so "</p>" still finds <p> innermost and only the reference is
    // reported.
    EXPECT_EQ(MarkupProblems("<p>a &nbsp; b<br></p>"),
              std::vector<std::string>{"the reference &nbsp;"});
}

TEST(ManualTest, EveryLinkLeadsToAnIdAndTheContentsNameEverySection) {
    std::string html = Manual();
    // The space before "id" keeps out attributes that merely end in it, such as data-id.
    std::vector<std::string> ids = Matches(html, "\\sid=\"([^\"]*)\"");
    std::set<std::string> idSet(ids.begin(), ids.end());
    // A set keeps equal ids once, so the two sizes differ as soon as one is repeated.
    EXPECT_EQ(idSet.size(), ids.size()) << "an id is given twice";
    // Only targets that begin with "#" are taken; a link that leads out of the manual is not
    // looked at.
    for (const std::string& target : Matches(html, "href=\"#([^\"]*)\"")) {
        EXPECT_TRUE(idSet.contains(target)) << "#" << target;
    }

    size_t tocStart = html.find("<div class=\"toc\">");
    // The contents end at the first "</div>" after their start, so they can hold no inner div. If
    // the start was not found, this search begins at npos and finds nothing either; the assertion
    // then stops the test before the substring is cut.
    size_t tocEnd = html.find("</div>", tocStart);
    ASSERT_NE(tocStart, std::string::npos);
    std::string toc = html.substr(tocStart, tocEnd - tocStart);
    std::vector<std::string> listed = Matches(toc, "href=\"#([^\"]*)\"");
    std::vector<std::string> sections = Matches(html, "<h2 id=\"([^\"]*)\"");
    // The heading with the id "contents" is taken out before the comparison, as the list of
    // contents has no entry for it.
    sections.erase(std::remove(sections.begin(), sections.end(), "contents"), sections.end());
    // Compares the lists element by element, so a section that is missing, listed twice or out of
    // order fails.
    EXPECT_EQ(listed, sections) << "the contents list the sections in their order";
    // The list of sections is gathered by id, so a bare <h2> would be absent from it without
    // notice; it is counted here instead.
    EXPECT_EQ(Matches(html, "<h2(>)").size(), 0u) << "a section without an id";
    // Guards the comparison above: if the patterns matched nothing, two empty lists would be
    // equal.
    EXPECT_GE(sections.size(), 15u);
}

// The pictures the manual shows, as paths relative to it.
std::vector<std::string> Pictures() { return Matches(Manual(), "<img src=\"([^\"]*)\""); }

bool IsPng(const std::string& path) {
    // Compares the eight bytes that begin every PNG file, so a picture of another format with the
    // extension .png fails. Nothing behind them is looked at.
    return ReadWholeFile(path).starts_with(std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(ManualTest, EveryPictureExistsAndEveryPictureIsShown) {
    std::vector<std::string> pictures = Pictures();
    // Without pictures the loop below would check nothing and pass.
    ASSERT_GE(pictures.size(), 6u);
    std::set<std::string> shown;
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(picture.starts_with("manual/")) << picture << " is not in data/manual/";
        EXPECT_TRUE(fs::is_regular_file(kData + picture)) << picture;
        EXPECT_TRUE(IsPng(kData + picture)) << picture;
        // The build tree's copy, which the window of a build opens.
        EXPECT_TRUE(fs::is_regular_file(std::string(ZQF_BINARY_DIR) + "/data/" + picture))
            << picture;
        shown.insert(picture);
    }
    // The lookahead turns down an <img> that has an alt text of at least one character, and
    // "[^>]*" keeps it inside the tag. What is left to match is a picture without alt or with
    // alt="".
    EXPECT_EQ(Matches(Manual(), "<img(?![^>]*\\salt=\"[^\"]+\")([^>]*)>").size(), 0u)
        << "a picture without a description";
    // The opposite direction: from the folder to the manual. Each entry counts, whatever its kind,
    // but folders are not entered. The names get the prefix "manual/" to compare with the paths in
    // shown.
    for (const fs::directory_entry& entry : fs::directory_iterator(kData + "manual")) {
        std::string picture = "manual/" + entry.path().filename().string();
        EXPECT_TRUE(shown.contains(picture)) << picture << " is installed but not shown";
    }
}

TEST(ManualTest, ThePicturesAreInstalledBesideTheManual) {
    TempFolder scratch;
    // Installs below a temporary folder, so the test leaves the system's own folders alone.
    std::string prefix = scratch.File("usr");
    ShellCommandResult install =
        RunShellCommand(std::string(ZQF_CMAKE_COMMAND) + " --install " +
                        ShellQuoted(ZQF_BINARY_DIR) + " --prefix " + ShellQuoted(prefix));
    // Ends the test here, since after a failed installation each comparison below would only
    // repeat the failure.
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    std::string installed = prefix + "/share/zqf/";
    EXPECT_EQ(ReadWholeFile(installed + "manual.html"), Manual());
    for (const std::string& picture : Pictures()) {
        EXPECT_TRUE(fs::is_regular_file(installed + picture)) << picture;
        EXPECT_EQ(ReadWholeFile(installed + picture), ReadWholeFile(kData + picture)) << picture;
    }
}

TEST(ManualTest, TheReadmesPicturesExist) {
    std::string readme = ReadWholeFile(std::string(ZQF_SOURCE_DIR) + "/README.md");
    // Markdown's ![description](path); the group takes all between the round brackets, which
    // therefore has to be a plain path from the root of the sources.
    std::vector<std::string> pictures = Matches(readme, "!\\[[^\\]]*\\]\\(([^)]*)\\)");
    EXPECT_GE(pictures.size(), 2u);
    for (const std::string& picture : pictures) {
        EXPECT_TRUE(fs::is_regular_file(std::string(ZQF_SOURCE_DIR) + "/" + picture)) << picture;
    }
}

// The example text of the manual's section on words, which its table of formats lists.
const char kExampleText[] =
    "The cat and the hat.\n"
    "The well-known cat sat on the mat; the cat's hat.\n"
    "In 2024 the cats met XIV dogs, brrr, and zzz.\n";

TEST(ManualTest, TheListingsItQuotesAreWhatTheProgramPrints) {
    // The program prints plain "<", ">", "&" and quotes, so the manual is unescaped once and the
    // outputs are searched in it as they are. Its own tags stay as they were.
    std::string html = Unescaped(Manual());
    // The size of the array counts the closing null and the last line end, hence 2 less.
    std::string shown(kExampleText, sizeof kExampleText - 2);  // without its last line end
    ASSERT_NE(html.find("<pre>" + shown + "</pre>"), std::string::npos)
        << "the example text changed";
    TempFolder scratch;
    std::string input = scratch.File("a.txt");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program reads it. Binary mode keeps the line ends as they are written.
    std::ofstream(input, std::ios::binary) << kExampleText;
    // The options go to the shell unquoted, so that it splits them into words. The status is
    // checked with EXPECT, because ASSERT returns without a value and cannot be used in a function
    // that gives a string.
    auto count = [&](const std::string& options) {
        ShellCommandResult run = RunShellCommand(ShellQuoted(ZQF_COUNT_EXECUTABLE) + " " + options +
                                                 " " + ShellQuoted(input));
        EXPECT_EQ(run.status, 0) << options << run.err;
        return run.out;
    };
    // Each display format's first three lines (format 9 has one), as the table gives them.
    for (int format = 0; format <= 9; ++format) {
        std::string out = count("--order freq --format " + std::to_string(format));
        std::vector<std::string> lines;
        for (size_t start = 0; start < out.size() && lines.size() < 3;) {
            size_t end = out.find('\n', start);
            // A last line without a line end runs to the end of the output.
            if (end == std::string::npos) end = out.size();
            lines.push_back(out.substr(start, end - start));
            start = end + 1;
        }
        std::string quoted = lines[0];
        for (size_t i = 1; i < lines.size(); ++i) quoted += "\n" + lines[i];
        // Searched without a closing tag, so the manual may go on after these lines.
        EXPECT_NE(html.find("<code>" + quoted), std::string::npos) << "format " << format << ":\n"
                                                                   << quoted;
    }
    // The output file's two layouts, its UTF-8 kinds and the relative columns.
    struct Quote {
        const char* options;
        // How many lines from the first are compared; fewer if the output ends earlier.
        size_t lines;
    };
    // In the row with --delimiter the single quotes are for the shell, which would otherwise end
    // the command at the ";".
    for (const Quote& quote :
         {Quote{"--order freq -o - --top 2", 6}, Quote{"--order freq -o - --commas --top 2", 6},
          Quote{"--order freq -o - --output-format csv --top 2", 3},
          Quote{"--order freq -o - --output-format tsv --top 2", 3},
          Quote{"--order freq -o - --output-format json --top 2", 4},
          Quote{"--order freq -o - --output-format csv --delimiter ';' "
                "--relative --top 1",
                2},
          Quote{"--order freq -o - --output-format tsv --relative --top 3", 4},
          Quote{"--order freq --relative --top 2", 3}}) {
        std::string out = count(quote.options);
        std::string quoted;
        size_t start = 0;
        for (size_t i = 0; i < quote.lines && start < out.size(); ++i) {
            size_t end = out.find('\n', start);
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(start, end - start);
            // A line that ends in CR LF still has its CR after the cut at the LF; it is dropped
            // because the quote is put together with LF alone.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The line end goes before each line but the first, so the quote has none at its end
            // and matches even where a tag follows directly.
            quoted += (i == 0 ? "" : "\n") + line;
            start = end + 1;
        }
        EXPECT_NE(html.find(quoted), std::string::npos) << quote.options << ":\n" << quoted;
    }
}

// The concordance lines it quotes, of the example text in a.txt, counted where the file is.
TEST(ManualTest, TheConcordanceItQuotesIsWhatTheProgramPrints) {
    TempFolder scratch;
    std::ofstream(scratch.File("a.txt"), std::ios::binary) << kExampleText;
    // The command as the manual shows it, so that one string serves both to run the program and to
    // find the listing.
    const std::string command = "zqf-count --concordance cat --context 2 a.txt";
    // "zqf-count" has nine characters; cutting them off leaves the options with their leading
    // space, behind the path of the built program. The "&&" makes a failed cd fail the whole
    // command.
    ShellCommandResult run = RunShellCommand("cd " + ShellQuoted(scratch.Path()) + " && " +
                                             ShellQuoted(ZQF_COUNT_EXECUTABLE) + command.substr(9));
    ASSERT_EQ(run.status, 0) << run.err;
    // Removing the last character of an empty string is undefined, so emptiness has to be ruled
    // out first.
    ASSERT_FALSE(run.out.empty());
    run.out.pop_back();  // the last line end: the listing ends where the quote does
    // Searched from tag to tag, so the manual has to quote the output whole, with the command as
    // its first line.
    EXPECT_NE(Unescaped(Manual()).find("<pre>" + command + "\n" + run.out + "</pre>"),
              std::string::npos)
        << run.out;
}

TEST(ManualTest, ItNamesEveryOptionOfTheCommandLine) {
    ShellCommandResult help = RunShellCommand(ShellQuoted(ZQF_COUNT_EXECUTABLE) + " --help");
    ASSERT_EQ(help.status, 0);
    std::set<std::string> options;
    // An option counts only at the start or after a space or a comma, and ends before its value.
    // The set keeps an option once however often the help names it.
    for (const std::string& option : Matches(help.out, "(?:^|[ ,])(--[a-z][a-z-]*)")) {
        options.insert(option);
    }
    ASSERT_GE(options.size(), 25u);
    std::string html = Manual();
    for (const std::string& option : options) {
        // The tag is left open in the search because a value may follow the name inside it.
        EXPECT_NE(html.find("<code>" + option), std::string::npos) << option;
    }
    // The pattern above wants two hyphens and so cannot find this short option.
    EXPECT_NE(html.find("<code>-o FILE</code>"), std::string::npos);
}

}  // namespace
}  // namespace zqf
