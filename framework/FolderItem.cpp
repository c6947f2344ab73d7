#include "framework/FolderItem.h"

#include <QFile>
#include <optional>
#include <string_view>
#include <system_error>

#include "framework/Exceptions.h"

#ifdef _WIN32
#include <QDateTime>
#include <QFileInfo>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

// `error` names its own category: errno values are generic, and std::filesystem on Windows
// reports Win32 codes in the system category.
IOException ioFailure(const QString& what, const std::error_code& error) {
  return IOException(what + QStringLiteral(": ") + QString::fromLocal8Bit(error.message().c_str()),
                     error.value());
}

#ifndef _WIN32
IOException ioFailure(const QString& what, int errnoValue) {
  return ioFailure(what, std::error_code(errnoValue, std::generic_category()));
}
#endif

// The item a symbolic link leads to, or nothing when the link is broken or loops.
std::optional<fs::path> linkTarget(const fs::path& link) {
  std::error_code error;
  fs::path target = fs::canonical(link, error);
  if (error) return std::nullopt;
  return target;
}

// A Mac writes its metadata for "Meer.jpg" beside it as "._Meer.jpg" (AppleDouble) on disks
// it does not own; such a file is never a picture or a text, and the Finder hides it.
template <class Char>
bool isMacMetadata(std::basic_string_view<Char> name) {
  return name.size() >= 2 && name[0] == Char('.') && name[1] == Char('_');
}

}  // namespace

FolderItem::FolderItem(fs::path path)
    : path_(std::move(path)), name_(decodePath(path_.filename())) {}

FolderItem::FolderItem(Folder folder, std::string_view nativeName)
    : folder_(std::move(folder)),
      name_(QString::fromUtf8(QByteArrayView(nativeName.data(), qsizetype(nativeName.size())))) {
  // Bytes that are no valid text come out as replacement characters; keep the real name then.
  if (name_.contains(QChar::ReplacementCharacter)) nativeName_ = nativeName;
}

FolderItem FolderItem::FromPath(const QString& path) {
#ifdef _WIN32
  return FolderItem(fs::path(path.toStdWString()));
#else
  return FolderItem(fs::path(QFile::encodeName(path).toStdString()));
#endif
}

fs::path FolderItem::NativePath() const {
  if (!folder_) return path_;
  if (!nativeName_.empty()) return *folder_ / nativeName_;
  return *folder_ / FromPath(name_).path_;
}

QString FolderItem::Path() const {
  return decodePath(NativePath());
}

bool FolderItem::IsFolder() const {
  std::error_code error;
  return fs::is_directory(NativePath(), error);
}

bool FolderItem::Exists() const {
  std::error_code error;
  return fs::exists(NativePath(), error);
}

FolderItem FolderItem::Child(const QString& name) const {
  return FolderItem(NativePath() / FromPath(name).path_);
}

FolderItem::ChildList FolderItem::Children(bool resolveAliases) const {
  return ChildList(NativePath(), resolveAliases);
}

std::unique_ptr<QFile> FolderItem::OpenForReading() const {
  auto file = std::make_unique<QFile>();
#ifdef _WIN32
  // Pipes and devices have no place in a folder on Windows; a folder is refused here.
  file->setFileName(Path());
  if (!QFileInfo(file->fileName()).isFile()) {
    throw IOException(QStringLiteral("%1: not a regular file").arg(Name()));
  }
  if (!file->open(QIODevice::ReadOnly)) {
    throw IOException(QStringLiteral("%1: %2").arg(Name(), file->errorString()));
  }
#else
  // A FIFO would block a plain open() until some writer appears, and a device may never end:
  // open without waiting, then take regular files only.
  const int fd = ::open(NativePath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    throw IOException(
        QStringLiteral("%1: %2").arg(Name(), QString::fromLocal8Bit(std::strerror(error))), error);
  }
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw IOException(QStringLiteral("%1: not a regular file").arg(Name()));
  }
  // Reads of a regular file never wait for a writer; clear the flag for ordinary semantics.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw IOException(QStringLiteral("%1: %2").arg(Name(), file->errorString()));
  }
#endif
  return file;
}

