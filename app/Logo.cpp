#include "app/Logo.h"

#include <QFile>
#include <QImageReader>

#include "framework/Exceptions.h"
#include "framework/ResourceFolder.h"

namespace {

constexpr char kLogoName[] = "Kelvarin_Logo64x64";

// The logo's pixels, decoded whole now rather than at its first paint (a file whose header
// reads but whose pixels do not is no logo), and read as the PNG it is: a format found from the
// content would make Qt load every image plug-in to ask it, at start-up.
std::shared_ptr<Picture> readLogo(const QString& fileName) {
  const std::optional<FolderItem> file = SpecialFolder::Resource(fileName);
  if (!file) return nullptr;
  std::unique_ptr<QFile> device;
  try {
    device = file->OpenForReading();
  } catch (const RuntimeException&) {
    return nullptr;
  }
  QImageReader reader(device.get(), "png");
  reader.setAutoDetectImageFormat(false);
  return Picture::FromPixels(reader.read());
}

}  // namespace

std::shared_ptr<Picture> LoadLogo(BuildFlavour flavour) {
  // macOS finds the picture by its bare name, the others by its file name: both name the
  // resources folder's PNG file.
  Q_UNUSED(flavour);
  return readLogo(QString::fromUtf8(kLogoName) + QStringLiteral(".png"));
}

std::shared_ptr<Picture> Kelvarin_Logo64x64() {
  static std::shared_ptr<Picture> cached;
  if (!cached) cached = LoadLogo(kThisBuild);
  return cached;
}
