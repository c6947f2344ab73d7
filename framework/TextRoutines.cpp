/*
 * Thin wrappers over QString that fix each rule: LastField cuts after the last separator, Split
 * keeps empty pieces, and case is ignored only between texts of equal length.
 */
#include "framework/TextRoutines.h"

#include <utility>

QString LastField(const QString& text, const QString& separator) {
  if (separator.isEmpty()) return text;
  // A one-character separator is searched as a single character; "a.b.c" cut at "." finds 3 and
  // gives "c".
  const qsizetype at =
      separator.size() == 1 ? text.lastIndexOf(separator.front()) : text.lastIndexOf(separator);
  return at < 0 ? text : text.mid(at + separator.size());
}

QString Lowercase(QString text) {
  return std::move(text).toLower();
}

QStringList Split(const QString& text, const QString& separator) {
  return text.split(separator, Qt::KeepEmptyParts);
}

QString Str(qint64 number) {
  return QString::number(number);
}

bool EqualsIgnoringCase(const QString& a, const QString& b) {
  // Case folding keeps the length, so texts of different lengths never match.
  return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}
