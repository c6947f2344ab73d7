// The main window's twelve controls: the registry, every control's design right after
// creation, what the opening hides, anchoring, the keyboard and showing the draw controls.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/DesktopLabel.h"
#include "framework/Fonts.h"
#include "framework/Picture.h"
#include "support/TestSupport.h"
#include "window/myLabel.h"
#include "window/wStart.h"

namespace {

// The main window as its controls are right after creation: its opening hides nothing.
class UnopenedStart : public wStart {
 protected:
  // With the opening skipped, unopened_ keeps each control as Construct leaves it, including
  // stored visibility.
  void Opening() override {}
};

// visibleControls reports names in this order, so lists compared against it must follow it.
const QStringList kNames = {"ChooseFolderButton",
                            "myLabel",
                            "lblDice",
                            "btnDice",
                            "cnv",
                            "Label1",
                            "Label2",
                            "Label3",
                            "Label4",
                            "Canvas1",
                            "cbTextImpuls",
                            "cbMusik"};
// The five controls that ShowFields shows and hides together; opening hides them, leaving the
// other seven.
const QStringList kDrawControls = {"lblDice", "btnDice", "cnv", "cbTextImpuls", "cbMusik"};

DesktopUIControl* control(const wStart& window, const QString& name) {
  // myLabel is registered as a set member with an index, so it is fetched as member 0 rather than
  // by name alone.
  if (name == QLatin1String("myLabel")) return window.myLabel(0);
  return window.ControlByName(name);
}

QStringList visibleControls(const wStart& window) {
  QStringList visible;
  for (const QString& name : kNames) {
    if (control(window, name)->Visible()) visible << name;
  }
  return visible;
}

// Everything about a control but its visibility, to show that something changed nothing else.
QString stateBesidesVisibility(const wStart& window) {
  QString state;
  for (const QString& name : kNames) {
    DesktopUIControl* c = control(window, name);
    const QWidget* w = c->Widget();
    // Each line starts with name, enabled flag and geometry as x/y/width/height; class-specific
    // fields follow.
    state += QStringLiteral("%1 %2 %3/%4/%5/%6")
                 .arg(name)
                 .arg(c->Enabled())
                 .arg(w->x())
                 .arg(w->y())
                 .arg(w->width())
                 .arg(w->height());
    // The casts are independent, so a control adds whatever its class has: a label's text, a
    // button's caption, a box's visual state or a canvas's picture.
    if (auto* label = dynamic_cast<DesktopLabel*>(c)) state += QLatin1Char(' ') + label->Text();
    if (auto* button = dynamic_cast<DesktopButton*>(c))
      state += QLatin1Char(' ') + button->Caption();
    if (auto* box = dynamic_cast<DesktopCheckBox*>(c))
      state += QStringLiteral(" %1").arg(box->VisualState());
    if (auto* canvas = dynamic_cast<DesktopCanvas*>(c)) {
      // The backdrop is recorded by address (0 when there is none), so any replaced picture counts
      // as a change, even one with the same pixels.
      state += QStringLiteral(" %1").arg(quintptr(canvas->Backdrop().get()));
    }
    state += QLatin1Char('\n');
  }
  return state;
}

// Makes the window's content area exactly `content` big, out of the maximised state. A window
// maximised on the small offscreen screen is narrower than its content, so the frame's share is
// measured again after each step.
void resizeContent(DesktopWindow& window, QSize content) {
  // The resize below works on the normal state, so the window leaves the maximised one first and
  // the check waits until it has.
  window.showNormal();
  QTRY_VERIFY(!window.isMaximized());
  for (int step = 0; step < 3 && window.ContentSize() != content; ++step) {
    // The window grows by whatever the content still lacks. For example, a 1300 × 830 window with
    // 1280 × 800 content and a 1680 × 1000 target becomes 1700 × 1030. processEvents lets the new
    // size arrive before ContentSize is read again.
    window.resize(window.size() + content - window.ContentSize());
    QCoreApplication::processEvents();
  }
  // Fails the test if three steps did not reach the size.
  QCOMPARE(window.ContentSize(), content);
}

// Counts the Pressed events of whatever button it is bound to, so presses of different buttons can
// be told apart.
struct PressRecorder {
  int presses = 0;
  void Pressed(DesktopButton*) { ++presses; }
};

void pressKey(wStart& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The key goes to the focused widget, as a real key would, and to the window itself when nothing
  // has focus.
  QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
  QTest::keyClick(target, key, modifiers);
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Built once and shared by every test that only reads the design. Construct makes the
    // controls, and the wait makes Visible() and isVisible() meaningful.
    unopened_ = new UnopenedStart;
    unopened_->Construct();
    QVERIFY(QTest::qWaitForWindowExposed(unopened_));
  }

