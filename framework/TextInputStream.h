#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "framework/FolderItem.h"

class QFile;

// A text file open for reading.
class TextInputStream {
 public:
  // The largest file ReadAll takes whole: text files here hold short lines a person wrote, and a
  // stranger's file of gigabytes must not take the program's memory and time.
  static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

  // Opens `file` for reading at its start; raises IOException when it cannot be opened.
  static std::shared_ptr<TextInputStream> Open(const FolderItem& file);
  ~TextInputStream();

  // The whole rest of the file as text, decoded with the default rules of DecodeText;
  // raises IOException when reading fails or the file holds more than kMaxBytes.
  QString ReadAll();
  void Close();

 private:
  explicit TextInputStream(std::unique_ptr<QFile> file);
  std::unique_ptr<QFile> file_;
};
