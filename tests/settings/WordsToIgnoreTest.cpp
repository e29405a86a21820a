// Words to ignore: their tidy form and the check of their characters; counts in words.
#include <gtest/gtest.h>

#include "settings/NumberInWords.h"
#include "settings/WordsToIgnore.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/TextLiterals.h"

namespace zqf {
namespace {

// Covers the default handling of words to ignore and the wording of word counts.
// NormalizeWordsToIgnore turns typed text into a box text and a filter string, and each row here
// pairs an input with both. DisallowedCharacterMessage returns an empty string when the text
// passes; CheckAllowedExtraChars shows a non-empty result in a message box, which the scripted
// service records. NumberInWords supplies the style of count that begins the loaded message.
struct NormalizeCase {
    std::u16string typed;
    std::u16string box;
    std::u16string filter;
};

TEST(WordsToIgnore, Normalisation) {
    // Commas and spaces both separate, empty pieces vanish, and words are lower-cased, sorted and
    // stripped of duplicates: "The, cat,,the  Dog" gives cat, dog, the. Sorting is by character
    // code, so é comes after z. Input of spaces alone keeps its box text but gives an empty
    // filter.
    const NormalizeCase cases[] = {
        {u"The, cat,,the  Dog", u"cat dog the", u" cat dog the "},
        {u"  zebra  ", u"zebra", u" zebra "},
        {U("Éclair éclair apple Zoo"), U("apple zoo éclair"), U(" apple zoo éclair ")},
        {u"b,a", u"a b", u" a b "},
        {u"", u"", u""},
        {u"   ", u"   ", u""},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        WordsToIgnore result = NormalizeWordsToIgnore(c.typed);
        EXPECT_EQ(result.boxText, c.box);
        EXPECT_EQ(result.strWordsToIgnore, c.filter);
    }
}

TEST(WordsToIgnore, CharacterMessages) {
    const std::u16string hyphensOff = u"";
    // The ending "not currently set" is used for a character that the second argument could allow;
    // the next check passes the same word once the hyphen is listed there.
    EXPECT_EQ(DisallowedCharacterMessage(u"e-mail", hyphensOff),
              u"The character - occurs in some word to ignore\r\n"
              u"but is not currently set as a character allowed in a word.");
    EXPECT_EQ(DisallowedCharacterMessage(u"e-mail", u"-"), u"");
    // A plus sign gets the other ending, without "currently".
    EXPECT_EQ(DisallowedCharacterMessage(u"a+b", u"-"),
              u"The character + occurs in some word to ignore\r\n"
              u"but is not a character allowed in a word.");
    // Here a comma is refused, although NormalizeWordsToIgnore accepts it as a separator. Text
    // with commas therefore passes only once it has been normalised, as "b,a" becomes "a b".
    EXPECT_EQ(DisallowedCharacterMessage(u"cat,dog", u"-"),
              u"The character , occurs in some word to ignore\r\n"
              u"but is not currently set as a character allowed in a word.\r\n\r\n"
              u"Words-to-ignore must be separated by a space, not by a comma.");
    EXPECT_EQ(DisallowedCharacterMessage(u"say \"hi\"", u""),
              u"The character \" occurs in some word to ignore\r\n"
              u"but is not a character allowed in a word.");
    // Œ lies outside Latin-1 but is in Windows-1252, so it counts as a letter without being listed
    // as an extra.
    EXPECT_EQ(DisallowedCharacterMessage(U("Œuvre ÿes straße"), u""), u"");
    // Regression: Ž and ž, letters of Windows-1252 that words hold, were refused.
    EXPECT_EQ(DisallowedCharacterMessage(U("žena muž Žilina"), u""), u"");
    // ř is not in Windows-1252. It is met before the á, which would pass.
    EXPECT_EQ(DisallowedCharacterMessage(U("dvořák"), u""),
              U("The character ř occurs in some word to ignore\r\n"
                "but is not currently set as a character allowed in a word."));
    EXPECT_EQ(DisallowedCharacterMessage(u"x2", u""),
              u"The character 2 occurs in some word to ignore\r\n"
              u"but is not currently set as a character allowed in a word.");
}

TEST(WordsToIgnore, CheckShowsTheMessageBox) {
    ScriptedMessageBoxService messages;
    EXPECT_TRUE(CheckAllowedExtraChars(u"fine words", u"", messages));
    // A passing check must stay silent, so the refusal below accounts for the single box recorded.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(CheckAllowedExtraChars(u"a;b", u"", messages));
    // Stops the test here if no box was recorded, as the next check reads element 0.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              (MessageBoxRequest{u"The character ; occurs in some word to ignore\r\n"
                                 u"but is not a character allowed in a word.",
                                 u"Character not allowed", MsgIcon::Exclamation, MsgButtons::OK}));
}

TEST(NumberInWords, WordsUpToNinetyNineThenDigits) {
    // Zero reads "No" so that it can open a sentence. Tens and units are joined by a space, not a
    // hyphen, and a round ten has no unit: 21 is "Twenty one", 70 is "Seventy". From 100 on digits
    // are used, with a comma between thousands.
    const std::pair<int64_t, std::u16string> cases[] = {
        {0, u"No"},          {1, u"One"},         {13, u"Thirteen"}, {20, u"Twenty"},
        {21, u"Twenty one"}, {45, u"Forty five"}, {70, u"Seventy"},  {99, u"Ninety nine"},
        {100, u"100"},       {150, u"150"},       {1234, u"1,234"}};
    for (const auto& [n, words] : cases) EXPECT_EQ(NumberInWords(n), words) << n;
}

TEST(NumberInWords, LoadedMessage) {
    // Only a count of one takes the singular "word"; zero takes the plural, as the last check
    // shows.
    EXPECT_EQ(CommonWordsLoadedMessage(1, u"/d/one.txt"),
              u"One common word loaded from /d/one.txt");
    EXPECT_EQ(CommonWordsLoadedMessage(45, u"/d/x.txt"),
              u"Forty five common words loaded from /d/x.txt");
    EXPECT_EQ(CommonWordsLoadedMessage(150, u"/d/x.txt"), u"150 common words loaded from /d/x.txt");
    EXPECT_EQ(CommonWordsLoadedMessage(0, u"/d/x.txt"), u"No common words loaded from /d/x.txt");
}

}  // namespace
}  // namespace zqf