  void cleanupTestCase() {
    // If the window is already gone, the QPointer gives null, and deleting null does nothing.
    delete unopened_.data();
    closeAllWindows();
  }

  void cleanup() {
    // Tests that use openMainWindow leave the implicit instance open; it is closed here and any
    // scheduled deletions are run, so no window carries into the next test.
    if (wStart* window =
            dynamic_cast<wStart*>(DesktopWindow::FindImplicitInstance(wStart::kClassName))) {
      window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void registryHoldsTheTwelveControls() {
    const wStart& window = *unopened_;
    // The set counts once, by its one member.
    QCOMPARE(window.ControlCount(), 12);
    for (const QString& name : kNames) {
      if (name == QLatin1String("myLabel")) continue;
      QCOMPARE(window.ControlByName(name)->Name(), name);
      // Controls outside a set carry kNoIndex.
      QCOMPARE(window.ControlByName(name)->Index(), kNoIndex);
    }
    // The accessors find the registered controls under their own names.
    QCOMPARE(window.ChooseFolderButton(), window.ControlByName("ChooseFolderButton"));
    QCOMPARE(window.lblDice(), window.ControlByName("lblDice"));
    QCOMPARE(window.btnDice(), window.ControlByName("btnDice"));
    QCOMPARE(window.cnv(), window.ControlByName("cnv"));
    QCOMPARE(window.Label1(), window.ControlByName("Label1"));
    QCOMPARE(window.Label2(), window.ControlByName("Label2"));
    QCOMPARE(window.Label3(), window.ControlByName("Label3"));
    QCOMPARE(window.Label4(), window.ControlByName("Label4"));
    QCOMPARE(window.Canvas1(), window.ControlByName("Canvas1"));
    QCOMPARE(window.cbTextImpuls(), window.ControlByName("cbTextImpuls"));
    QCOMPARE(window.cbMusik(), window.ControlByName("cbMusik"));

    // The control set: one member, the instruction label, of the set's own class.
    DesktopLabel* instruction = window.myLabel(0);
    QVERIFY(dynamic_cast<::myLabel*>(instruction));
    QCOMPARE(instruction, window.ControlByNameIndex("myLabel", 0));
    QCOMPARE(instruction->Name(), QStringLiteral("myLabel"));
    QCOMPARE(instruction->Index(), 0);
    QCOMPARE(instruction->Text(), QStringLiteral("Wähle den Ordner mit den Bildern"));

    // Names and indexes never registered are lookup failures, as is a control of another class.
    QVERIFY_THROWS_EXCEPTION(KeyNotFoundException, window.myLabel(1));
    QVERIFY_THROWS_EXCEPTION(KeyNotFoundException, window.ControlByNameIndex("lblDice", 0));
    QVERIFY_THROWS_EXCEPTION(KeyNotFoundException, window.ControlByName("Label5"));
    // Checked throws rather than returning null when the control is not of the asked class.
    QVERIFY_THROWS_EXCEPTION(IllegalCastException,
                             DesktopWindow::Checked<DesktopButton>(window.ControlByName("Label1")));
  }

  void onlyTheNineDesignedEventsHaveHandlers() {
    const wStart& window = *unopened_;
    QVERIFY(window.ChooseFolderButton()->Pressed.IsBound());
    QVERIFY(window.btnDice()->Pressed.IsBound());
    QVERIFY(window.cnv()->ScaleFactorChanged.IsBound());
    QVERIFY(window.cnv()->Paint.IsBound());
    QVERIFY(window.Label2()->MouseDown.IsBound());
    QVERIFY(window.Label2()->MouseEnter.IsBound());
    QVERIFY(window.Label2()->MouseExit.IsBound());
    QVERIFY(window.cbTextImpuls()->ValueChanged.IsBound());
    QVERIFY(window.cbMusik()->ValueChanged.IsBound());
    // Label2 alone has mouse handlers; the other five labels have none of the three.
    for (DesktopLabel* label :
         {window.myLabel(0), window.lblDice(), window.Label1(), window.Label3(), window.Label4()}) {
      QVERIFY(!label->MouseDown.IsBound());
      QVERIFY(!label->MouseEnter.IsBound());
      QVERIFY(!label->MouseExit.IsBound());
    }
    QVERIFY(!window.Canvas1()->Paint.IsBound());
    QVERIFY(!window.Canvas1()->ScaleFactorChanged.IsBound());
  }

  // Both ways of building a member of the set end alike; the one without index needs a window.
  void labelSetMemberBuildsItselfCompletely() {
    // A bare window, so the counts below come from the label alone.
    auto* host = new DesktopWindow;
    // Without an index, the member registers itself in host at index 0.
    auto* member = new ::myLabel(host);
    QCOMPARE(host->ControlCount(), 1);
    // The hand-built member must match, field by field, the one Construct made.
    QCOMPARE(host->ControlByNameIndex("myLabel", 0), member);
    const DesktopLabel* built = unopened_->myLabel(0);
    QCOMPARE(member->Name(), built->Name());
    QCOMPARE(member->Index(), 0);
    QCOMPARE(member->Text(), built->Text());
    QCOMPARE(member->geometry(), built->geometry());
    QCOMPARE(member->font(), built->font());
    QCOMPARE(member->TextColor(), Color::RGB(0, 0, 0));
    QCOMPARE(member->TabIndex(), built->TabIndex());

    // With an index, registration is left to the creator, so host still holds one control.
    auto* indexed = new ::myLabel(host, 5);
    QCOMPARE(indexed->Index(), 5);
    QCOMPARE(host->ControlCount(), 1);  // its creator registers it
    delete host;

    // A member without a window cannot be built, and the constructor throws.
    QVERIFY_THROWS_EXCEPTION(NilObjectException, ::myLabel(nullptr));
  }

  void storedValuesRightAfterCreation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    // Positive values are pixel sizes; 0 means the resolved System font's own size.
    QTest::addColumn<int>("fontSize");  // -1: no font (canvases)
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("alignment");     // Qt alignment of labels, 0 for the others
    QTest::addColumn<QColor>("textColor");  // invalid for controls without a text colour
    QTest::addColumn<QString>("tooltip");

    // An invalid colour for buttons, boxes and canvases, whose branch never reads textColor.
    const QColor none;
    const QColor black(0, 0, 0);
    const QColor grey(121, 121, 121);
    const QColor blue(4, 51, 255);
    // Most labels are left-aligned and vertically centred; the description is top-aligned and the
    // version right-aligned.
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const QString description = QStringLiteral(
        "Du hast Bilder, Fotos und Grafiken, die zum Nachdenken und Schreiben anregen? Dann "
        "kannst du dieses kleine Tool nutzen, um aus einem Ordner mit den Bildern ein Bild "
        "zufällig zu ziehen.");
    const QString tooltip = QStringLiteral(
        "Wenn die Datei Textimpulse.txt im gleichen Verzeichnis wie die Bilder liegt, wird aus "
        "ihr zufällig ein Textimpuls gezogen und mit dem Bild ausgegeben.");

    // Rows come in the order of kNames; lblDice, btnDice and cbMusik are stored hidden.
    QTest::newRow("folder button") << "ChooseFolderButton"
                                   << "button" << QRect(326, 72, 116, 20) << 0 << true
                                   << "Ordner ..." << 0 << false << 0 << none << "";
    QTest::newRow("instruction label")
        << "myLabel"
        << "label" << QRect(99, 72, 215, 22) << 1 << true << "Wähle den Ordner mit den Bildern" << 0
        << false << left << black << "";
    QTest::newRow("count label") << "lblDice"
                                 << "label" << QRect(99, 104, 207, 20) << 6 << false
                                 << "Ziehe ein Bild aus <x> Bildern" << 0 << false << left << black
                                 << "";
    QTest::newRow("draw button") << "btnDice"
                                 << "button" << QRect(326, 106, 116, 20) << 7 << false
                                 << "Bild ziehen!" << 0 << false << 0 << none << "";
    // The canvas and the prompt box are stored visible; only the opening hides them, as
    // openingLeavesExactlySevenControlsVisible checks. The canvas ends at y 760, leaving room for
    // the credit line at 772.
    QTest::newRow("picture canvas") << "cnv"
                                    << "canvas" << QRect(20, 138, 1240, 622) << 9 << true << ""
                                    << -1 << false << 0 << none << "";
    QTest::newRow("credit caption")
        << "Label1"
        << "label" << QRect(20, 772, 155, 20) << 8 << true << "Ein kleiner Schreibhelfer von" << 11
        << false << left << grey << "";
    // The link starts at x 174, the caption's last column (20 + 155 − 1), hence the one-point
    // overlap.
    QTest::newRow("credit link") << "Label2"
                                 << "label" << QRect(174, 772, 82, 20) << 8 << true << "example.org"
                                 << 11 << true << left << blue << "";
    QTest::newRow("description") << "Label3"
                                 << "label" << QRect(99, 20, 681, 40) << 10 << true << description
                                 << 0 << false << int(Qt::AlignLeft | Qt::AlignTop) << black << "";
    // The version ends at x 1260, 20 short of the 1280 width, as the canvas does.
    QTest::newRow("version") << "Label4"
                             << "label" << QRect(1152, 772, 108, 20) << 11 << true
                             << "v1.1, 03/2024" << 11 << false
                             << int(Qt::AlignRight | Qt::AlignVCenter) << grey << "";
    QTest::newRow("logo canvas") << "Canvas1"
                                 << "canvas" << QRect(20, 9, 64, 64) << 12 << true << "" << -1
                                 << false << 0 << none << "";
    QTest::newRow("prompt box") << "cbTextImpuls"
                                << "checkbox" << QRect(454, 106, 119, 20) << 13 << true
                                << "mit Textimpuls" << 0 << false << 0 << none << tooltip;
    QTest::newRow("music box") << "cbMusik"
                               << "checkbox" << QRect(585, 106, 170, 20) << 14 << false
                               << "Zwei Minuten Musik" << 0 << false << 0 << none << "";
  }

  void storedValuesRightAfterCreation() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(int, tabIndex);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    QFETCH(int, fontSize);
    QFETCH(bool, underline);
    QFETCH(int, alignment);
    QFETCH(QColor, textColor);
    QFETCH(QString, tooltip);

    const wStart& window = *unopened_;
    // The window is at its design size, so every rect below is the stored one and not an anchored
    // one.
    QCOMPARE(window.ContentSize(), QSize(1280, 800));
    DesktopUIControl* c = control(window, name);
    QWidget* widget = c->Widget();
    QCOMPARE(c->Name(), name);
    QCOMPARE(c->WindowOrContainer(), &window);
    // Controls are children of the content widget, not of the window itself.
    QCOMPARE(widget->parentWidget(), window.Content());
    QCOMPARE(widget->geometry(), place);
    QCOMPARE(c->TabIndex(), tabIndex);
    QCOMPARE(c->Visible(), visible);
    // The window was exposed in initTestCase, so the stored flag and the widget's real visibility
    // must agree.
    QCOMPARE(widget->isVisible(), visible);
    QVERIFY(c->Enabled());
    QCOMPARE(c->Tooltip(), tooltip);

    if (kind == QLatin1String("button")) {
      auto* button = dynamic_cast<DesktopButton*>(c);
      QVERIFY(button);
      QCOMPARE(button->Caption(), text);
      // The draw button is the window's default button although it is stored hidden.
      QCOMPARE(button->Default(), name == QLatin1String("btnDice"));
      QVERIFY(!button->Cancel());
    } else if (kind == QLatin1String("label")) {
      auto* label = dynamic_cast<DesktopLabel*>(c);
      QVERIFY(label);
      QCOMPARE(label->Text(), text);
      // Plain text, so a draw's text is never read as markup.
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(int(label->alignment()), alignment);
      // Label4 is the only label with a right alignment; the others keep the default, which the Qt
      // alignment above shows as left.
      QCOMPARE(label->Alignment(),
               name == QLatin1String("Label4") ? TextAlignment::Right : TextAlignment::Default);
      // Only the description wraps.
      QCOMPARE(label->Multiline(), name == QLatin1String("Label3"));
      QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
      QCOMPARE(label->TextColor().ToQColor(), textColor);
      QCOMPARE(label->palette().color(QPalette::WindowText), textColor);
    } else if (kind == QLatin1String("checkbox")) {
      auto* box = dynamic_cast<DesktopCheckBox*>(c);
      QVERIFY(box);
      QCOMPARE(box->Caption(), text);
      QVERIFY(!box->Value());
      QCOMPARE(box->VisualState(), 0);
    } else {
      auto* canvas = dynamic_cast<DesktopCanvas*>(c);
      QVERIFY(canvas);
      // Canvases never take focus, which the tab-order test relies on.
      QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
      QVERIFY(!widget->autoFillBackground());  // transparent
    }

    // Canvases have -1 and no font to check.
    if (fontSize >= 0) {
      const QFont font = widget->font();
      const QFont standard = ResolveFont(QStringLiteral("System"));
      // Every sized control uses the System family; only its size differs.
      QCOMPARE(font.families(), standard.families());
      if (fontSize == 0) {
        QCOMPARE(font.pointSizeF(), standard.pointSizeF());
        QCOMPARE(font.pixelSize(), standard.pixelSize());
      } else {
        // Credit and version labels set a pixel size.
        QCOMPARE(font.pixelSize(), fontSize);
      }
      QCOMPARE(font.underline(), underline);
      QVERIFY(!font.bold());
      QVERIFY(!font.italic());
    }
  }

