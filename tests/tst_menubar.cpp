// The menu bar: its tree for each build, its one instance, its Qt menus in a window and Quit.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "framework/Runtime.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

// Registers BuildFlavour with Qt's meta-type system, so that QTest::addColumn and QFETCH can carry
// it in the data rows below.
Q_DECLARE_METATYPE(BuildFlavour)

namespace {

// One line per entry, depth first: indentation, class, name, text, shortcut, auto-enabled,
// visible and the number of entries below it.
void describe(const DesktopMenuItem& item, int depth, QStringList& lines) {
  // Walks the tree depth first: each child's line comes before its own children's lines, and each
  // level adds two spaces. For example, the Quit entry under File sits at depth 1 and so starts
  // with two spaces.
  for (int i = 0; i < item.Count(); ++i) {
    const DesktopMenuItem* child = item.MenuAt(i);
    // The first arg call fills %1 to %5 with strings. The three later calls fill %6, %7 and %8 in
    // turn, and the expected tree shows the two flags as 0 or 1.
    lines << QStringLiteral("%1%2 %3 \"%4\" \"%5\" auto=%6 visible=%7 entries=%8")
                 .arg(QString(depth * 2, QLatin1Char(' ')),
                      child->IsQuitItem() ? QStringLiteral("Quit") : QStringLiteral("Item"),
                      child->Name(), child->Text(), child->Shortcut())
                 .arg(child->AutoEnabled())
                 .arg(child->Visible())
                 .arg(child->Count());
    describe(*child, depth + 1, lines);
  }
}

// Holds the menu tree that every build is expected to have. Only the shortcut modifier differs
// between builds: "Cmd" on macOS and "Ctrl" on the others. The third top-level menu has no text
// and no entries.
QStringList expectedTree(const QString& modifier) {
  return {
      "Item UntitledMenu2 \"File\" \"\" auto=0 visible=1 entries=1",
      "  Quit FileQuit \"Quit\" \"" + modifier + "+Q\" auto=1 visible=1 entries=0",
      "Item UntitledMenu0 \"Edit\" \"\" auto=0 visible=1 entries=6",
      "  Item EditUndo \"Undo\" \"" + modifier + "+Z\" auto=0 visible=1 entries=0",
      "  Item UntitledMenu1 \"-\" \"\" auto=0 visible=1 entries=0",
      "  Item EditCut \"Cut\" \"" + modifier + "+X\" auto=0 visible=1 entries=0",
      "  Item EditCopy \"Copy\" \"" + modifier + "+C\" auto=0 visible=1 entries=0",
      "  Item EditPaste \"Paste\" \"" + modifier + "+V\" auto=0 visible=1 entries=0",
      "  Item EditClear \"Clear\" \"\" auto=0 visible=1 entries=0",
      "Item UntitledMenu4 \"\" \"\" auto=0 visible=1 entries=0",
  };
}

// Finds the Quit action by its object names. It gives null when the File menu is absent, so the
// caller fails on QVERIFY instead of dereferencing null.
QAction* quitAction(QMenuBar* bar) {
  QMenu* file = bar->findChild<QMenu*>(QStringLiteral("UntitledMenu2"));
  return file ? file->findChild<QAction*>(QStringLiteral("FileQuit")) : nullptr;
}

}  // namespace

class MenuBarTest : public QObject {
  Q_OBJECT

 private slots:
  // Also ends the runtime, because the Quit test registers an app object with it.
  void cleanup() { closeAllWindowsAndEndRuntime(); }

  void treeOfEachBuild_data() {
    QTest::addColumn<BuildFlavour>("flavour");
    QTest::addColumn<QString>("modifier");
    QTest::newRow("macOS") << BuildFlavour::MacOS << "Cmd";
    QTest::newRow("Windows") << BuildFlavour::Windows << "Ctrl";
    QTest::newRow("Linux") << BuildFlavour::Linux << "Ctrl";
  }

  void treeOfEachBuild() {
    QFETCH(BuildFlavour, flavour);
    QFETCH(QString, modifier);
    const MainMenuBar bar(flavour);
    QStringList tree;
    describe(bar, 0, tree);
    QCOMPARE(tree, expectedTree(modifier));
    // The separator's shortcut was never set; it is a new entry's.
    QCOMPARE(bar.Child("UntitledMenu0")->Child("UntitledMenu1")->Shortcut(),
             DesktopMenuItem().Shortcut());
  }

  // Reuses the same rows as treeOfEachBuild; this test only reads the flavour column.
  void qtMenusMirrorTheTree_data() { treeOfEachBuild_data(); }

