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
  const QByteArray bytes = file_->readAll();
  if (file_->error() != QFileDevice::NoError) {
    const QString reason = file_->errorString();
    throw IOException(reason);
  }
  return DecodeText(bytes);
}

void TextInputStream::Close() {
  if (file_) file_->close();
}
