/*
 * Gives the shared generator as a function-local static made at the first call, plus thin wrappers
 * over Qt for opening addresses and choosing cursors.
 */
#include "framework/System.h"

#include <QDesktopServices>
#include <QUrl>

namespace System {

::Random& Random() {
  static ::Random shared;
  return shared;
}

void GotoURL(const QString& address) {
  QDesktopServices::openUrl(QUrl(address));
}

namespace Cursors {
QCursor FingerPointer() {
  return QCursor(Qt::PointingHandCursor);
}
QCursor StandardPointer() {
  return QCursor(Qt::ArrowCursor);
}
}  // namespace Cursors

}  // namespace System
