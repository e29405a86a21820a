// The Qt 6 Widgets backend's services: message boxes, QFileDialog, the system clipboard,
// serving events, the screen, the desktop's opener of web addresses, ending; and the lazy text
// pushing of the text boxes: a changed box is pushed once, when events are next served or a window
// is repainted.
#pragma once

#include <QObject>
#include <set>

#include "forms/Platform.h"
#include "forms/qt/QtMessageBoxService.h"

namespace zqf {

class QtControlPeer;

class QtPlatform : public Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;

    MessageBoxService& Messages() override { return messages_; }
    std::optional<std::u16string> ShowFileDialog(const FileDialogRequest& request) override;
    std::u16string ClipboardText() override;
    void SetClipboardText(const std::u16string& text) override;
    void ServePendingEvents() override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void OpenWebAddress(const std::u16string& address,
                        std::function<void(int exitStatus)> done) override;
    void End() override;
    std::unique_ptr<FormPeer> CreatePeer(Form& form) override;
    void RunModal(Form& form) override;

    void ScheduleFlush(QtControlPeer* peer);
    void Forget(QtControlPeer* peer) { dirty_.erase(peer); }
    void FlushAll();

  private:
    QtMessageBoxService messages_;
    // The openers of web addresses still running.
    QObject openers_;
    std::set<QtControlPeer*> dirty_;
    bool flushScheduled_ = false;
    // How deep inside served events or modal loops the program is; End must not unwind those.
    int nesting_ = 0;
};

}  // namespace zqf
