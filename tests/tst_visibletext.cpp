// The prompt's text laid out only as far as it can be seen: the same pixels as a layout of the
// whole text, and a bounded time for texts of any length and content.
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/TextLines.h"
#include "framework/VisibleText.h"
#include "support/Pixels.h"
#include "support/TestSupport.h"
#include "window/wStart.h"

namespace {

// The overlay's geometry on a canvas of its minimum size.
const QSize kCanvas(1240, 622);
constexpr double kLeft = 20;
constexpr double kFirstBaseline = 622 - 65;
constexpr double kWrapWidth = 1240 - 40;
constexpr double kSecondBaseline = 622 - 15;
constexpr double kFirstSize = 20;
constexpr double kSecondSize = 14;
// Blending the prompt's band may round a channel either way.
constexpr int kBandTolerance = 2;
// A paint that has not ended by then leaves the window frozen: the bound catches that, not a
// slow machine, so it holds for the sanitizer build on a busy machine (a tenth of a second
// there when quiet). How fast the paint is belongs to the bench.
constexpr qint64 kPaintBoundMs = 10000;

QFont overlayFont(double size) {
  QFont font(QStringLiteral("Helvetica"));
  font.setPixelSize(qRound(size));
  return font;
}

// The whole text painted by the painter's own line layout, nothing left out: its line breaks
// made line separators, as the trimmed text gives them.
void drawWhole(QPainter& painter, const QString& text, double size, double y, double wrapWidth) {
  QString whole = text;
  whole.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
  whole.replace(QLatin1Char('\r'), QChar::LineSeparator);
  whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
  painter.setPen(Qt::black);
  TextLines(whole, overlayFont(size), painter.device(), wrapWidth)
      .Paint(painter, QPointF(kLeft, y));
}

QImage blankCanvas() {
  QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// Both display lines drawn through Graphics, as the overlay draws them.
QImage drawnByGraphics(const QString& first, const QString& second) {
  QImage image = blankCanvas();
  {
    Graphics g(image, kCanvas);
    g.SetDrawingColor(Color::RGB(0, 0, 0));
    g.SetFontName(QStringLiteral("Helvetica"));
    g.SetFontSize(kFirstSize);
    g.DrawText(first, kLeft, kFirstBaseline, kWrapWidth, false);
    g.SetFontSize(kSecondSize);
    g.DrawText(second, kLeft, kSecondBaseline, 0, false);
  }
  return image;
}

QImage drawnWhole(const QString& first, const QString& second) {
  QImage image = blankCanvas();
  QPainter painter(&image);
  drawWhole(painter, first, kFirstSize, kFirstBaseline, kWrapWidth);
  drawWhole(painter, second, kSecondSize, kSecondBaseline, 0);
  return image;
}

QString repeated(const QString& piece, qsizetype length) {
  QString text;
  text.reserve(length + piece.size());
  while (text.size() < length) text += piece;
  text.truncate(length);
  return text;
}

}  // namespace

class VisibleTextTest : public QObject {
  Q_OBJECT

 private slots:
  void sameAsTheWholeLayout_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("short") << QStringLiteral("Haus") << QStringLiteral("Wer wohnt hier?");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("umlauts and quotes")
        << QStringLiteral("„Straße“ – Größe €") << QStringLiteral("Übermut … Ärger");
    QTest::newRow("wraps over several lines")
        << repeated(QStringLiteral("Ein langer Satz über den Rand "), 400)
        << repeated(QStringLiteral("zweite Zeile "), 300);
    QTest::newRow("line breaks") << QStringLiteral("A\r\nB\rC\nD\n") << QStringLiteral("x\ny");
    QTest::newRow("combining marks") << repeated(QStringLiteral("a\u0301e\u0308 "), 3000)
                                     << repeated(QStringLiteral("o\u0308\u0301"), 3000);
    QTest::newRow("right to left, wrapped")
        << repeated(QStringLiteral("שלום עולם "), 2000) << QStringLiteral("kurz");
    // Long enough to be cut, short enough for the whole layout to finish quickly.
    QTest::newRow("no spaces") << repeated(QStringLiteral("abcdefghij"), 20000)
                               << repeated(QStringLiteral("WWWiii"), 20000);
    QTest::newRow("many short lines")
        << repeated(QStringLiteral("Zeile\r"), 20000) << repeated(QStringLiteral("Zeile\n"), 20000);
    QTest::newRow("NUL") << repeated(QString(QChar(0)) + QStringLiteral("ab"), 20000)
                         << repeated(QString(QChar(0)), 5000);
  }

