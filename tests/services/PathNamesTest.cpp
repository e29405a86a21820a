// Normalised paths keep their letter case; file names are what follows the last "/".
#include <gtest/gtest.h>

#include "services/PathNames.h"

namespace zqf {
namespace {

TEST(PathNames, NormalizePathTrimsAndKeepsTheLetterCase) {
    struct Case {
        const char* name;
        std::u16string_view path;
        std::u16string_view normalized;
    };
    for (const Case& c : {
             Case{"unchanged", u"/home/Ann/Words.TXT", u"/home/Ann/Words.TXT"},
             Case{"spaces around", u"  /home/Ann/Words.txt  ", u"/home/Ann/Words.txt"},
             Case{"accented capitals stay", u"/data/ÉTÉ/Mots.txt", u"/data/ÉTÉ/Mots.txt"},
             // No drive letters here: a second character ":" is part of the name.
             Case{"colon second", u"c:words.txt", u"c:words.txt"},
             Case{"spaces inside stay", u" /my words/a b.txt ", u"/my words/a b.txt"},
             Case{"empty", u"   ", u""},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizePath(c.path), c.normalized);
    }
}

TEST(PathNames, FileNameOfIsThePartAfterTheLastSlash) {
    EXPECT_EQ(FileNameOf(u"/usr/share/zqf/cwds_en_de_es_pt_it_fr.txt"),
              u"cwds_en_de_es_pt_it_fr.txt");
    EXPECT_EQ(FileNameOf(u"cwds_en.txt"), u"cwds_en.txt");
    EXPECT_EQ(FileNameOf(u"/home/ann/"), u"");
    EXPECT_EQ(FileNameOf(u""), u"");
}

}  // namespace
}  // namespace zqf
