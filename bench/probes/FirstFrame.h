#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Ends the process right after the first frame has been painted, skipping the tear-down, so
// that a start-up is measured from exec to first frame and nothing more. Prints the process's
// peak resident memory first ("VmHWM: … kB"): a process started with vfork, as posix_spawn
// does, is charged its parent's peak by the kernel's own accounting.
class ExitAfterFirstFrame : public QObject {
 public:
  ExitAfterFirstFrame() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !queued_) {
      queued_ = true;
      // Queued, so that the whole window is painted and flushed first.
      QMetaObject::invokeMethod(QCoreApplication::instance(), &exitNow, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void exitNow() {
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::fputs(line, stdout);
      }
      std::fclose(status);
    }
    std::fflush(stdout);
    std::_Exit(0);
  }

  bool queued_ = false;
};
