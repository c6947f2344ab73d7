#pragma once

#include <QByteArray>
#include <QIODevice>
#include <functional>
#include <memory>
#include <stop_token>

class QFile;

// A picture's bytes as a device a decoder reads: the first ones (the head) from memory, the
// rest from the file as the decoder asks for them, so that nothing holds the whole file. A
// reader that only looks at the head to find the format never waits for the file. Every read
// fails once `stop` asks it to, so a decoder nobody waits for ends at its next read. Each read
// of the file is announced to `fileWait` (true before it, false after it).
class PictureStream : public QIODevice {
 public:
  using FileWait = std::function<void(bool waiting)>;

  // `size` bounds what is read: a file that grows while it is decoded is read no further.
  // Without a file, the head is all there is.
  PictureStream(QByteArray head, std::shared_ptr<QFile> file, qint64 size, std::stop_token stop,
                FileWait fileWait = {});
  ~PictureStream() override;

  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 readFile(qint64 at, char* data, qint64 maxSize);

  QByteArray head_;
  std::shared_ptr<QFile> file_;
  qint64 size_;
  std::stop_token stop_;
  FileWait fileWait_;
};
