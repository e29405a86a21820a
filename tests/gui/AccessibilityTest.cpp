// The window as assistive technology sees it through the desktop's accessibility bus (AT-SPI):
// during a count that shows the words as they are found, a screen reader's question is answered
// at once (the text changes reach the bus in batches, when events are served, not at each word),
// and the option buttons are radio buttons. Run in a session bus of its own (ctest's
// gui.Accessibility: dbus-run-session, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1); skipped without one.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "forms/qt/QtText.h"
#include "gui/GuiApplication.h"
#include "gui/MainWindowFixture.h"
#include "main_window/windows/frmMain.h"
#include "support/DistinctWords.h"
#include "support/TempFolder.h"

namespace zqf {
namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// The address of the accessibility bus of this session; empty when there is none.
QString AccessibilityBusAddress() {
    if (!QDBusConnection::sessionBus().isConnected()) return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().toString();
}

// A property of the accessible object at path of the application named service.
QDBusMessage GetProperty(QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& property, int timeoutMs) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kAccessible << property;
    return bus.call(call, QDBus::Block, timeoutMs);
}

class AccessibilityTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        address = AccessibilityBusAddress();
        if (address.isEmpty()) {
            GTEST_SKIP()
                << "no accessibility bus in this session (run as ctest's gui.Accessibility)";
        }
        MainWindowFixture::SetUp();
        // The bridge to the bus is switched on once it has reached it, when a screen reader runs
        // or QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 asks for it (as gui.Accessibility does).
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) {
            GTEST_SKIP() << "the accessibility bridge is off (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)";
        }
        // A screen reader listens to every event of the windows: the bridge sends them all.
        listener = QDBusConnection::connectToBus(address, QStringLiteral("zqf-test-listener"));
        ASSERT_TRUE(listener.isConnected());
        for (const char* event : {"object:", "window:", "focus:"}) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/registry"),
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
            call << QString::fromLatin1(event);
            listener.call(call, QDBus::Block, 5000);
        }
        // Questions answered No: the common words offered, and the stop question.
        boxes.setInterval(50);
        QObject::connect(&boxes, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (box->button(QMessageBox::No) != nullptr) {
                    box->button(QMessageBox::No)->click();
                } else {
                    box->accept();
                }
            }
        });
        boxes.start();
    }
    void TearDown() override {
        boxes.stop();
        QDBusConnection::disconnectFromBus(QStringLiteral("zqf-test-listener"));
        MainWindowFixture::TearDown();
    }

    // The bus name under which this program's windows answer: the one whose root is named as
    // the application is (asked from another thread, since this one must serve the questions).
    QString FindOwnService() {
        QString found;
        std::thread asker([&] {
            QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("finder"));
            const QStringList names = bus.interface()->registeredServiceNames().value();
            for (const QString& name : names) {
                if (!name.startsWith(QLatin1Char(':'))) continue;
                QDBusMessage reply =
                    GetProperty(bus, name, kRootPath, QStringLiteral("Name"), 2000);
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                    qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toString() ==
                        QCoreApplication::applicationName()) {
                    found = name;
                    break;
                }
            }
        });
        // Serve the questions while the other thread asks them.
        std::atomic<bool> finished = false;
        std::thread waiter([&] {
            asker.join();
            finished = true;
        });
        QTest::qWaitFor([&] { return finished.load(); }, 30000);
        waiter.join();
        QDBusConnection::disconnectFromBus(QStringLiteral("finder"));
        return found;
    }

    QString address;
    QDBusConnection listener{QStringLiteral("unconnected")};
    QTimer boxes;
};

// While a million distinct words (7 MB) are counted, shown as they are found until the output
// box is full, a screen reader reads the output box's text every 100 ms from another thread:
// every question is answered, and soon. The fault this guards against kept a screen reader
// waiting for many seconds per question; the bound is loose enough for a sanitizer build on a
// busy machine, and the slowest answer is printed for whoever watches the figure.
TEST_F(AccessibilityTest, AQuestionIsAnsweredSoonDuringACountShowingTheWords) {
    const QString service = FindOwnService();
    ASSERT_FALSE(service.isEmpty()) << "the application is not on the accessibility bus";

    TempFolder files;
    const std::string path = files.File("words.txt");
    std::ofstream(path, std::ios::binary) << DistinctWords(1000000, 6);
    const QString outputPath =
        QStringLiteral("/org/a11y/atspi/accessible/") +
        QString::number(QAccessible::uniqueId(
            QAccessible::queryAccessibleInterface(Child<QPlainTextEdit>(window, "txbOutput"))));
    main->NameInputFile(FromQString(QString::fromStdString(path)));
    ASSERT_EQ(main->chkSuppressWords.Value(), 0) << "the words are shown as they are found";
    main->txbFile(1).SetText(FromQString(QString::fromStdString(files.File("list.txt"))));

    std::atomic<bool> counting = false, done = false;
    std::mutex lock;
    std::vector<double> answers;  // seconds, of the questions asked during the count
    int unanswered = 0;
    std::thread asker([&] {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("asker"));
        while (!done) {
            const bool during = counting;
            const auto start = std::chrono::steady_clock::now();
            QDBusMessage call = QDBusMessage::createMethodCall(
                service, outputPath, QStringLiteral("org.a11y.atspi.Text"),
                QStringLiteral("GetText"));
            call << 0 << -1;
            QDBusMessage reply = bus.call(call, QDBus::Block, 30000);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (during && counting) {
                std::lock_guard<std::mutex> guard(lock);
                if (reply.type() == QDBusMessage::ReplyMessage) {
                    answers.push_back(seconds);
                } else {
                    ++unanswered;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    auto* count = Child<QPushButton>(window, "cmdListWords");
    counting = true;
    const auto start = std::chrono::steady_clock::now();
    QTimer::singleShot(0, [count] { QTest::mouseClick(count, Qt::LeftButton); });
    QTRY_VERIFY_WITH_TIMEOUT(
        count->text() == QStringLiteral("&Count words") &&
            !Child<QPlainTextEdit>(window, "txbOutput")->toPlainText().isEmpty() &&
            main->lblNumberOfWords.Visible(),
        120000);
    counting = false;
    const double countSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done = true;
    std::atomic<bool> joined = false;
    std::thread waiter([&] {
        asker.join();
        joined = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(joined.load(), 60000);
    waiter.join();
    QDBusConnection::disconnectFromBus(QStringLiteral("asker"));

    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(unanswered, 0);
    ASSERT_GE(answers.size(), 5u) << "the count took " << countSeconds << " s";
    const double slowest = *std::max_element(answers.begin(), answers.end());
    EXPECT_LT(slowest, 5.0) << answers.size() << " questions during a count of " << countSeconds
                            << " s";
    std::printf("accessibility: %zu questions during a count of %.1f s, slowest answer %.3f s\n",
                answers.size(), countSeconds, slowest);
}

// The source's option buttons are radio buttons to assistive technology, checked or not (they
// were check boxes: Qt calls a radio button that is not exclusive among its siblings so).
using AccessibleRolesTest = MainWindowFixture;

TEST_F(AccessibleRolesTest, TheOptionButtonsAreRadioButtons) {
    for (const char* name : {"optInFile", "optOnClipboard"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* option =
            QAccessible::queryAccessibleInterface(Child<QRadioButton>(window, name));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->role(), QAccessible::RadioButton);
        EXPECT_TRUE(option->state().checkable);
        EXPECT_EQ(option->state().checked, Child<QRadioButton>(window, name)->isChecked());
    }
}

}  // namespace
}  // namespace zqf
