#include "framework/VisibleText.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "framework/TextLines.h"

namespace {

// A paragraph is measured in prefixes that double, from this many characters.
constexpr qsizetype kFirstMeasure = 256;
// Lines below the area and width past its right edge that are laid out all the same: glyphs
// taller than the font's ascent, and shaping that looks at the characters after a cut.
constexpr int kSpareLines = 2;
constexpr qreal kSpareWidthInLines = 4;
// No glyph that leaves ink advances less than this; a visible line holds at most one
// character per pixel of its width. Zero-width characters past that are dropped.
constexpr qreal kNarrowestAdvance = 1;
// How far past a cut a cluster (a base and its marks) is looked for; a longer cluster is cut.
constexpr qsizetype kClusterLookahead = 64;
// Marks kept on one base, as in Unicode's stream-safe text: fonts stack no more, and a
// stack of thousands costs the shaper time in proportion to its square.
constexpr int kMostMarksInARow = 30;

bool isBreak(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// `cut` moved forward to the end of the cluster it falls in, looking at most a little ahead.
qsizetype clusterEnd(const QString& text, qsizetype start, qsizetype cut, qsizetype end) {
  const qsizetype from = std::max(start, cut - kClusterLookahead);
  const qsizetype to = std::min(end, cut + kClusterLookahead);
  const QString window = text.mid(from, to - from);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
  finder.setPosition(int(cut - from));
  if (finder.isAtBoundary()) return cut;
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? to : from + next;
}

// `part` without the marks beyond the first few in a row.
QString withoutExcessMarks(QStringView part) {
  QString kept;
  kept.reserve(part.size());
  int marks = 0;
  for (const QChar c : part) {
    marks = c.isMark() ? marks + 1 : 0;
    if (marks <= kMostMarksInARow) kept += c;
  }
  return kept;
}

}  // namespace

QString VisibleText(const QString& text, const QFont& font, QPaintDevice* device, QRectF visible,
                    QPointF origin, qreal wrapWidth) {
  const QFontMetricsF metrics(font, device);
  const qreal lineSpacing = std::max<qreal>(1, metrics.lineSpacing());
  const bool wrap = wrapWidth > 0;
  // Lines are laid out one line spacing apart from the first line's top downwards.
  const qreal firstTop = origin.y() - metrics.ascent();
  qsizetype rowsLeft = qsizetype(std::ceil((visible.bottom() - firstTop) / lineSpacing));
  rowsLeft = std::max<qsizetype>(rowsLeft, 1) + kSpareLines;
  // How far a line reaches before its end cannot be seen.
  const qreal reach =
      std::max<qreal>(0, visible.right() - origin.x()) + kSpareWidthInLines * lineSpacing;
  const qreal lineWidth = wrap ? wrapWidth : reach;
  const qsizetype mostPerLine = qsizetype(std::ceil(lineWidth / kNarrowestAdvance)) + 1;

  QString kept;
  qsizetype start = 0;
  const qsizetype size = text.size();
  for (;;) {
    // One paragraph from `start`, measured in growing prefixes until it ends or passes the
    // bottom or the right edge; only its end is searched for as far as it is measured.
    const qsizetype most = wrap ? rowsLeft * mostPerLine : mostPerLine;
    qsizetype length = std::min(kFirstMeasure, most);
    qsizetype end = start;
    bool whole = false;
    qsizetype lines = 0;
    for (;;) {
      const qsizetype limit = std::min(size, start + length);
      while (end < limit && !isBreak(text.at(end))) ++end;
      whole = end < limit || limit == size;
      if (!whole) end = clusterEnd(text, start, end, size);
      // Laid out by the same rule as the paint, so the kept text paints the same pixels.
      const TextLines measured(withoutExcessMarks(QStringView(text).mid(start, end - start)), font,
                               device, wrapWidth);
      lines = measured.Count();
      if (whole || length >= most) break;
      if (lines >= rowsLeft) break;
      if (!wrap && measured.LastWidth() >= reach) break;
      length *= 2;
    }
    kept += withoutExcessMarks(QStringView(text).mid(start, end - start));
    rowsLeft -= std::max<qsizetype>(1, lines);
    if (!whole) {
      // The rest of the paragraph cannot be seen; skip to its end without looking at it
      // when no further line could be seen either.
      if (rowsLeft <= 0) break;
      while (end < size && !isBreak(text.at(end))) ++end;
    }
    if (end >= size || rowsLeft <= 0) break;
    kept += QChar::LineSeparator;
    const bool crlf = text.at(end) == QLatin1Char('\r') && end + 1 < size &&
                      text.at(end + 1) == QLatin1Char('\n');
    start = end + (crlf ? 2 : 1);
    if (start == size) break;
  }
  return kept;
}