FileStamp FolderItem::Stamp() const {
  FileStamp stamp;
#ifdef _WIN32
  const QFileInfo info(Path());
  if (!info.exists()) return stamp;
  stamp.exists = true;
  stamp.size = info.size();
  stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
  stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#else
  struct stat status;
  if (::stat(NativePath().c_str(), &status) != 0) return stamp;
  const auto nanoseconds = [](const struct timespec& time) {
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
  };
  stamp.exists = true;
  stamp.device = quint64(status.st_dev);
  stamp.inode = quint64(status.st_ino);
  stamp.size = qint64(status.st_size);
#ifdef __APPLE__
  stamp.modifiedNs = nanoseconds(status.st_mtimespec);
  stamp.changedNs = nanoseconds(status.st_ctimespec);
#else
  stamp.modifiedNs = nanoseconds(status.st_mtim);
  stamp.changedNs = nanoseconds(status.st_ctim);
#endif
#endif
  return stamp;
}

#ifdef _WIN32

class FolderItem::ChildList::Listing {
 public:
  Listing(const fs::path& folder, bool resolveAliases) : resolveAliases_(resolveAliases) {
    std::error_code error;
    it_ = fs::directory_iterator(folder, error);
    if (error) throw ioFailure(decodePath(folder), error);
    if (!AtEnd() && isMacMetadata(std::wstring_view(it_->path().filename().native()))) Next();
  }
  bool AtEnd() const { return it_ == fs::directory_iterator(); }
  void Next() {
    do {
      std::error_code error;
      it_.increment(error);
      if (error) throw ioFailure(QStringLiteral("folder listing"), error);
    } while (!AtEnd() && isMacMetadata(std::wstring_view(it_->path().filename().native())));
  }
  FolderItem Current() const {
    std::error_code error;
    if (resolveAliases_ && it_->is_symlink(error)) {
      if (std::optional<fs::path> target = linkTarget(it_->path())) return FolderItem(*target);
    }
    return FolderItem(it_->path());
  }

 private:
  fs::directory_iterator it_;
  bool resolveAliases_;
};

#else

// readdir gives each entry's type with its name, so nothing but links costs a look-up.
class FolderItem::ChildList::Listing {
 public:
  Listing(const fs::path& folder, bool resolveAliases)
      : folder_(std::make_shared<const fs::path>(folder)),
        resolveAliases_(resolveAliases),
        dir_(::opendir(folder.c_str())) {
    if (!dir_) throw ioFailure(decodePath(folder), errno);
    Next();
  }
  ~Listing() { ::closedir(dir_); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  bool AtEnd() const { return entry_ == nullptr; }

  void Next() {
    do {
      errno = 0;
      entry_ = ::readdir(dir_);
      if (!entry_ && errno != 0) throw ioFailure(decodePath(*folder_), errno);
    } while (entry_ &&
             (isSelfOrParent(entry_->d_name) || isMacMetadata(std::string_view(entry_->d_name))));
  }

  FolderItem Current() const {
    const std::string_view name(entry_->d_name);
    if (resolveAliases_ && isLink(name)) {
      if (std::optional<fs::path> target = linkTarget(*folder_ / name)) return FolderItem(*target);
    }
    return FolderItem(folder_, name);
  }

 private:
  static bool isSelfOrParent(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
  }

  bool isLink(std::string_view name) const {
    if (entry_->d_type == DT_LNK) return true;
    if (entry_->d_type != DT_UNKNOWN) return false;
    // Some file systems do not tell the type in the listing.
    struct stat status;
    return ::lstat((*folder_ / name).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
  }

  Folder folder_;
  bool resolveAliases_;
  DIR* dir_;
  struct dirent* entry_ = nullptr;
};

#endif

FolderItem::ChildList::ChildList(const fs::path& folder, bool resolveAliases)
    : listing_(std::make_shared<Listing>(folder, resolveAliases)) {
  if (listing_->AtEnd()) listing_.reset();
}

FolderItem FolderItem::ChildList::Iterator::operator*() const {
  return listing_->Current();
}

FolderItem::ChildList::Iterator& FolderItem::ChildList::Iterator::operator++() {
  listing_->Next();
  if (listing_->AtEnd()) listing_.reset();
  return *this;
}
