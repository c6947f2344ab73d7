#pragma once

#include <QCursor>
#include <QString>

#include "framework/Random.h"

namespace System {

// The program's one shared generator, made at its first use and kept for the run.
::Random& Random();

// Opens `address` in the default browser.
void GotoURL(const QString& address);

namespace Cursors {
QCursor FingerPointer();
QCursor StandardPointer();
}  // namespace Cursors

}  // namespace System
