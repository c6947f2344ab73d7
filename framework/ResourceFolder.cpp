/*
 * Finds the resources folder: a folder set by SetResourceFolder wins, otherwise the first
 * candidate for the executable's path that is an existing directory. The search result is not
 * stored, so it runs again on every call, and Resource builds on it.
 */
#include "framework/ResourceFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "framework/BuildFlavour.h"

namespace SpecialFolder {
namespace {

std::optional<FolderItem>& chosen() {
  static std::optional<FolderItem> folder;
  return folder;
}

}  // namespace

std::optional<FolderItem> ResourceFolder() {
  if (chosen()) return chosen();
  const QString executable = QCoreApplication::applicationFilePath();
  for (const QString& candidate : ResourceFolderCandidates(executable)) {
    if (QFileInfo(candidate).isDir()) return FolderItem::FromPath(candidate);
  }
  return std::nullopt;
}

std::optional<FolderItem> Resource(const QString& name) {
  std::optional<FolderItem> folder = ResourceFolder();
  if (!folder) return std::nullopt;
  return folder->Child(name);
}

void SetResourceFolder(std::optional<FolderItem> folder) {
  chosen() = std::move(folder);
}

}  // namespace SpecialFolder
