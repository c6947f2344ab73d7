/*
 * Installs a proxy over the application's style that answers the toolbar-extension icon request by
 * reading Qt's bundled arrow as PNG; if that read yields nothing, the wrapped style answers. Every
 * other request passes straight through.
 */
#include "framework/MenuBarStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// Qt's own arrows for the overflow button, as its common style names them.
constexpr char kArrow[] = ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png";
constexpr char kArrowRightToLeft[] =
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-rtl-16.png";

class LightMenuBarIconsStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (pixmap == SP_ToolBarHorizontalExtensionButton) {
      // The option's direction decides; without an option, the application's layout direction
      // picks the mirrored arrow.
      const bool rightToLeft =
          (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
      QImageReader reader(QString::fromLatin1(rightToLeft ? kArrowRightToLeft : kArrow), "png");
      // With detection off, no image plug-in is asked to identify the bytes.
      reader.setAutoDetectImageFormat(false);
      const QImage arrow = reader.read();
      if (!arrow.isNull()) return QIcon(QPixmap::fromImage(arrow));
    }
    return QProxyStyle::standardIcon(pixmap, option, widget);
  }
};

}  // namespace

void UseLightMenuBarIcons() {
  QStyle* current = QApplication::style();
  // Returns when the style is already this proxy, so repeated calls stack nothing.
  if (!current || dynamic_cast<LightMenuBarIconsStyle*>(current)) return;
  QApplication::setStyle(new LightMenuBarIconsStyle(current->name()));
}
