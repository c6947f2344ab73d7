#include "framework/SoundBackendLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

// The build names the library's file (KELVARIN_SOUND_LIBRARY) and the folder it is installed
// in, relative to the program's folder (KELVARIN_SOUND_LIBRARY_DIR). In the build tree it
// lies beside the program and the test programs.
#if !defined(KELVARIN_SOUND_LIBRARY) || !defined(KELVARIN_SOUND_LIBRARY_DIR)
#error "the build must define KELVARIN_SOUND_LIBRARY and KELVARIN_SOUND_LIBRARY_DIR"
#endif

namespace {

Q_LOGGING_CATEGORY(soundLog, "kelvarin.sound")

// Beside the program first (the build tree), then where the install puts it.
QStringList candidates() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString name = QStringLiteral(KELVARIN_SOUND_LIBRARY);
  QStringList paths{programFolder.filePath(name),
                    QDir::cleanPath(programFolder.filePath(
                        QStringLiteral(KELVARIN_SOUND_LIBRARY_DIR) + QLatin1Char('/') + name))};
  paths.removeDuplicates();
  return paths;
}

SoundPlaybackEntry findEntry() {
  const QStringList paths = candidates();
  for (const QString& path : paths) {
    if (!QFileInfo::exists(path)) continue;
    // Never unloaded (QLibrary's end leaves it loaded): its players live until the program ends.
    QLibrary library(path);
    if (auto entry = reinterpret_cast<SoundPlaybackEntry>(library.resolve(kSoundPlaybackEntry))) {
      return entry;
    }
    // A broken install: the music stays silent as with a missing music file, and this line
    // tells whoever looks into it why.
    qCWarning(soundLog, "cannot load %s: %s", qPrintable(path), qPrintable(library.errorString()));
    return nullptr;
  }
  qCWarning(soundLog, "no sound library in %s: the music stays silent",
            qPrintable(paths.join(QStringLiteral(", "))));
  return nullptr;
}

}  // namespace

std::unique_ptr<SoundPlayback> OpenSoundPlayback(const QString& path) {
  static const SoundPlaybackEntry entry = findEntry();
  if (!entry) return nullptr;
  return std::unique_ptr<SoundPlayback>(entry(path));
}
