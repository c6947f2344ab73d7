#include "framework/BuildFlavour.h"

#include <QDir>
#include <QFileInfo>

QString ShortcutPrefix(BuildFlavour flavour) {
  return flavour == BuildFlavour::MacOS ? QStringLiteral("Cmd+") : QStringLiteral("Ctrl+");
}

QString NativeLineEnding(BuildFlavour flavour) {
  return flavour == BuildFlavour::Windows ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

bool OwnPicturesByBareName(BuildFlavour flavour) {
  return flavour == BuildFlavour::MacOS;
}

QStringList ResourceFolderCandidates(const QString& executablePath, BuildFlavour flavour) {
  // Worked out from the path's text alone, so that one machine can check every build's
  // paths (a Windows path is not absolute on Linux).
  const QFileInfo executable(executablePath);
  const QDir folder = executable.dir();
  switch (flavour) {
    case BuildFlavour::MacOS:
      // Contents/MacOS/Kelvarin → Contents/Resources
      return {QDir::cleanPath(folder.filePath(QStringLiteral("../Resources")))};
    case BuildFlavour::Windows:
      return {folder.filePath(executable.completeBaseName() + QStringLiteral(" Resources")),
              folder.filePath(QStringLiteral("Resources"))};
    case BuildFlavour::Linux:
      return {folder.filePath(executable.fileName() + QStringLiteral(" Resources")),
              folder.filePath(QStringLiteral("Resources")),
              QDir::cleanPath(folder.filePath(QStringLiteral("../share/kelvarin")))};
  }
  return {};
}

QStringList SystemFontFamilies(BuildFlavour flavour) {
  // A Linux desktop's default sans (often DejaVu Sans) is some 18 % wider than the design's
  // font and cuts texts off; Nimbus Sans has Helvetica's widths.
  if (flavour == BuildFlavour::Linux) return {QStringLiteral("Nimbus Sans")};
  return {};
}
