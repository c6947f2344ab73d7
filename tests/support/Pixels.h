#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTest>

// Whether the pixel at `at` is opaque and within `tolerance` of `color` in each channel.
bool shows(const QImage& image, QPoint at, QColor color, int tolerance);
// The prompt's band, grey at 65 % opacity, over a pixel of `picture`'s colour.
QColor bandOver(QColor picture);
// The pixel at `at` in words, for a failed check.
QString describe(const QImage& image, QPoint at);

#define VERIFY_SHOWS(image, at, color, tolerance) \
  QVERIFY2(shows(image, at, color, tolerance), qPrintable(describe(image, at)))
#define VERIFY_NOT_SHOWS(image, at, color, tolerance) \
  QVERIFY2(!shows(image, at, color, tolerance), qPrintable(describe(image, at)))