  void creditLineOverlapsByOnePointAndSharesItsTabIndex() {
    const wStart& window = *unopened_;
    const QRect caption = window.Label1()->geometry();
    const QRect link = window.Label2()->geometry();
    // Label1 covers x 20 to 174 and Label2 starts at 174, so exactly one column is shared.
    QCOMPARE(caption.intersected(link).width(), 1);
    QCOMPARE(window.Label1()->TabIndex(), 8);
    QCOMPARE(window.Label2()->TabIndex(), 8);
    // The link lies above the caption where they overlap: it was made later.
    QCOMPARE(window.Content()->childAt(QPoint(174, 780)), window.Label2());
  }

  // Every stored text, in the font it is shown in, fits the stored size: nothing is cut off
  // and no text runs into its neighbour. The count label's longest text has six digits.
  void everyStoredTextFitsItsControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");  // empty: the control's own
    QTest::newRow("instruction") << "myLabel"
                                 << "";
    QTest::newRow("count, 0") << "lblDice"
                              << "Ziehe ein Bild aus 0 Bildern";
    QTest::newRow("count, 999 999") << "lblDice"
                                    << "Ziehe ein Bild aus 999999 Bildern";
    QTest::newRow("credit caption") << "Label1"
                                    << "";
    QTest::newRow("credit link") << "Label2"
                                 << "";
    QTest::newRow("description") << "Label3"
                                 << "";
    QTest::newRow("version") << "Label4"
                             << "";
    QTest::newRow("folder button") << "ChooseFolderButton"
                                   << "";
    QTest::newRow("draw button") << "btnDice"
                                 << "";
    QTest::newRow("prompt box") << "cbTextImpuls"
                                << "";
    QTest::newRow("music box") << "cbMusik"
                               << "";
  }

  void everyStoredTextFitsItsControl() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QWidget* widget = control(*unopened_, name)->Widget();
    const QStyle* style = widget->style();
    // The room the style leaves for the text beside a box's indicator or a button's margins.
    QSize room = widget->size();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
      if (text.isEmpty()) text = label->text();
    } else if (auto* box = qobject_cast<const QCheckBox*>(widget)) {
      if (text.isEmpty()) text = box->text();
      // A box loses its indicator and the gap beside it.
      room.rwidth() -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
    } else if (auto* button = qobject_cast<const QPushButton*>(widget)) {
      if (text.isEmpty()) text = button->text();
      // A button loses its margin on both sides.
      room.rwidth() -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget);
    }
    const QFontMetricsF metrics(widget->font());
    // The description wraps within its width, so its height is what counts. The others are single
    // lines that need their advance and one line's height. For example, "Ziehe ein Bild aus 999999
    // Bildern" must advance at most 207 in the count label.
    const QRectF needed =
        name == QLatin1String("Label3")
            ? metrics.boundingRect(QRectF(QPointF(), room), Qt::TextWordWrap, text)
            : QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height());
    const QString what = QStringLiteral("%1 needs %2 × %3 in %4 × %5 (%6)")
                             .arg(text)
                             .arg(needed.width())
                             .arg(needed.height())
                             .arg(room.width())
                             .arg(room.height())
                             .arg(QFontInfo(widget->font()).family());
    // The message names the font actually found, since a fallback family is the usual cause of
    // overflow.
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(), qPrintable(what));
  }

  // On Linux the design's interface font is Nimbus Sans, which the desktop's default sans would
  // be too wide to replace; the other builds keep the platform's own.
  void theDesignsSystemFontIsResolvedPerBuild() {
    // Fontconfig names the family with its foundry when two foundries offer it.
    const QString linux =
        QFontInfo(ResolveFont(QStringLiteral("System"), BuildFlavour::Linux)).family();
    QVERIFY2(linux.startsWith(QLatin1String("Nimbus Sans")), qPrintable(linux));
    // This test run resolves as the Linux flavour, so Label1's real family equals the one resolved
    // for Linux.
    QCOMPARE(QFontInfo(unopened_->Label1()->font()).family(), linux);
    for (BuildFlavour flavour : {BuildFlavour::MacOS, BuildFlavour::Windows})
      QCOMPARE(ResolveFont(QStringLiteral("System"), flavour), QApplication::font());
    // A named family other than System passes through as it is.
    QCOMPARE(ResolveFont(QStringLiteral("Helvetica")).family(), QStringLiteral("Helvetica"));
  }

  void logoCanvasShowsTheLogoAndThePictureCanvasNothing() {
    const std::shared_ptr<Picture>& logo = unopened_->Canvas1()->Backdrop();
    QVERIFY(logo);
    QCOMPARE(logo->Width(), 64);
    QCOMPARE(logo->Height(), 64);
    QVERIFY(!unopened_->cnv()->Backdrop());

    // The logo is painted at the canvas's top-left corner.
    const QImage shown = grabImage(unopened_->Canvas1());
    // Rendered in the grab's format, so the two pixel values are comparable.
    const QImage expected = logo->Render().convertToFormat(shown.format());
    // The canvas is 64 × 64 like the logo, so equal sizes mean the grab is exactly the logo's
    // area.
    QCOMPARE(shown.size(), expected.size());
    QCOMPARE(shown.pixel(32, 32), expected.pixel(32, 32));
  }

  void openingLeavesExactlySevenControlsVisible() {
    wStart& window = openMainWindow();
    // The canvas and the prompt box, stored visible, are hidden too.
    QCOMPARE(visibleControls(window), QStringList({"ChooseFolderButton", "myLabel", "Label1",
                                                   "Label2", "Label3", "Label4", "Canvas1"}));
    for (const QString& name : kNames) QVERIFY(control(window, name)->Enabled());
  }

  void controlsFollowTheWindowsSize() {
    wStart& window = openMainWindow();
    // Hidden controls follow too: the draw controls are still hidden here.
    resizeContent(window, QSize(1680, 1000));

    // 400 × 200 more content widens and heightens the canvas by the same amount (1240 × 622 to
    // 1640 × 822), so it is anchored on all four sides.
    QCOMPARE(window.cnv()->geometry(), QRect(20, 138, 1640, 822));
    // Moved by 400 and 200 (1152 to 1552, 772 to 972): anchored right and bottom.
    QCOMPARE(window.Label4()->geometry(), QRect(1552, 972, 108, 20));
    // Only the y changes: the credit line is anchored left and bottom.
    QCOMPARE(window.Label1()->geometry(), QRect(20, 972, 155, 20));
    QCOMPARE(window.Label2()->geometry(), QRect(174, 972, 82, 20));
    // The top controls keep their stored places.
    QCOMPARE(window.ChooseFolderButton()->geometry(), QRect(326, 72, 116, 20));
    QCOMPARE(window.myLabel(0)->geometry(), QRect(99, 72, 215, 22));
    QCOMPARE(window.lblDice()->geometry(), QRect(99, 104, 207, 20));
    QCOMPARE(window.btnDice()->geometry(), QRect(326, 106, 116, 20));
    QCOMPARE(window.Label3()->geometry(), QRect(99, 20, 681, 40));
    QCOMPARE(window.Canvas1()->geometry(), QRect(20, 9, 64, 64));
    QCOMPARE(window.cbTextImpuls()->geometry(), QRect(454, 106, 119, 20));
    QCOMPARE(window.cbMusik()->geometry(), QRect(585, 106, 170, 20));
    window.ShowFields(true);
    // Showing the draw controls changes no geometry.
    QCOMPARE(window.cnv()->geometry(), QRect(20, 138, 1640, 822));

    // Back at the design size everything is where it was built.
    resizeContent(window, QSize(1280, 800));
    // Shrinking reverses the anchoring exactly.
    QCOMPARE(window.cnv()->geometry(), QRect(20, 138, 1240, 622));
    QCOMPARE(window.Label4()->geometry(), QRect(1152, 772, 108, 20));
    QCOMPARE(window.Label2()->geometry(), QRect(174, 772, 82, 20));
  }

  void returnPressesTheDrawButtonOnlyWhileItIsShownAndEnabled() {
    wStart& window = openMainWindow();
    PressRecorder recorder;
    PressRecorder folderRecorder;
    window.btnDice()->Pressed.Bind(&recorder, &PressRecorder::Pressed);
    window.ChooseFolderButton()->Pressed.Bind(&folderRecorder, &PressRecorder::Pressed);
    window.activateWindow();
    // Keys are sent only once the window is active, so they reach its focus widget.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Hidden after opening: Return and Enter do nothing.
    window.ChooseFolderButton()->setFocus();
    pressKey(window, Qt::Key_Return);
    pressKey(window, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(recorder.presses, 0);

    window.ShowFields(true);
    struct Case {
      QWidget* focus;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    };
    // Each case should add exactly one press of the draw button, whatever has focus and whichever
    // of the two keys is used.
    const Case cases[] = {
        {window.ChooseFolderButton(), Qt::Key_Return, Qt::NoModifier},
        {window.ChooseFolderButton(), Qt::Key_Enter, Qt::KeypadModifier},
        {window.cbTextImpuls(), Qt::Key_Return, Qt::NoModifier},
        // The draw button itself, focused, is pressed once, not twice.
        {window.btnDice(), Qt::Key_Return, Qt::NoModifier},
    };
    int expected = 0;
    for (const Case& c : cases) {
      c.focus->setFocus();
      // Confirms that the focus took, or else the key would land elsewhere and the count would
      // prove nothing.
      QCOMPARE(window.focusWidget(), c.focus);
      pressKey(window, c.key, c.modifiers);
      QCOMPARE(recorder.presses, ++expected);
    }
    // Return on the prompt box pressed the draw button, not the box.
    QVERIFY(!window.cbTextImpuls()->Value());

    window.ChooseFolderButton()->setFocus();
    // Shown but disabled: Return presses nothing.
    window.btnDice()->SetEnabled(false);
    pressKey(window, Qt::Key_Return);
    QCOMPARE(recorder.presses, expected);

    window.btnDice()->SetEnabled(true);
    // Enabled but hidden again: Return still presses nothing.
    window.ShowFields(false);
    pressKey(window, Qt::Key_Return);
    QCOMPARE(recorder.presses, expected);
    // Return never presses the focused folder button.
    QCOMPARE(folderRecorder.presses, 0);
  }

  void tabWalksTheFocusableControlsInTabIndexOrder() {
    wStart& window = openMainWindow();
    window.ShowFields(true);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Tab index order 0, 7, 13, 14, then back to the start; labels and canvases never take focus.
    const QList<QWidget*> order = {window.ChooseFolderButton(), window.btnDice(),
                                   window.cbTextImpuls(), window.cbMusik(),
                                   window.ChooseFolderButton()};
    window.ChooseFolderButton()->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
      pressKey(window, Qt::Key_Tab);
      QCOMPARE(window.focusWidget(), order.at(i));
    }
    // Back-tab from the folder button wraps to the last one.
    pressKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(window.focusWidget(), window.cbMusik());

    // While the draw controls are hidden only the folder button takes the focus.
    window.ShowFields(false);
    window.ChooseFolderButton()->setFocus();
    // With the rest hidden, Tab wraps straight back to the folder button.
    pressKey(window, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), window.ChooseFolderButton());
  }

  void showFieldsShowsAndHidesTheFiveTogetherAndChangesNothingElse() {
    wStart& window = openMainWindow();
    const QStringList alwaysVisible = visibleControls(window);
    // Values other than the defaults are set first, so the snapshot would reveal if ShowFields
    // reset any of them.
    window.cbTextImpuls()->SetEnabled(false);
    window.cbMusik()->SetValue(true);
    window.lblDice()->SetText(QStringLiteral("Ziehe ein Bild aus 3 Bildern"));
    window.cnv()->SetBackdrop(std::make_shared<Picture>(10, 10, 32));
    const QString before = stateBesidesVisibility(window);

    // Repeated calls in each direction show that showing or hiding twice leaves the same state as
    // once.
    for (bool show : {true, true, false, false, true}) {
      window.ShowFields(show);
      // Shown, all twelve in kNames; hidden, the seven that the opening left.
      QCOMPARE(visibleControls(window), show ? kNames : alwaysVisible);
      for (const QString& name : kDrawControls)
        QCOMPARE(control(window, name)->Widget()->isVisible(), show);
      QCOMPARE(stateBesidesVisibility(window), before);
    }
    QVERIFY(!window.cbTextImpuls()->Enabled());
    QVERIFY(window.cbMusik()->Value());
  }

 private:
  // Becomes null if the window is deleted elsewhere, so cleanupTestCase never deletes it twice.
  QPointer<UnopenedStart> unopened_;
};

// Creates the application and runs each private slot as a test, with its _data rows where given.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
