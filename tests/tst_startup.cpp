// Start-up from the entry's view: order, version data, the main window's state after
// opening, the exit code, and the treatment of failures.
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "app/Startup.h"
#include "framework/DesktopApplication.h"
#include "framework/DesktopButton.h"
#include "framework/DesktopMenuBar.h"
#include "framework/Dialogs.h"
#include "framework/Runtime.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// The main window with a record of the window events its construction raised.
class TracedStart : public wStart {
 public:
  static inline QStringList raised;

 protected:
  void Layout() override {
    raised << QStringLiteral("Layout");
    wStart::Layout();
  }
  void CreateControls() override {
    raised << QStringLiteral("CreateControls");
    wStart::CreateControls();
  }
  void Opening() override {
    raised << QStringLiteral("Opening");
    wStart::Opening();
  }
};

struct Thrower {
  void Throw(DesktopButton*) { throw IOException(QStringLiteral("disk gone")); }
};

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindowsAndEndRuntime(); }

  void mainRunsInOrderAndClosingEndsWithZero() {
    ScriptedDialogs dialogs;
    bool checked = false;
    QTimer::singleShot(0, [&] {
      DesktopApplication* app = Runtime::AppObject();
      QVERIFY(app);
      QCOMPARE(app->MajorVersion, 1);
      QCOMPARE(app->MinorVersion, 0);
      QCOMPARE(app->BugVersion, 0);
      QCOMPARE(app->NonReleaseVersion, 0);
      QCOMPARE(app->StageCode, 0);
      QCOMPARE(app->LongVersion, QStringLiteral("Kelvarin contributors / example.org"));
      QCOMPARE(app->ShortVersion, QStringLiteral("1.2"));
      QCOMPARE(app->PackageInfo, QStringLiteral("04/2024"));
      QVERIFY(app->MenuBar());
      // Every dialog is titled "Kelvarin", and Qt's own dialogs speak German: the window
      // comes first, Qt's catalogue when Qt first shows a text of its own.
      QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Kelvarin"));
      QCOMPARE(QCoreApplication::translate("QFileDialog", "Find Directory"),
               QStringLiteral("Find Directory"));
      BeforeQtTexts();
      QCOMPARE(QCoreApplication::translate("QFileDialog", "Find Directory"),
               QStringLiteral("Verzeichnis suchen"));

      auto* window = dynamic_cast<wStart*>(DesktopWindow::FindImplicitInstance(wStart::kClassName));
      QVERIFY(window);
      // The window got the application's menu bar as it was built, its captions untranslated.
      QVERIFY(window->menuBar());
      QCOMPARE(window->menuBar()->actions().first()->text(), QStringLiteral("File"));
      QCOMPARE(window->windowTitle(), QStringLiteral("Kelvarin"));
      QVERIFY(window->Resizeable());
      QVERIFY(window->isMaximized());
      // Start-up reads its pictures (the logo, the menu bar's arrow) as the PNGs they are,
      // without loading an image plug-in to ask it for the format.
      QFile maps(QStringLiteral("/proc/self/maps"));
      if (maps.open(QIODevice::ReadOnly))
        QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image plug-in was loaded");
      checked = true;
      window->close();
    });
    Main();
    QVERIFY(checked);
    QCOMPARE(Runtime::RuntimeExit(), 0);
  }

  void constructionRaisesEachEventOnceAndTheAccessorReusesTheWindow() {
    TracedStart::raised.clear();
    wStart& first = ImplicitWindow<TracedStart>(wStart::kClassName);
    QCOMPARE(TracedStart::raised, QStringList({"Layout", "CreateControls", "Opening"}));
    QCOMPARE(&wStart::ImplicitInstance(), &first);
    QCOMPARE(TracedStart::raised.size(), 3);
    QVERIFY(first.arrFiles.empty());
    QVERIFY(first.arrText.isEmpty());
    QVERIFY(!first.mFile);
    QVERIFY(!first.mPic);
    QVERIFY(first.mySound);

    // A closed window is gone from the registry; the next call opens a new one.
    QPointer<wStart> closed(&first);
    closeAllWindows();
    QVERIFY(closed.isNull());
    QVERIFY(!DesktopWindow::FindImplicitInstance(wStart::kClassName));
  }

  void windowKeepsItsMinimumSizeAfterMaximiseAndRestore() {
    wStart& window = openMainWindow();
    QVERIFY(window.isMaximized());
    // Asked for less, the window settles at its minimum.
    const QSize minimum(1280, 800);
    window.showNormal();
    window.resize(400, 300);
    QTRY_COMPARE(window.ContentSize(), minimum);
    window.showMaximized();
    QTRY_VERIFY(window.ContentSize() != minimum);
    window.showNormal();
    window.resize(10, 10);
    QTRY_COMPARE(window.ContentSize(), minimum);
    // The platform's own window background: the white set first is not used.
    QVERIFY(!window.HasBackgroundColor());
    QVERIFY(!window.Content()->autoFillBackground());
  }

  void failureInEarlyStartupLeavesTheWindowUnopened() {
    // An application object already registered makes the start-up's own registration fail.
    Runtime::RuntimeRegisterAppObject(std::make_shared<DesktopApplication>());
    bool loopRan = false;
    QTimer::singleShot(0, [&] { loopRan = true; });
    Main();
    QVERIFY(!DesktopWindow::FindImplicitInstance(wStart::kClassName));
    QVERIFY(!loopRan);
    QCOMPARE(Runtime::RuntimeExit(), 1);
    QCoreApplication::processEvents();
  }

  void exceptionInAHandlerIsReportedAndTheProgramGoesOn() {
    ScriptedDialogs dialogs;
    wStart& window = openMainWindow();
    Thrower thrower;
    window.ChooseFolderButton()->Pressed.Bind(&thrower, &Thrower::Throw);
    bool wentOn = false;
    QTimer::singleShot(0, [&] {
      window.ChooseFolderButton()->click();
      window.ChooseFolderButton()->click();
      wentOn = true;
      Runtime::Quit(0);
    });
    QCOMPARE(Runtime::RuntimeRun(), 0);
    QVERIFY(wentOn);
    QCOMPARE(dialogs.messages.size(), 2);
    QVERIFY(dialogs.messages.first().contains(QStringLiteral("IOException: disk gone")));
  }

  void commandLineOptionsChangeNothing() {
    // Were -platform honoured, the program would fail at once for want of an X display.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(binPath(QStringLiteral("kelvarin")),
                  {"-platform", "xcb", "-reverse", "-style", "fusion", "--anything"});
    QVERIFY(program.waitForStarted());
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
  }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
