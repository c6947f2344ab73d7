#include "framework/Fonts.h"

#include <QApplication>
#include <optional>

namespace {

QFont resolveSystem(const QFont& platform, BuildFlavour flavour) {
  const QStringList preferred = SystemFontFamilies(flavour);
  if (preferred.isEmpty()) return platform;
  // The platform's font stays behind the preferred ones for a machine that lacks them.
  QFont font = platform;
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  font.setFamilies(preferred + families);
  return font;
}

}  // namespace

QFont ResolveFont(const QString& name, BuildFlavour flavour) {
  if (name != QLatin1String("System")) return QFont(name);
  // Every control asks for it: resolved once for the platform's font and the flavour.
  struct Resolved {
    QFont platform;
    BuildFlavour flavour;
    QFont font;
  };
  static std::optional<Resolved> resolved;
  const QFont platform = QApplication::font();
  if (!resolved || resolved->flavour != flavour || resolved->platform != platform) {
    resolved = Resolved{platform, flavour, resolveSystem(platform, flavour)};
  }
  return resolved->font;
}
