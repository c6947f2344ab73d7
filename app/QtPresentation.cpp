#include "app/QtPresentation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

constexpr char kDisplayName[] = "Kelvarin";
constexpr char kDesktopEntry[] = "kelvarin";
// Qt's German catalogues, best first: the base module's own, as Linux distributions and Qt's
// installer ship it, then the combined one that Windows' deploy tool writes. macOS shows its
// own folder chooser, in the system's language.
constexpr const char* kCatalogues[] = {"qtbase_de", "qt_de"};

}  // namespace

void NameTheApplication() {
  QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kDisplayName));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopEntry));
}

QStringList QtTranslationsFolders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

bool LoadQtTranslation(const QStringList& folders) {
  // One translator for the run, owned by the application; loading again replaces its content.
  static QPointer<QTranslator> translator;
  if (!translator) translator = new QTranslator(QCoreApplication::instance());
  QCoreApplication::removeTranslator(translator);
  for (const QString& folder : folders) {
    for (const char* catalogue : kCatalogues) {
      if (translator->load(QString::fromUtf8(catalogue), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
      }
    }
  }
  return false;
}
