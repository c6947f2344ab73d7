#include "framework/TextRoutines.h"

int CountFields(const QString& text, const QString& separator) {
  if (separator.isEmpty()) return 1;
  return int(text.count(separator)) + 1;
}

QString NthField(const QString& text, const QString& separator, int n) {
  if (n < 1) return {};
  if (separator.isEmpty()) return n == 1 ? text : QString();
  return text.section(separator, n - 1, n - 1);
}

QString Lowercase(const QString& text) { return text.toLower(); }

QStringList Split(const QString& text, const QString& separator) {
  return text.split(separator, Qt::KeepEmptyParts);
}

QString Str(qint64 number) { return QString::number(number); }

bool EqualsIgnoringCase(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}
