#include "app/Logo.h"

namespace {
constexpr char kLogoName[] = "Kelvarin_Logo64x64";
}  // namespace

std::shared_ptr<Picture> LoadLogo(BuildFlavour flavour) {
  const QString name = QString::fromUtf8(kLogoName);
  if (OwnPicturesByBareName(flavour)) return Picture::OpenFromApp(name);
  return Picture::OpenFilesFromApp({name + QStringLiteral(".png")});
}

std::shared_ptr<Picture> Kelvarin_Logo64x64() {
  static std::shared_ptr<Picture> cached;
  if (!cached) cached = LoadLogo(kThisBuild);
  return cached;
}
