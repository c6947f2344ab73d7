// The start-up reference: a bare maximised Qt window, shown until its first frame. Built a
// second time with one text label, which shows what the first text of any window costs
// (the font set-up).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "FirstFrame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
#ifdef KELVARIN_BENCH_WITH_LABEL
  auto* label = new QLabel(QStringLiteral("Ordner ..."), &window);
  label->move(20, 20);
#endif
  ExitAfterFirstFrame exit;
  window.showMaximized();
  return QApplication::exec();
}
