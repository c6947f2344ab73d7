#pragma once

#include <QString>
#include <memory>

#include "framework/FolderItem.h"

class QFile;

// A text file open for reading.
class TextInputStream {
 public:
  // Opens `file` for reading at its start; raises IOException when it cannot be opened.
  static std::shared_ptr<TextInputStream> Open(const FolderItem& file);
  ~TextInputStream();

  // The whole rest of the file as text, decoded with the default rules of DecodeText;
  // raises IOException when reading fails.
  QString ReadAll();
  void Close();

 private:
  explicit TextInputStream(std::unique_ptr<QFile> file);
  std::unique_ptr<QFile> file_;
};
