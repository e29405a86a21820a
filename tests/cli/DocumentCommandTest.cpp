// zqf-count on ODT, EPUB and PDF documents: each lists what the text or the docx it was made
// from lists, in the default rules and the Unicode word mode; the refusals with their whole
// notices, exit status 1 and nothing left in the temporary folder; a folder of documents.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CountCommand.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

// Runs the count command in-process through string streams and checks its exit status, standard
// output and standard error as one result. The fixture points TMPDIR at a fresh folder before a
// test body starts, so that its Run helper can look there for leftovers after each command. One
// test compares a document's run with a run on its source text, so no expected list is stored
// here. The others compare with literal notices, or look for chosen lines in the output of a whole
// folder.
const std::string kData = std::string(ZQF_TEST_DATA_DIR) + "/";
const std::string kDocuments = kData + "documents/";

struct RunResult {
    // Starts at a value that neither the success (0) nor the refusal (1) checks accept, so a
    // result that was never filled in cannot pass.
    int status = -1;
    std::string out;
    std::string err;
};

class DocumentCommand : public ::testing::Test {
  protected:
    // Standard input is an empty stream, so a command that tried to read it would meet its end at
    // once instead of waiting.
    RunResult Run(const std::vector<std::string>& args) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        RunResult result;
        result.status = RunCountCommand(args, in, out, err);
        result.out = out.str();
        result.err = err.str();
        // This also runs after refused commands, where an early return could leave a folder
        // behind. The check is a non-fatal EXPECT because gtest's ASSERT macros cannot be used in
        // a function that returns a value.
        for (const std::string& name : FolderEntries(tmp.Path())) {
            EXPECT_FALSE(name.starts_with("ZQF")) << "a temporary folder is left: " << name;
        }
        return result;
    }

    // Must stay declared before tmpdir: members are initialised in declaration order, and tmpdir's
    // initialiser reads tmp.Path(). Destruction runs the other way, so tmpdir goes before the
    // folder it names.
    TempFolder tmp;
    ScopedEnv tmpdir{"TMPDIR", tmp.Path()};
};

TEST_F(DocumentCommand, DocumentsListWhatTheirTextLists) {
    struct Case {
        const char* name;
        std::string document;
        std::string source;
    };
    const Case cases[] = {
        {"script-made ODT", kDocuments + "known-words.odt", kDocuments + "known-words.txt"},
        {"PDF printed by LibreOffice", kDocuments + "known-words.pdf",
         kDocuments + "known-words.txt"},
        {"LibreOffice's ODT of the docx", kDocuments + "from-docx.odt", kData + "docx/sample.docx"},
        {"LibreOffice's PDF of the docx", kDocuments + "from-docx.pdf", kData + "docx/sample.docx"},
        {"an ODT in four scripts", kDocuments + "scripts.odt", kData + "docx/scripts.docx"},
        {"a PDF in four scripts", kDocuments + "scripts.pdf", kData + "docx/scripts.docx"},
    };
    for (const Case& c : cases) {
        for (const bool unicode : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unicode ? ", Unicode word mode" : ""));
            std::vector<std::string> args = {"--order", "freq", "--stats"};
            if (unicode) args.push_back("--unicode");
            args.push_back("--encoding");
            args.push_back("utf8");
            // The lambda appends the source path to a copy. Appended to args itself, it would
            // still be there for the second run, which would then be given both files.
            const RunResult source = Run([&] {
                std::vector<std::string> a = args;
                a.push_back(c.source);
                return a;
            }());
            args.push_back(c.document);
            const RunResult document = Run(args);
            EXPECT_EQ(document.status, 0) << document.err;
            // The same statistics, and the same number of letters the default rules could not
            // count as letters, each notice naming its own file.
            std::string named = source.err;
            // Only the first mention of the source path is swapped for the document's. When
            // standard error names no file, the text is compared unchanged.
            if (const size_t at = named.find(c.source); at != std::string::npos) {
                named.replace(at, c.source.size(), c.document);
            }
            EXPECT_EQ(document.err, named) << "the statistics";
            EXPECT_EQ(document.out, source.out);
        }
    }
}

