#include "framework/Fonts.h"

#include <QApplication>

QFont ResolveFont(const QString& name, BuildFlavour flavour) {
  if (name != QLatin1String("System")) return QFont(name);
  QFont font = QApplication::font();
  const QStringList preferred = SystemFontFamilies(flavour);
  if (preferred.isEmpty()) return font;
  // The platform's font stays behind the preferred ones for a machine that lacks them.
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  font.setFamilies(preferred + families);
  return font;
}
