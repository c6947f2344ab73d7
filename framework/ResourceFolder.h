#pragma once

#include <QString>
#include <optional>

#include "framework/FolderItem.h"

namespace SpecialFolder {

// The item named `name` in the program's resources folder (which need not exist as a file),
// or nothing when no resources folder can be found.
std::optional<FolderItem> Resource(const QString& name);

// The resources folder, or nothing.
std::optional<FolderItem> ResourceFolder();

// Makes `folder` the resources folder (or, with nothing, the folder found beside the
// program again); for tests that need a folder without the program's files.
void SetResourceFolder(std::optional<FolderItem> folder);

}  // namespace SpecialFolder
