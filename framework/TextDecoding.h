#pragma once

#include <QByteArray>
#include <QString>

// Text files are read as UTF-8 (a byte-order mark is dropped), or as UTF-16 when they begin
// with its byte-order mark (little- or big-endian). Bytes that are not valid UTF-8 mark a file
// written by an older Windows editor, which is read as Windows-1252, so its umlauts, quotes
// and dashes come out right.
QString DecodeText(const QByteArray& bytes);
QString DecodeWindows1252(const QByteArray& bytes);
