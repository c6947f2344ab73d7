#pragma once

#include <QString>
#include <QStringList>

// The text routines the program uses, with their exact rules.

// The last field of `text` cut at every `separator`: the text after its last occurrence, or
// the whole text when it holds none.
QString LastField(const QString& text, const QString& separator);
// `text` with its letters lower-cased, independent of any locale.
QString Lowercase(QString text);
// The pieces of `text` between successive occurrences of `separator`, empty pieces included.
QStringList Split(const QString& text, const QString& separator);
// `number` in plain decimal digits.
QString Str(qint64 number);
// Whether two texts match without regard to letter case.
bool EqualsIgnoringCase(const QString& a, const QString& b);
