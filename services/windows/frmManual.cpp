// The manual's window: its layout, its links and closing.
#include "services/windows/frmManual.h"

#include <algorithm>

#include "forms/ControlTexts.h"
#include "forms/Platform.h"

namespace zqf {

namespace {

constexpr int kMargin = 120;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 420;
// Room for the page: about 900 by 640 pixels, less on a smaller screen.
constexpr int kWidth = 900 * 15;
// At 15 twips to a pixel the page gets 13500 by 9600 twips; Form_Load adds the frame to this.
constexpr int kHeight = 640 * 15;

// A file:// address (or a plain path) as its path and its place after "#".
struct PageAddress {
    std::u16string path;
    std::u16string anchor;
};

PageAddress PageOf(const std::u16string& address) {
    PageAddress page;
    std::u16string rest = address;
    constexpr std::u16string_view kFileScheme = u"file://";
    if (rest.compare(0, kFileScheme.size(), kFileScheme) == 0) rest.erase(0, kFileScheme.size());
    const size_t hash = rest.find(u'#');
    if (hash != std::u16string::npos) {
        page.anchor = rest.substr(hash + 1);
        rest.erase(hash);
    }
    page.path = rest;
    return page;
}

// An address without "://" counts as local, which covers plain paths and bare "#place" links.
bool IsLocalAddress(const std::u16string& address) {
    return address.find(u"://") == std::u16string::npos || address.compare(0, 7, u"file://") == 0;
}

}  // namespace

frmManual::frmManual(Platform& platform, OwnerWindow& owner,
                     std::function<void(const std::u16string& address)> openAddress)
    : Form(platform, "frmManual"), owner_(owner), openAddress_(std::move(openAddress)) {
    SetParentForm(&owner.OwnerForm());
    SetStartUpPosition(StartUpPosition::CenterScreen);
    SetMinimumSize(6000, 4500);
    SetTabOrder({&htmManual, &cmdClose});
    onLoad = [this] { Form_Load(); };
    onResize = [this] { Form_Resize(); };
    onClose = [this] { cmdClose_Click(); };
    onEscape = [this] { cmdClose_Click(); };
    cmdClose.onClick = [this] { cmdClose_Click(); };
    htmManual.onLinkClicked = [this](const std::u16string& address) {
        htmManual_LinkClicked(address);
    };
}

void frmManual::Form_Load() {
    SetCaption(u"ZQF user manual");
    SetControlTexts({
        {htmManual, {}, 0, u"User manual"},
        {cmdClose, u"Close", u'c'},
    });
    cmdClose.SetFont({"Arial", 9, false});
    // The screen limits the wanted size first and the minimum is applied last, so on a very small
    // screen the minimum wins.
    const int width = std::min(kWidth + kFrameWidth, GetPlatform().ScreenWidth());
    const int height = std::min(kHeight + kFrameHeight, GetPlatform().ScreenHeight());
    Move(Left(), Top(), std::max(width, MinWidth()), std::max(height, MinHeight()));
}

// Laid out from the bottom up: with an inner area of 13500 by 9600 the button's top is 9600 - 120
// - 420 = 9060, the page ends one margin above it at 8940, and the button's left is 6150.
void frmManual::Form_Resize() {
    if (State() == WindowState::Minimized) return;
    const int buttonTop = ScaleHeight() - kMargin - kButtonHeight;
    htmManual.Move(0, 0, ScaleWidth(), buttonTop - kMargin);
    cmdClose.Move((ScaleWidth() - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
}

void frmManual::ShowPage(const std::u16string& address) {
    Load();
    const PageAddress page = PageOf(address);
    // The source is set only when the path differs, so asking for another place in the same page
    // just scrolls.
    if (htmManual.Source() != page.path) htmManual.SetSource(page.path);
    Show(false);
    if (!page.anchor.empty()) htmManual.ScrollToAnchor(page.anchor);
}

// A place in the page shown is scrolled to; another local page is shown here; anything else
// (a web address) is for the desktop's opener.
void frmManual::htmManual_LinkClicked(const std::u16string& address) {
    if (IsLocalAddress(address)) {
        const PageAddress page = PageOf(address);
        if (page.path.empty() || page.path == htmManual.Source()) {
            htmManual.ScrollToAnchor(page.anchor);
        } else {
            // The whole address is passed on, not page.path, so that ShowPage still finds the
            // anchor in it.
            ShowPage(address);
        }
        return;
    }
    // Calling an empty std::function would throw, so without an opener the link does nothing.
    if (openAddress_) openAddress_(address);
}

void frmManual::cmdClose_Click() {
    Hide();
    owner_.WindowClosed();
}

}  // namespace zqf
