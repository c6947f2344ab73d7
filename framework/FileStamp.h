#pragma once

#include <QtGlobal>

// What a file looked like at one moment: enough to tell that it changed since, also when it
// was replaced by a file of the same size and modification time (`cp -p`, `rsync -t`, the
// two-second times of FAT). The change time is set by the system on every change and cannot
// be set back.
struct FileStamp {
  bool exists = false;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = -1;
  qint64 modifiedNs = 0;
  qint64 changedNs = 0;
  bool operator==(const FileStamp& other) const = default;
};
