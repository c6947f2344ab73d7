/*
 * Opens a folder item as a file and reads it once, whole, into text: ReadAll refuses a closed
 * file, a failed read or a file past kMaxBytes, then hands the bytes to DecodeText.
 */
#include "framework/TextInputStream.h"

#include <QFile>

#include "framework/Exceptions.h"
#include "framework/TextDecoding.h"

TextInputStream::TextInputStream(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
TextInputStream::~TextInputStream() = default;

std::shared_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
  return std::shared_ptr<TextInputStream>(new TextInputStream(file.OpenForReading()));
}

QString TextInputStream::ReadAll() {
  if (!file_ || !file_->isOpen()) throw IOException(QStringLiteral("The file is not open."));
  // One byte past the limit tells a file that is too large without reading the rest of it.
  const QByteArray bytes = file_->read(kMaxBytes + 1);
  if (file_->error() != QFileDevice::NoError) {
    const QString reason = file_->errorString();
    throw IOException(reason);
  }
  // With kMaxBytes at 2 MiB, a file of exactly 2097152 bytes passes, while a longer one yields
  // 2097153 bytes here and is refused.
  if (bytes.size() > kMaxBytes) {
    throw IOException(
        QStringLiteral("The file is larger than %1 MiB.").arg(kMaxBytes / (1024 * 1024)));
  }
  return DecodeText(bytes);
}

void TextInputStream::Close() {
  if (file_) file_->close();
}
