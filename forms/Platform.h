// What a backend provides besides the windows themselves: message and input boxes, the file
// dialog, the clipboard's plain text, serving pending events, the screen size, opening web
// addresses, ending the program. Contract for every backend: each call returns only when its job
// is done (a modal box or dialog has been answered, a modal form has been hidden), and every
// event served runs on the calling thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/FileDialog.h"
#include "services/base/MessageBoxService.h"
#include "services/base/YieldThrottle.h"

namespace zqf {

class Form;
class FormPeer;

class Platform {
  public:
    Platform() : throttle_([this] { ServePendingEvents(); }) {}
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    virtual MessageBoxService& Messages() = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::u16string> ShowFileDialog(const FileDialogRequest& request) = 0;
    virtual std::u16string ClipboardText() = 0;
    virtual void SetClipboardText(const std::u16string& text) = 0;
    // Serves the pending window events once (repaints, clicks, timer ticks) and returns.
    virtual void ServePendingEvents() = 0;
    // Screen size in twips.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Hands a web address to the desktop's opener (xdg-open) for the user's browser, without
    // waiting for the browser. done gets the opener's exit status once it is known, on the
    // calling thread: 0 when the browser was started, 127 when the opener itself could not be
    // started, 4 when the address is refused or nothing could open it (a local page also when no
    // program but this one would show web pages), else the opener's own.
    virtual void OpenWebAddress(const std::u16string& address,
                                std::function<void(int exitStatus)> done) = 0;
    // Ends the program at once, whatever is running.
    virtual void End() = 0;

    // Binds a form being loaded to windows of this backend; nullptr when it needs none.
    virtual std::unique_ptr<FormPeer> CreatePeer(Form& form) = 0;
    // Runs events until the form, shown modally, is hidden again.
    virtual void RunModal(Form& form) = 0;

    // For long loops: serves pending events at most once every ~20 ms of wall time. A core
    // routine on the user-interface thread is handed either this platform's throttle (it takes a
    // YieldThrottle*) or a callback that calls Yield(), [&] { platform.Yield(); }, with no throttle
    // of its own between: both keep to one throttle, and both follow a backend that serves at
    // every call (the headless backend's deterministic mode).
    void Yield() { throttle_.Yield(); }
    // Serves pending events now, whatever the time since the last serving.
    void YieldNow() { throttle_.YieldNow(); }
    YieldThrottle& Throttle() { return throttle_; }

  private:
    YieldThrottle throttle_;
};

}  // namespace zqf
