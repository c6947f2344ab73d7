#pragma once

#include <QString>
#include <filesystem>
#include <memory>

class QFile;

// A file or folder on disk, named by its native path so that names that are not valid text
// in the system's encoding still reach the right file.
class FolderItem {
 public:
  FolderItem() = default;
  explicit FolderItem(std::filesystem::path path) : path_(std::move(path)) {}
  static FolderItem FromPath(const QString& path);

  const std::filesystem::path& NativePath() const { return path_; }
  // The item's name and path as text, for showing and for Qt's own file APIs.
  QString Name() const;
  QString Path() const;
  bool IsFolder() const;
  bool Exists() const;
  FolderItem Child(const QString& name) const;

  class ChildList;
  // The folder's direct children in the order the file system lists them, hidden entries
  // included. With `resolveAliases` a symbolic link is given as the item it leads to (a broken
  // link stays itself). Raises IOException when the folder cannot be listed.
  ChildList Children(bool resolveAliases) const;

  // Opens the item for reading; raises IOException when that fails.
  std::unique_ptr<QFile> OpenForReading() const;

  bool operator==(const FolderItem& other) const { return path_ == other.path_; }

 private:
  std::filesystem::path path_;
};

// A single pass over a folder's entries: each is read once, as the loop asks for it, so a
// scan keeps no copy of the listing.
class FolderItem::ChildList {
 public:
  class Iterator {
   public:
    Iterator() = default;
    Iterator(std::filesystem::directory_iterator it, bool resolveAliases)
        : it_(std::move(it)), resolveAliases_(resolveAliases) {}
    FolderItem operator*() const;
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return it_ != other.it_; }

   private:
    std::filesystem::directory_iterator it_;
    bool resolveAliases_ = true;
  };

  ChildList(const std::filesystem::path& folder, bool resolveAliases);
  Iterator begin() const { return begin_; }
  Iterator end() const { return {}; }

 private:
  Iterator begin_;
};
