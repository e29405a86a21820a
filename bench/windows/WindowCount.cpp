// A count in the main window, on the headless backend, as a user makes it with words not shown
// as they are found: the input file chosen in its dialog, the order by frequency, "Count words"
// clicked, the large-input question answered Yes and the output file named in its dialog; the
// run ends with the listing (the box's notice that the list is too long is closed). Timed as a
// whole process next to `zqf-count --order freq -o FILE` (see the README), it also prints the
// time from the click to the end of the listing.
//   zqf_window_count INPUT OUTPUT
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "forms/headless/HeadlessPlatform.h"
#include "forms/headless/ScriptedUser.h"
#include "main_window/windows/frmMain.h"
#include "services/CodePage.h"
#include "services/FileSystem.h"
#include "settings/windows/frmParams.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: zqf_window_count INPUT OUTPUT\n", stderr);
        return 2;
    }
    const std::u16string input = zqf::Utf8ToUtf16(argv[1]);
    const std::u16string output = zqf::Utf8ToUtf16(argv[2]);
    // Unanswered boxes take their default button: Yes to the large-input question, OK to the
    // notices.
    zqf::HeadlessPlatform platform;
    zqf::ScriptedUser user;
    auto main = std::make_unique<zqf::frmMain>(platform);
    main->Load();
    if (!main->Visible()) {
        std::fputs("zqf_window_count: the main window did not start\n", stderr);
        return 1;
    }
    user.Click(main->chkSuppressWords);
    platform.QueueFileDialogAnswer(input);
    user.Click(main->cmdFile(0));
    // Choosing the input offers the common words of its language, and the default answer reads
    // them; the filter is switched off again, so that the count is zqf-count's without them.
    if (main->Params().chkIgnoreCommonWords.Value() == 1) {
        main->Params().chkIgnoreCommonWords.SetValue(0);
    }
    user.Pick(main->cboWordOrder, zqf::kOrderByFrequency);
    platform.QueueFileDialogAnswer(output);

    const auto start = std::chrono::steady_clock::now();
    user.Click(main->cmdListWords);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    if (!main->blnWordsGot || !zqf::FileExists(argv[2])) {
        std::fputs("zqf_window_count: the count did not list its words to the output file\n",
                   stderr);
        return 1;
    }
    std::printf("count click to end of listing: %.3f s, %lld distinct words\n", took.count(),
                static_cast<long long>(main->Table().lngNumWords));
    return 0;
}
