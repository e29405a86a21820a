// The desktop program: the main window on the Qt backend. Without a display it says so and
// points to the command-line counter.
#include <cstdio>
#include <cstdlib>

#include "forms/qt/QtApplication.h"
#include "forms/qt/QtPlatform.h"
#include "main_window/windows/frmMain.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(
            "zqf: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
            "use zqf-count to count words from the command line.\n",
            stderr);
        return 1;
    }
    zqf::QtApplication application(argc, argv);
    zqf::frmMain window(application.Platform());
    window.Load();
    return application.Run();
}