  void qtMenusMirrorTheTree() {
    QFETCH(BuildFlavour, flavour);
    QMenuBar qtBar;
    MainMenuBar(flavour).Populate(&qtBar);

    const QList<QAction*> menus = qtBar.actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus.at(0)->text(), QStringLiteral("File"));
    QCOMPARE(menus.at(1)->text(), QStringLiteral("Edit"));
    QCOMPARE(menus.at(2)->text(), QString());
    for (QAction* menu : menus) {
      QVERIFY(menu->menu());
      QVERIFY(menu->isVisible());
    }
    QVERIFY(menus.at(2)->menu()->actions().isEmpty());

    const QList<QAction*> file = menus.at(0)->menu()->actions();
    QCOMPARE(file.size(), 1);
    // "Cmd+Q" and "Ctrl+Q" are both Qt's Ctrl+Q, the command key on macOS.
    QCOMPARE(file.at(0)->text(), QStringLiteral("Quit"));
    QCOMPARE(file.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(file.at(0)->isEnabled());
    QCOMPARE(file.at(0)->menuRole(), QAction::QuitRole);

    // The Edit entries have nothing to act on in this window: shown, but disabled.
    const QList<QAction*> edit = menus.at(1)->menu()->actions();
    QCOMPARE(edit.size(), 6);
    // Index 1 is the separator. It expects empty text and no key, and its enabled state is not
    // checked.
    const QStringList texts = {"Undo", "", "Cut", "Copy", "Paste", "Clear"};
    const QList<QKeySequence> keys = {
        QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(),
        QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_C),
        QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence()};
    for (int i = 0; i < edit.size(); ++i) {
      QCOMPARE(edit.at(i)->isSeparator(), i == 1);
      QCOMPARE(edit.at(i)->text(), texts.at(i));
      QCOMPARE(edit.at(i)->shortcut(), keys.at(i));
      QVERIFY(edit.at(i)->isVisible());
      if (i != 1) QVERIFY(!edit.at(i)->isEnabled());
    }
  }

  // Two calls must return the same pointer. The Quit shortcut must follow ShortcutPrefix() of the
  // platform the tests run on.
  void implicitInstanceIsBuiltOnce() {
    const std::shared_ptr<MainMenuBar> first = MainMenuBar::ImplicitInstance();
    QVERIFY(first);
    QCOMPARE(MainMenuBar::ImplicitInstance(), first);
    QCOMPARE(first->Count(), 3);
    QCOMPARE(first->Child("UntitledMenu0")->Count(), 6);
    QCOMPARE(first->Child("UntitledMenu2")->MenuAt(0)->Shortcut(), ShortcutPrefix() + "Q");
  }

  void quitClosesTheWindowAndEndsTheLoopWithZero_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("menu") << false;
    QTest::newRow("Ctrl+Q") << true;
  }

  void quitClosesTheWindowAndEndsTheLoopWithZero() {
    QFETCH(bool, byKey);
    auto app = std::make_shared<App>();
    app->SetMenuBar(MainMenuBar::ImplicitInstance());
    Runtime::RuntimeRegisterAppObject(app);
    QPointer<wStart> window(&openMainWindow());
    QVERIFY(window->menuBar());
    QCOMPARE(window->menuBar()->actions().size(), 3);
    QAction* quit = quitAction(window->menuBar());
    QVERIFY(quit);
    QVERIFY(quit->isEnabled());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    bool loopRan = false;
    // A zero-delay timer fires only once RuntimeRun has started the event loop. So loopRan shows
    // that Quit was sent from inside the loop.
    QTimer::singleShot(0, [&] {
      loopRan = true;
      if (byKey)
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
      else
        quit->trigger();
    });
    // Should Quit fail to end the loop, this ends it with another code.
    QTimer guard;
    guard.setSingleShot(true);
    // If Quit does not end the loop, this guard ends it with code 7 after 5 s. The comparison with
    // 0 below then fails instead of the test hanging.
    connect(&guard, &QTimer::timeout, [] { Runtime::Quit(7); });
    guard.start(5000);
    QCOMPARE(Runtime::RuntimeRun(), 0);
    QVERIFY(loopRan);
    // Deferred deletions are processed here; only after that is the QPointer expected to read
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    // After Quit, no implicit main-window instance may remain to be found.
    QVERIFY(!DesktopWindow::FindImplicitInstance(wStart::kClassName));
  }
};

QTEST_MAIN(MenuBarTest)
#include "tst_menubar.moc"
