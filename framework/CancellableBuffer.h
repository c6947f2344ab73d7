#pragma once

#include <QByteArray>
#include <QIODevice>
#include <stop_token>

// Bytes in memory read as a device that fails every read once `stop` asks it to: a decoder
// reading from it then ends at its next read instead of finishing a picture nobody wants.
class CancellableBuffer : public QIODevice {
 public:
  CancellableBuffer(QByteArray data, std::stop_token stop);

  bool isSequential() const override { return false; }
  qint64 size() const override { return data_.size(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray data_;
  std::stop_token stop_;
};
