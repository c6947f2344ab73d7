/*
 * Serves a decoder's reads from memory first and the file after: readData copies whatever lies
 * inside the head, then asks readFile for the rest at the same offset, never past size_. A stop
 * request makes a read fail with -1; it is checked before reading and again after each file read.
 */
#include "framework/PictureStream.h"

#include <QFile>
#include <algorithm>
#include <cstring>

PictureStream::PictureStream(QByteArray head, std::shared_ptr<QFile> file, qint64 size,
                             std::stop_token stop, FileWait fileWait)
    : head_(std::move(head)),
      file_(std::move(file)),
      size_(file_ ? size : head_.size()),
      stop_(std::move(stop)),
      fileWait_(std::move(fileWait)) {
  // Decoders read in steps of their own; a buffer here would only copy each step once more.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

PictureStream::~PictureStream() = default;

qint64 PictureStream::readData(char* data, qint64 maxSize) {
  const auto cancelled = [this] {
    setErrorString(QStringLiteral("The read was cancelled."));
    return qint64(-1);
  };
  if (stop_.stop_requested()) return cancelled();
  const qint64 at = pos();
  // Clamped so that a read at or past size_ asks for nothing and returns 0, the end of data; for
  // example size_ 100, position 90 and maxSize 64 give 10.
  const qint64 wanted = std::clamp<qint64>(size_ - at, 0, maxSize);
  qint64 done = 0;
  if (at < head_.size()) {
    done = std::min<qint64>(wanted, head_.size() - at);
    std::memcpy(data, head_.constData() + at, size_t(done));
  }
  if (done < wanted && file_) {
    const qint64 got = readFile(at + done, data + done, wanted - done);
    // If head bytes were already copied, they are still returned; the file's error then shows at
    // the next read, which starts in the file.
    if (got < 0) return done > 0 ? done : got;
    done += got;
    if (stop_.stop_requested()) return cancelled();
  }
  return done;
}

qint64 PictureStream::readFile(qint64 at, char* data, qint64 maxSize) {
  if (file_->pos() != at && !file_->seek(at)) {
    setErrorString(file_->errorString());
    return -1;
  }
  if (fileWait_) fileWait_(true);
  const qint64 got = file_->read(data, maxSize);
  if (fileWait_) fileWait_(false);
  if (got < 0) setErrorString(file_->errorString());
  return got;
}
