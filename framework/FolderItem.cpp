#include "framework/FolderItem.h"

#include <QFile>
#include <system_error>

#include "framework/Exceptions.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace fs = std::filesystem;

namespace {

QString decodePath(const fs::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

IOException ioFailure(const QString& what, const std::error_code& error) {
  return IOException(what + QStringLiteral(": ") + QString::fromLocal8Bit(error.message().c_str()),
                     error.value());
}

}  // namespace

FolderItem FolderItem::FromPath(const QString& path) {
#ifdef _WIN32
  return FolderItem(fs::path(path.toStdWString()));
#else
  return FolderItem(fs::path(QFile::encodeName(path).toStdString()));
#endif
}

QString FolderItem::Name() const { return decodePath(path_.filename()); }
QString FolderItem::Path() const { return decodePath(path_); }

bool FolderItem::IsFolder() const {
  std::error_code error;
  return fs::is_directory(path_, error);
}

bool FolderItem::Exists() const {
  std::error_code error;
  return fs::exists(path_, error);
}

FolderItem FolderItem::Child(const QString& name) const {
  return FolderItem(path_ / FromPath(name).NativePath());
}

FolderItem::ChildList FolderItem::Children(bool resolveAliases) const {
  return ChildList(path_, resolveAliases);
}

std::unique_ptr<QFile> FolderItem::OpenForReading() const {
  auto file = std::make_unique<QFile>();
#ifdef _WIN32
  file->setFileName(Path());
  if (!file->open(QIODevice::ReadOnly)) {
    throw IOException(QStringLiteral("%1: %2").arg(Name(), file->errorString()));
  }
#else
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw IOException(QStringLiteral("%1: %2").arg(Name(), QString::fromLocal8Bit(std::strerror(error))),
                      error);
  }
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw IOException(QStringLiteral("%1: %2").arg(Name(), file->errorString()));
  }
#endif
  return file;
}

FolderItem::ChildList::ChildList(const fs::path& folder, bool resolveAliases) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) throw ioFailure(decodePath(folder), error);
  begin_ = Iterator(std::move(it), resolveAliases);
}

FolderItem FolderItem::ChildList::Iterator::operator*() const {
  const fs::directory_entry& entry = *it_;
  std::error_code error;
  // The entry's type comes with the listing, so only links cost a further look-up.
  if (resolveAliases_ && entry.is_symlink(error)) {
    fs::path target = fs::canonical(entry.path(), error);
    if (!error) return FolderItem(std::move(target));
  }
  return FolderItem(entry.path());
}

FolderItem::ChildList::Iterator& FolderItem::ChildList::Iterator::operator++() {
  std::error_code error;
  it_.increment(error);
  if (error) throw ioFailure(QStringLiteral("folder listing"), error);
  return *this;
}
