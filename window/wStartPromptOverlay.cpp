/*
 * Paints a prompt over the bottom of the canvas backdrop while the prompt box is ticked. It draws
 * a see-through grey band first, then the prompt's first line in large type and, if there is one,
 * a second line in small type. Each paint fetches a fresh random prompt through ShowText, so every
 * repaint may show another prompt.
 */
#include <optional>

#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "window/wStart.h"

namespace {

const QString kLineSeparator = QStringLiteral("|");
constexpr Color kBandColor = Color::RGB(128, 128, 128);
constexpr double kBandTransparency = 35;
// Band and lines are measured up from the picture's bottom edge. With h = 600, the band starts at
// y 500, the first line sits at 535 and the second at 585.
constexpr qint64 kBandHeight = 100;
constexpr Color kTextColor = Color::RGB(0, 0, 0);
const QString kFontName = QStringLiteral("Helvetica");
constexpr double kTextLeft = 20;
constexpr double kFirstLineSize = 20;
constexpr qint64 kFirstLineAboveBottom = 65;
// The first line wraps at w - 40, which leaves it the same 20-pixel margin on the right as
// kTextLeft gives on the left.
constexpr qint64 kFirstLineWrapMargin = 40;
constexpr double kSecondLineSize = 14;
constexpr qint64 kSecondLineAboveBottom = 15;

// The two display lines of a prompt: the text before its first "|", and the text after it
// when there is exactly one. Found by search, since splitting would copy a long prompt whole
// on every paint.
struct DisplayLines {
  QString first;
  std::optional<QString> second;
};

DisplayLines displayLines(const QString& prompt) {
  const qsizetype bar = prompt.indexOf(kLineSeparator);
  if (bar < 0) return {prompt, std::nullopt};
  DisplayLines lines{prompt.left(bar), std::nullopt};
  // Only a single bar gives a second line. "a|b" shows a, then b, while "a|b|c" shows a alone.
  if (prompt.indexOf(kLineSeparator, bar + 1) < 0) lines.second = prompt.mid(bar + 1);
  return lines;
}

}  // namespace

void wStart::cnv_Paint(DesktopCanvas* canvas, Graphics& g, const std::vector<QRect>&) {
  const std::shared_ptr<Picture>& picture = canvas->Backdrop();
  // Without a backdrop there is no picture size to place the band by, so nothing is painted.
  if (!picture) return;
  if (!cbTextImpuls()->Value()) return;
  const DisplayLines lines = displayLines(ShowText());

  // Positions come from the backdrop picture's size, not the canvas's.
  const qint64 w = picture->Width();
  const qint64 h = picture->Height();
  g.SetDrawingColor(kBandColor);
  g.SetTransparency(kBandTransparency);
  g.FillRectangle(0, double(h - kBandHeight), double(w), double(kBandHeight));

  g.SetDrawingColor(kTextColor);
  g.SetTransparency(0);
  g.SetFontName(kFontName);
  g.SetFontSize(kFirstLineSize);
  g.DrawText(lines.first, kTextLeft, double(h - kFirstLineAboveBottom),
             double(w - kFirstLineWrapMargin), false);
  if (lines.second) {
    g.SetFontSize(kSecondLineSize);
    g.DrawText(*lines.second, kTextLeft, double(h - kSecondLineAboveBottom), 0, false);
  }
}

void wStart::cnv_ScaleFactorChanged(DesktopCanvas* canvas) {
  // The repaint redraws the band with a newly drawn prompt.
  canvas->Refresh(false);
}

void wStart::cbTextImpuls_ValueChanged(DesktopCheckBox*) {
  // Repainting is enough here, because cnv_Paint checks the box itself on every paint.
  cnv()->Refresh(false);
}
