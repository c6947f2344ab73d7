// The draw button from the press to the end of the canvas's paint, for a 6000 × 4000 JPEG,
// PNG and progressive JPEG: on demand (the draw as it was before its picture was prepared),
// prepared (the writer paused long enough for the next picture to be ready) and in quick
// succession. Also the peak memory of a press and the preparation it then holds, against an
// on-demand draw's peak plus one fitted picture.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "BenchSupport.h"
#include "framework/BackgroundJob.h"
#include "framework/DesktopButton.h"
#include "framework/DesktopCanvas.h"
#include "framework/Picture.h"
#include "window/wStart.h"

namespace {

// The press's own goal: a prepared picture on the canvas within this many milliseconds.
constexpr double kPreparedGoalMs = 20;
// A writer's pause between two presses; a preparation that needs longer is waited for.
constexpr auto kPause = std::chrono::seconds(1);

// The photo of `kind` ("jpg", "png" or "progressive"), made once.
QString photoFile(const std::string& kind) {
  if (kind != "progressive") return Bench::PhotoFile(kind);
  const QString path = Bench::DataFolder() + QStringLiteral("/photo-6000x4000-progressive.jpg");
  if (QFile::exists(path)) return path;
  const QImage image = QImageReader(Bench::PhotoFile("jpg")).read();
  const QString partial = path + QStringLiteral(".part");
  QImageWriter writer(partial, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(true);
  if (!writer.write(image)) qFatal("cannot write %s", qPrintable(partial));
  QFile::rename(partial, path);
  return path;
}

// A folder holding the photo of `kind` alone, so that every press draws it.
QString folderOf(const std::string& kind) {
  const QString folder =
      Bench::DataFolder() + QStringLiteral("/press-%1").arg(QString::fromStdString(kind));
  QDir().mkpath(folder);
  const QString link = folder + QStringLiteral("/photo.jpg");
  if (!QFile::exists(link)) QFile::link(photoFile(kind), link);
  return folder;
}

void chooseFolder(wStart& window, const QString& folder) {
  Bench::SetChosenFolder(folder);
  window.ChooseFolderButton()->click();
  Bench::SetChosenFolder(std::nullopt);
}

void waitForPreparation() {
  while (BackgroundJob::Running() > 0) QThread::msleep(1);
  QCoreApplication::processEvents();
}

// The main window with the photo of `kind` as the only picture of its folder.
wStart& windowWith(const std::string& kind) {
  wStart& window = wStart::ImplicitInstance();
  chooseFolder(window, folderOf(kind));
  waitForPreparation();
  return window;
}

// A press of the draw button and the paint that shows its picture, in seconds.
double pressAndPaint(wStart& window) {
  QElapsedTimer clock;
  clock.start();
  window.btnDice()->click();
  window.cnv()->repaint();
  return double(clock.nsecsElapsed()) / 1e9;
}

void onDemand(benchmark::State& state, const std::string& kind) {
  wStart& window = windowWith(kind);
  const FolderItem file = window.arrFiles.front();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    window.mFile = file;
    window.ShowPic();
    window.cnv()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}

void prepared(benchmark::State& state, const std::string& kind) {
  wStart& window = windowWith(kind);
  for (auto _ : state) {
    const auto pauseEnd = std::chrono::steady_clock::now() + kPause;
    waitForPreparation();
    std::this_thread::sleep_until(pauseEnd);
    state.SetIterationTime(pressAndPaint(window));
  }
  // The press started the next preparation; it must not run into the next benchmark.
  waitForPreparation();
  state.SetLabel(
      QStringLiteral("%1x%2").arg(window.cnv()->width()).arg(window.cnv()->height()).toStdString());
}

void quickSuccession(benchmark::State& state, const std::string& kind) {
  wStart& window = windowWith(kind);
  for (auto _ : state) state.SetIterationTime(pressAndPaint(window));
  waitForPreparation();
}

// What a probe process prints: the peak memory its way added and the fitted picture's bytes.
constexpr char kProbeReport[] = "press-memory %lf %lf\n";

// Peak memory added by one on-demand draw, and by a press and the preparation it then holds,
// each measured from the same start (the window up, nothing prepared) in a fresh process of
// its own (see RunPressMemoryProbe): in this one, the heaps of earlier preparations' threads
// keep free memory resident that a later worker would reuse unseen.
void memory(benchmark::State& state, const std::string& kind) {
  const auto probe = [&](const char* way, double& peak, double& fitted) {
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--press-memory-probe"), QString::fromStdString(kind),
                   QString::fromLatin1(way)});
    process.waitForFinished(-1);
    const QByteArray report = process.readAllStandardOutput();
    return process.exitCode() == 0 &&
           std::sscanf(report.constData(), kProbeReport, &peak, &fitted) == 2;
  };
  double onDemandPeak = 0;
  double preparedPeak = 0;
  double fitted = 0;
  for (auto _ : state) {
    if (!probe("on-demand", onDemandPeak, fitted) || !probe("prepared", preparedPeak, fitted)) {
      state.SkipWithError("a press memory probe failed");
      return;
    }
  }
  // Linux counts the pages a thread touches in batches, so a peak of a few hundred KiB, as a
  // PNG read row by row on the worker gives, can read as slightly below nothing.
  state.counters["on_demand_MiB"] = std::max(0.0, onDemandPeak) / Bench::kMiB;
  state.counters["prepared_MiB"] = std::max(0.0, preparedPeak) / Bench::kMiB;
  state.counters["fitted_MiB"] = fitted / Bench::kMiB;
}

}  // namespace

