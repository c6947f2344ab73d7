// The main window on a screen smaller than its design (a 1366 × 768 laptop, or 1600 × 1000
// at a scale of 1.25): its minimum and its restored size shrink to the screen's free area, so
// the window, maximised or not, and everything anchored to its bottom stay on the screen.
// ctest runs it on such screens.
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "framework/DesktopCanvas.h"
#include "framework/DesktopLabel.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

const QSize kDesign(1280, 800);

// The content-area rectangle of `widget` as it lies on the screen.
QRect onScreen(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

}  // namespace

class SmallScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  void theMaximisedWindowAndItsBottomRowStayOnTheScreen() {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(free.height() < kDesign.height() + 60, "the test wants a screen below the design");

    wStart& window = openMainWindow();
    QVERIFY(window.isMaximized());
    // At a fractional scale the frame's native pixels round to one point more.
    const QRect room = free.adjusted(-1, -1, 1, 1);
    QTRY_VERIFY(room.contains(window.frameGeometry()));
    const QSize content = window.ContentSize();
    QVERIFY(content.height() < kDesign.height());

    // The bottom row and the canvas follow the window's bottom, onto the screen.
    for (const DesktopLabel* label : {window.Label1(), window.Label2(), window.Label4()}) {
      QCOMPARE(label->y(), content.height() - 28);
      QVERIFY(room.contains(onScreen(label)));
    }
    QCOMPARE(window.cnv()->geometry(),
             QRect(20, 138, content.width() - 40, content.height() - 178));
    QVERIFY(room.contains(onScreen(window.cnv())));

    // Restored, the whole window lies on the screen, its title bar and bottom row too. It is
    // smaller than maximised by at least a frame's borders.
    const QRect maximised = window.frameGeometry();
    window.showNormal();
    QTRY_VERIFY(!window.isMaximized());
    QTRY_VERIFY(window.frameGeometry() != maximised);
    const QRect restored = window.frameGeometry();
    QVERIFY2(room.contains(restored), qPrintable(QStringLiteral("restored to %1,%2 %3x%4")
                                                     .arg(restored.x())
                                                     .arg(restored.y())
                                                     .arg(restored.width())
                                                     .arg(restored.height())));
    for (const DesktopLabel* label : {window.Label1(), window.Label4()}) {
      QVERIFY(room.contains(onScreen(label)));
    }

    // Made as small as it goes, it is no larger than the screen's free area.
    window.resize(10, 10);
    QTRY_VERIFY(window.frameGeometry().height() <= room.height());
    QVERIFY(window.frameGeometry().width() <= room.width());
    QCOMPARE(window.MinimumContentSize(), kDesign);  // the stored values stay as they are
  }
};

QTEST_MAIN(SmallScreenTest)
#include "tst_smallscreen.moc"
