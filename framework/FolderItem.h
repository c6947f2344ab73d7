#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/FileStamp.h"

class QFile;

// A file or folder on disk. It keeps its native path, so that names that are not valid
// text in the system's encoding still reach the right file, and its name as text. An item
// from a folder listing shares its folder's path and builds its own only when asked, which
// keeps a scan of a large folder close to the cost of the listing itself.
class FolderItem {
 public:
  FolderItem() = default;
  explicit FolderItem(std::filesystem::path path);
  static FolderItem FromPath(const QString& path);

  std::filesystem::path NativePath() const;
  // The item's name and path as text, for showing and for Qt's own file APIs.
  const QString& Name() const { return name_; }
  QString Path() const;
  bool IsFolder() const;
  bool Exists() const;
  FolderItem Child(const QString& name) const;

  class ChildList;
  // The folder's direct children in the order the file system lists them, hidden entries
  // included, but not a Mac's metadata files (names that begin with "._"). With `resolveAliases` a
  // symbolic link is given as the item it leads to (a broken link stays itself). Raises IOException
  // when the folder cannot be listed.
  ChildList Children(bool resolveAliases) const;

  // Opens the item for reading; raises IOException when that fails or when the item (or what
  // its link leads to) is no regular file: a FIFO, device, socket or folder is refused at
  // once, without waiting. Every file the program reads is opened here.
  std::unique_ptr<QFile> OpenForReading() const;
  // The item as it is now; `exists` is false when it cannot be looked at.
  FileStamp Stamp() const;

  bool operator==(const FolderItem& other) const { return NativePath() == other.NativePath(); }

 private:
  using Folder = std::shared_ptr<const std::filesystem::path>;
  FolderItem(Folder folder, std::string_view nativeName);

  Folder folder_;               // the listed folder, for an item from a listing
  std::filesystem::path path_;  // the whole path, for any other item
  QString name_;
  std::string nativeName_;  // kept only when the name as text does not give it back
};

// A single pass over a folder's entries: each is read once, as the loop asks for it, so a
// scan keeps no copy of the listing.
class FolderItem::ChildList {
 public:
  class Listing;
  class Iterator {
   public:
    Iterator() = default;
    explicit Iterator(std::shared_ptr<Listing> listing) : listing_(std::move(listing)) {}
    FolderItem operator*() const;
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return listing_ != other.listing_; }

   private:
    std::shared_ptr<Listing> listing_;  // null at the end
  };

  ChildList(const std::filesystem::path& folder, bool resolveAliases);
  Iterator begin() const { return Iterator(listing_); }
  Iterator end() const { return {}; }

 private:
  std::shared_ptr<Listing> listing_;
};
