#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPaintDevice;

// The part of a text that can land inside `visible` when it is laid out from `origin` (the
// first line's left end and baseline) in `font`, wrapped at `wrapWidth` (0: unwrapped),
// with CR, LF and CR LF as line separators. Lines that start below the area and the run of
// an unwrapped line past its right edge are left out (with a margin for glyphs that reach
// over an edge), so the time spent on it is bounded by the area, not by the text. A text
// that fits is given back whole, with its breaks made line separators; only marks past the
// 30th in a row on one letter are dropped, as no font stacks them.
QString VisibleText(const QString& text, const QFont& font, QPaintDevice* device, QRectF visible,
                    QPointF origin, qreal wrapWidth);
