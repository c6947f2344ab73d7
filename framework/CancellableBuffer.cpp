/*
 * Copies bytes from the held array at the device's current position, and fails every read once a
 * stop is requested.
 */
#include "framework/CancellableBuffer.h"

#include <algorithm>
#include <cstring>

CancellableBuffer::CancellableBuffer(QByteArray data, std::stop_token stop)
    : data_(std::move(data)), stop_(std::move(stop)) {
  open(QIODevice::ReadOnly);
}

qint64 CancellableBuffer::readData(char* data, qint64 maxSize) {
  if (stop_.stop_requested()) {
    setErrorString(QStringLiteral("The read was cancelled."));
    return -1;
  }
  // Past the end the count clamps to 0, which ends the read.
  const qint64 count = std::clamp<qint64>(data_.size() - pos(), 0, maxSize);
  if (count > 0) std::memcpy(data, data_.constData() + pos(), size_t(count));
  return count;
}