TEST_F(DocumentCommand, RefusalsNameTheFileAndSayWhy) {
    struct Case {
        const char* file;
        // Only the part after the path; the loop adds the program name, the path and the line end,
        // as in "zqf-count: <path>: This PDF holds no text to count; it may be scanned pages." and
        // a newline.
        std::string reason;
    };
    const Case cases[] = {
        {"not-an-odt.odt",
         "This zip archive is not an OpenDocument text: it holds no content.xml."},
        {"spreadsheet.odt",
         "This zip archive is not an OpenDocument text but another OpenDocument file "
         "(application/vnd.oasis.opendocument.spreadsheet)."},
        {"encrypted.odt",
         "This OpenDocument text is encrypted: its text cannot be read without its password."},
        {"no-container.epub",
         "This zip archive is not an EPUB book: it holds no META-INF/container.xml."},
        {"no-spine.epub",
         "This EPUB book has no spine: its package document lists no documents to read."},
        {"encrypted.epub",
         "This EPUB book is encrypted (protected by DRM): its text cannot be read."},
        {"encrypted.pdf", "This PDF is encrypted: its text cannot be read without its password."},
        {"image-only.pdf", "This PDF holds no text to count; it may be scanned pages."},
        {"damaged/truncated.pdf",
         "This PDF is damaged and cannot be read (Couldn't read xref table)."},
        {"damaged/header-only.pdf",
         "This PDF is damaged and cannot be read (Couldn't read xref table)."},
        {"damaged/no-pages.pdf", "This PDF holds no text to count; it may be scanned pages."},
        {"damaged/flipped-stream.pdf", "This PDF holds no text to count; it may be scanned pages."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = kDocuments + c.file;
        const RunResult result = Run({path});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "zqf-count: " + path + ": " + c.reason + "\n");
    }
    // A damaged archive is not counted: the checksum question is answered No.
    const std::string corrupted = kDocuments + "corrupted.epub";
    const RunResult damaged = Run({corrupted});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err,
              "zqf-count: " + corrupted +
                  ": Invalid checksum found. Do you wish to scan this file anyway? (answered "
                  "No)\n");
    // The first test counts this same PDF with status 0, so the refusal here comes from the
    // option. Its notice gives the file type and no path, unlike those above.
    const RunResult ascii = Run({"--ascii-only", kDocuments + "known-words.pdf"});
    EXPECT_EQ(ascii.status, 1);
    EXPECT_EQ(ascii.err,
              "zqf-count: Scanning a 'pdf' file is not compatible with allowing only 7-bit ASCII "
              "characters.\n");
}

TEST_F(DocumentCommand, AFolderOfDocumentsIsACorpus) {
    // Separate from tmp, so that temporary files made under TMPDIR during the run cannot become
    // part of the corpus being counted.
    TempFolder folder;
    for (const char* name : {"known-words.pdf", "known-words.odt", "image-only.pdf"}) {
        folder.Write(name, ReadWholeFile(kDocuments + name));
    }
    const RunResult corpus = Run({"--stats", "--order", "freq", "--top", "2", folder.Path()});
    // A file without text ends a run with status 1 when it is the sole input; within a folder it
    // is reported and skipped, and the run still succeeds.
    EXPECT_EQ(corpus.status, 0);
    EXPECT_TRUE(corpus.err.starts_with("zqf-count: " + folder.File("image-only.pdf") +
                                       ": This PDF holds no text to count; it may be scanned "
                                       "pages.\n"))
        << corpus.err;
    // Both counted files list what known-words.txt lists, so each gives half of the 14: 7 + 7.
    EXPECT_NE(corpus.out.find("      1      14  the\n"), std::string::npos) << corpus.out;
    EXPECT_NE(corpus.err.find("Number of files counted: 2\n"), std::string::npos) << corpus.err;
    EXPECT_NE(corpus.err.find("Number of files skipped: 1\n"), std::string::npos) << corpus.err;
}

}  // namespace
}  // namespace zqf