int RunPressMemoryProbe(const std::string& kind, const std::string& way) {
  // Every large block comes fresh from the system and goes back when freed, from the start.
  Bench::UseFreshAllocator();
  wStart& window = wStart::ImplicitInstance();
  // The music is left out: its media stack loads its libraries on threads of its own, at a
  // moment of its choosing, which would land in one figure or the other.
  window.mySound.reset();
  const QString empty = Bench::DataFolder() + QStringLiteral("/press-empty");
  QDir().mkpath(empty);
  // The same start for both ways: the folder chosen once and its picture shown (which loads
  // what a first draw loads), then nothing prepared.
  chooseFolder(window, folderOf(kind));
  waitForPreparation();
  pressAndPaint(window);
  const FolderItem file = window.arrFiles.front();
  chooseFolder(window, empty);
  waitForPreparation();
  double peak = 0;
  if (way == "on-demand") {
    peak = Bench::PeakOf([&] {
      window.mFile = file;
      window.ShowPic();
      window.cnv()->repaint();
    });
  } else if (way == "prepared") {
    peak = Bench::PeakOf([&] {
      chooseFolder(window, folderOf(kind));
      waitForPreparation();
      pressAndPaint(window);
      waitForPreparation();
    });
  } else {
    return 2;
  }
  const std::shared_ptr<Picture>& shown = window.cnv()->Backdrop();
  if (!shown) return 1;
  std::printf(kProbeReport, peak, double(shown->Pixels().sizeInBytes()));
  return 0;
}

void RegisterPressBenchmarks() {
  const std::pair<std::string, double> kinds[] = {{"jpg", 4}, {"png", 4}, {"progressive", 4}};
  for (const auto& [kind, fasterAtLeast] : kinds) {
    const std::string base = "press/" + kind + "/";
    for (auto [way, function, iterations] :
         {std::tuple{"on-demand", &onDemand, 5}, std::tuple{"prepared", &prepared, 3},
          std::tuple{"quick", &quickSuccession, 5}}) {
      benchmark::RegisterBenchmark((base + way).c_str(), function, kind)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(iterations)
          ->Repetitions(3)
          ->DisplayAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark((base + "memory").c_str(), memory, kind)
        ->Iterations(1)
        ->Repetitions(3)
        ->DisplayAggregatesOnly(true);

    const std::string name = kind == "progressive" ? "progressive jpg" : kind;
    Bench::AddRatio({"press " + name + ", 1 s pause: on demand / prepared",
                     [=] { return Bench::TimeRatio(base + "on-demand", base + "prepared"); },
                     Bench::Ratio::Target::AtLeast, fasterAtLeast});
    Bench::AddRatio({"press " + name + ", 1 s pause: ms to end of paint",
                     [=] {
                       const Bench::Figures* f = Bench::Find(base + "prepared");
                       return f ? f->seconds * 1000 : -1;
                     },
                     Bench::Ratio::Target::AtMost, kPreparedGoalMs});
    Bench::AddRatio({"press " + name + ", quick presses / on demand",
                     [=] { return Bench::TimeRatio(base + "quick", base + "on-demand"); },
                     Bench::Ratio::Target::AtMost, 1.1});
    Bench::AddRatio({"press " + name + ": peak / (on-demand peak + fitted)",
                     [=] {
                       const double prepared = Bench::Counter(base + "memory", "prepared_MiB");
                       const double onDemand = Bench::Counter(base + "memory", "on_demand_MiB");
                       const double fitted = Bench::Counter(base + "memory", "fitted_MiB");
                       if (prepared < 0 || onDemand < 0 || fitted <= 0) return -1.0;
                       return prepared / (onDemand + fitted);
                     },
                     Bench::Ratio::Target::AtMost, 1});
  }
}
