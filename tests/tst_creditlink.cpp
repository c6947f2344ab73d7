// The credit link: a press opens the maker's address, the pointer is a hand over the label.
#include <QDesktopServices>
#include <QEnterEvent>
#include <QTest>
#include <QUrl>

#include "framework/DesktopLabel.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

// Takes the addresses the program hands to the browser.
class BrowserStandIn : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

namespace {

const QUrl kAddress(QStringLiteral("https://example.org/"));

void enter(QWidget* widget) {
  const QPointF inside(5, 5);
  QEnterEvent event(inside, inside, widget->mapToGlobal(inside));
  QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

class CreditLinkTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser_, "open"); }

  void cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    browser_.opened.clear();
    closeAllWindows();
  }

  void eachPressOpensTheAddressOnce() {
    wStart& window = openMainWindow();
    DesktopLabel* link = window.Label2();
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QCOMPARE(browser_.opened, QList<QUrl>({kAddress}));
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(70, 3));
    QCOMPARE(browser_.opened, QList<QUrl>({kAddress, kAddress}));

    // The handler gives False and changes nothing of the window's.
    QVERIFY(!window.Label2_MouseDown(link, 0, 0));
    QCOMPARE(browser_.opened.size(), 3);
    QVERIFY(window.arrFiles.empty());
    QVERIFY(!window.mFile);

    // The caption beside it opens nothing.
    QTest::mouseClick(window.Label1(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QCOMPARE(browser_.opened.size(), 3);
  }

  void pointerIsAHandOverTheLinkAndAnArrowAfterLeavingIt() {
    wStart& window = openMainWindow();
    DesktopLabel* link = window.Label2();
    QVERIFY(!link->testAttribute(Qt::WA_SetCursor));
    for (int round = 0; round < 2; ++round) {
      enter(link);
      QVERIFY(link->testAttribute(Qt::WA_SetCursor));
      QCOMPARE(link->MouseCursor(), Qt::PointingHandCursor);
      leave(link);
      QCOMPARE(link->MouseCursor(), Qt::ArrowCursor);
    }
    // Only the label's own cursor changes; the window and the caption keep theirs.
    QVERIFY(!window.testAttribute(Qt::WA_SetCursor));
    QVERIFY(!window.Content()->testAttribute(Qt::WA_SetCursor));
    DesktopLabel* caption = window.Label1();
    enter(caption);
    QVERIFY(!caption->testAttribute(Qt::WA_SetCursor));
    leave(caption);
    QVERIFY(!caption->testAttribute(Qt::WA_SetCursor));
  }

 private:
  BrowserStandIn browser_;
};

QTEST_MAIN(CreditLinkTest)
#include "tst_creditlink.moc"
