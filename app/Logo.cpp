#include "app/Logo.h"

#include "framework/Exceptions.h"

namespace {

constexpr char kLogoName[] = "Kelvarin_Logo64x64";

// The logo's pixels, decoded now rather than at its first paint: a file whose header reads
// but whose pixels do not (cut short, say) is no logo.
std::shared_ptr<Picture> decodedWhole(const std::shared_ptr<Picture>& opened) {
  if (!opened) return nullptr;
  try {
    return Picture::FromPixels(opened->Render());
  } catch (const RuntimeException&) {
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<Picture> LoadLogo(BuildFlavour flavour) {
  const QString name = QString::fromUtf8(kLogoName);
  if (OwnPicturesByBareName(flavour)) return decodedWhole(Picture::OpenFromApp(name));
  return decodedWhole(Picture::OpenFilesFromApp({name + QStringLiteral(".png")}));
}

std::shared_ptr<Picture> Kelvarin_Logo64x64() {
  static std::shared_ptr<Picture> cached;
  if (!cached) cached = LoadLogo(kThisBuild);
  return cached;
}
