// The Qt services and the event serving.
#include "forms/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "forms/Form.h"
#include "forms/qt/QtControlPeer.h"
#include "forms/qt/QtFormPeer.h"
#include "forms/qt/QtText.h"

namespace zqf {

namespace {

// Exit statuses of the opener, as xdg-open gives them: nothing could open the address, and the
// opener itself is missing.
constexpr int kOpenerRefused = 4;
constexpr int kOpenerMissing = 127;

// Whether a program other than this one shows web pages here, as the desktop's opener would
// choose it (xdg-mime names the desktop entry of the default one): the manual must never open in
// this program itself, which would offer to count it.
bool AnotherProgramShowsWebPages() {
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        return false;
    }
    const QString entry = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    const QString own = QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    return !entry.isEmpty() && entry != own;
}

// Why the chosen path cannot be taken under the request's flags; empty when it can.
QString RefusalOf(const FileDialogRequest& request, const QString& path) {
    QFileInfo file(path);
    if ((request.flags & kPathMustExist) && !file.absoluteDir().exists()) {
        return QStringLiteral("The folder %1 does not exist.")
            .arg(QDir::toNativeSeparators(file.absolutePath()));
    }
    if ((request.flags & kFileMustExist) && !file.isFile()) {
        return QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(path));
    }
    if ((request.flags & kNoReadOnlyReturn) && file.exists() && !file.isWritable()) {
        return QStringLiteral("The file %1 is read-only. Choose another file.")
            .arg(QDir::toNativeSeparators(path));
    }
    return {};
}

}  // namespace

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

std::optional<std::u16string> QtPlatform::ShowFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), ToQString(request.title));
    QString filter = ToQtFilter(request.filter);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.flags & kFileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    // Only a save dialog asks about replacing a file, and only when the caller wants it.
    if (!save || !(request.flags & kOverwritePrompt)) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.initialFolder.empty()) dialog.setDirectory(ToQString(request.initialFolder));
    if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
    // Added before the dialog asks about replacing a file, so it asks about the file written.
    if (!request.defaultExtension.empty()) {
        dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    }
    ++nesting_;
    std::optional<std::u16string> chosen;
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        QString path = dialog.selectedFiles().first();
        QString refusal = RefusalOf(request, path);
        if (refusal.isEmpty()) {
            chosen = FromQString(path);
            break;
        }
        QMessageBox::warning(&dialog, dialog.windowTitle(), refusal);
    }
    --nesting_;
    return chosen;
}

std::u16string QtPlatform::ClipboardText() {
    return FromQString(QGuiApplication::clipboard()->text());
}

void QtPlatform::SetClipboardText(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

void QtPlatform::ServePendingEvents() {
    ++nesting_;
    FlushAll();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FlushAll();
    --nesting_;
}

// The room the desktop leaves for windows (without its panels), which is what placing a window
// on the screen needs.
int QtPlatform::ScreenWidth() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() * kTwipsPerPixel : 0;
}

int QtPlatform::ScreenHeight() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() * kTwipsPerPixel : 0;
}

void QtPlatform::OpenWebAddress(const std::u16string& address,
                                std::function<void(int exitStatus)> done) {
    auto finish = [&done](int status) {
        if (done) done(status);
    };
    // A local page comes as a file address of a plain path, which may hold spaces.
    QUrl url(ToQString(address).trimmed(), QUrl::TolerantMode);
    if (!url.isValid()) return finish(kOpenerRefused);
    // Only web pages, online or a local page (the manual): an address must never start another
    // program or open some other kind of file.
    if (url.scheme() == QStringLiteral("file")) {
        QFileInfo page(url.toLocalFile());
        QString suffix = page.suffix().toLower();
        if (!page.isFile() ||
            (suffix != QStringLiteral("html") && suffix != QStringLiteral("htm"))) {
            return finish(kOpenerRefused);
        }
        if (!AnotherProgramShowsWebPages()) return finish(kOpenerRefused);
    } else if (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) {
        return finish(kOpenerRefused);
    }
    // The opener runs on its own; its exit status arrives with the events. It may stay until the
    // browser it started ends, so nothing waits for it.
    auto* opener = new QProcess(&openers_);
    auto reported = std::make_shared<bool>(false);
    auto report = [opener, reported, done](int status) {
        if (*reported) return;
        *reported = true;
        opener->deleteLater();
        if (done) done(status);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [report](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) report(kOpenerMissing);
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [report](int exitCode, QProcess::ExitStatus exitStatus) {
                         report(exitStatus == QProcess::NormalExit ? exitCode : kOpenerRefused);
                     });
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url.toString(QUrl::FullyEncoded)});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start();
}

void QtPlatform::End() {
    if (nesting_ == 0) {
        // Called from a handler of the main event loop: leave it, and main returns.
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
        QCoreApplication::quit();
        return;
    }
    // Inside a long run that serves events, or a modal loop: end at once, as promised; files
    // are closed by the system.
    std::fflush(nullptr);
    std::_Exit(0);
}

std::unique_ptr<FormPeer> QtPlatform::CreatePeer(Form& form) {
    return std::make_unique<QtFormPeer>(form, *this);
}

void QtPlatform::RunModal(Form& form) {
    auto* peer = static_cast<QtFormPeer*>(form.Peer());
    if (!peer || !form.Visible()) return;
    QEventLoop loop;
    peer->SetModalLoop(&loop);
    ++nesting_;
    FlushAll();
    loop.exec();
    --nesting_;
    peer->SetModalLoop(nullptr);
}

void QtPlatform::ScheduleFlush(QtControlPeer* peer) {
    dirty_.insert(peer);
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QTimer::singleShot(0, [this] { FlushAll(); });
}

void QtPlatform::FlushAll() {
    flushScheduled_ = false;
    std::set<QtControlPeer*> dirty;
    dirty.swap(dirty_);
    for (QtControlPeer* peer : dirty) peer->Flush();
}

}  // namespace zqf
