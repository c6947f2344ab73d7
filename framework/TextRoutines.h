#pragma once

#include <QString>
#include <QStringList>

// The text routines the program uses, with their exact rules.

// The number of fields of `text` cut at every `separator`; a text without it is one field.
int CountFields(const QString& text, const QString& separator);
// Field `n` (counted from 1) of `text` cut at every `separator`; empty past the last field.
QString NthField(const QString& text, const QString& separator, int n);
// `text` with its letters lower-cased, independent of any locale.
QString Lowercase(const QString& text);
// The pieces of `text` between successive occurrences of `separator`, empty pieces included.
QStringList Split(const QString& text, const QString& separator);
// `number` in plain decimal digits.
QString Str(qint64 number);
// Whether two texts match without regard to letter case.
bool EqualsIgnoringCase(const QString& a, const QString& b);