  void sameAsTheWholeLayout() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QImage expected = drawnWhole(first, second);
    QCOMPARE(drawnByGraphics(first, second), expected);
  }

  void shortTextIsLaidOutWhole() {
    const QFont font = overlayFont(kFirstSize);
    QImage image = blankCanvas();
    const QRectF area(QPointF(0, 0), QSizeF(kCanvas));
    const QPointF origin(kLeft, kFirstBaseline);
    QCOMPARE(VisibleText(QStringLiteral("A\r\nB\rC\nD\n"), font, &image, area, origin, kWrapWidth),
             QStringLiteral("A\u2028B\u2028C\u2028D\u2028"));
    // A long line keeps far fewer characters than it has, and its start.
    const QString longLine = repeated(QStringLiteral("x"), 1000000);
    const QString kept = VisibleText(longLine, font, &image, area, origin, kWrapWidth);
    QVERIFY2(kept.size() < 20000, qPrintable(QString::number(kept.size())));
    QVERIFY(longLine.startsWith(kept));
  }

  void hostilePromptIsPaintedInBoundedTime_data() {
    QTest::addColumn<QString>("prompt");
    const qsizetype million = 1000000;
    QTest::newRow("1 M without spaces") << repeated(QStringLiteral("x"), million);
    QTest::newRow("1 M with spaces") << repeated(QStringLiteral("Wort "), million);
    QTest::newRow("1 M combining marks on one base")
        << QStringLiteral("a") + repeated(QStringLiteral("\u0301"), million);
    QTest::newRow("1 M marked letters") << repeated(QStringLiteral("a\u0301\u0308"), million);
    QTest::newRow("1 M NUL") << repeated(QString(QChar(0)), million);
    QTest::newRow("100 k lines after CR") << repeated(QStringLiteral("Zeile\r"), 600000);
    QTest::newRow("100 k line separators") << repeated(QString(QChar::LineSeparator), 100000);
    QTest::newRow("1 M in the second line")
        << QStringLiteral("Haus|") + repeated(QStringLiteral("y"), million);
    QTest::newRow("10 M without spaces") << repeated(QStringLiteral("x"), 10 * million);
  }

  // Through the window, as a writer sees it: the prompt over a drawn picture.
  void hostilePromptIsPaintedInBoundedTime() {
    QFETCH(QString, prompt);
    ScriptedDialogs dialogs;
    TempFolder folder;
    folder.writeImage(QStringLiteral("bild.png"), 200, 100);
    wStart& window = openMainWindow();
    window.showNormal();
    window.resize(1280, 800);
    chooseFolder(window, dialogs, folder.path());
    window.btnDice()->click();
    window.arrText = QStringList{prompt};
    prompt.clear();
    window.cbTextImpuls()->SetValue(true);
    QElapsedTimer clock;
    clock.start();
    const QImage shown = grabImage(window.cnv());
    const qint64 elapsed = clock.elapsed();
    qInfo("%lld ms", elapsed);
    // The paint got as far as the prompt's band, beside where its text can reach.
    const std::shared_ptr<Picture> picture = window.cnv()->Backdrop();
    const QPoint band(int(picture->Width()) - 3, int(picture->Height()) - 3);
    VERIFY_SHOWS(shown, band, bandOver(picture->Render().pixelColor(band)), kBandTolerance);
    QVERIFY2(elapsed < kPaintBoundMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    closeAllWindows();
  }
};

QTEST_MAIN(VisibleTextTest)
#include "tst_visibletext.moc"
