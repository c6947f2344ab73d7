// One paint of the picture canvas showing a drawn photo, with the prompt overlay against the
// same paint without it, and with a prompt of a million characters against ordinary ones.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QStringList>
#include <tuple>

#include "BenchSupport.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "window/wStart.h"

namespace {

// Built once on first call and returned by reference, so the pointer taken at registration stays
// valid for the whole run.
const QStringList& ordinaryPrompts() {
  static const QStringList prompts = {
      QStringLiteral("Haus|Wer wohnt hier?"),
      QStringLiteral("Ein langer Satz, der über die ganze Breite des Bildes läuft und "
                     "umbrochen werden muss|und eine zweite Zeile")};
  return prompts;
}

// One line of a million characters without a space: laid out whole, it took seconds.
const QStringList& hostilePrompts() {
  static const QStringList prompts = {QString(1000000, QLatin1Char('x'))};
  return prompts;
}

// Reuses whatever backdrop the canvas already has and draws the photo only when there is none, so
// the benchmarks after the first time just the paint. The window's prompts are swapped in for the
// run and put back afterwards, and the overlay box is switched off at the end.
void paintCanvas(benchmark::State& state, bool overlay, const QStringList* prompts) {
  wStart& window = wStart::ImplicitInstance();
  if (!window.cnv()->Backdrop()) {
    window.mFile = FolderItem::FromPath(Bench::PhotoFile("jpg"));
    window.ShowPic();
  }
  // If drawing still left no backdrop, the benchmark is skipped rather than timing an empty
  // canvas.
  if (!window.cnv()->Backdrop()) {
    state.SkipWithError("no picture drawn");
    return;
  }
  const QStringList kept = window.arrText;
  window.arrText = *prompts;
  window.cbTextImpuls()->SetEnabled(true);
  window.cbTextImpuls()->SetValue(overlay);
  DesktopCanvas* canvas = window.cnv();
  // Allocated once outside the timed loop, at the canvas's size, so only the render is measured.
  QImage target(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) canvas->render(&target);
  // The canvas size goes in the label because the paint time depends on it.
  state.SetLabel(QStringLiteral("%1x%2").arg(canvas->width()).arg(canvas->height()).toStdString());
  window.cbTextImpuls()->SetValue(false);
  window.arrText = kept;
}

}  // namespace

void RegisterPaintBenchmarks() {
  for (auto [name, overlay, prompts] :
       {std::tuple{"paint/canvas", false, &ordinaryPrompts()},
        std::tuple{"paint/canvas+overlay", true, &ordinaryPrompts()},
        std::tuple{"paint/canvas+overlay-1M", true, &hostilePrompts()}}) {
    benchmark::RegisterBenchmark(name, paintCanvas, overlay, prompts)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
  }
  Bench::AddRatio({"one canvas paint: with prompt overlay / without",
                   [] { return Bench::TimeRatio("paint/canvas+overlay", "paint/canvas"); }});
  // The million-character prompt may cost at most ten times a paint with the ordinary prompts.
  Bench::AddRatio(
      {"one canvas paint: 1 M-character prompt / ordinary prompts",
       [] { return Bench::TimeRatio("paint/canvas+overlay-1M", "paint/canvas+overlay"); },
       Bench::Ratio::Target::AtMost, 10});
  Bench::AddRatio({"one canvas paint with a 1 M-character prompt, ms",
                   [] {
                     // Gives -1 when no figures were recorded under that name.
                     const Bench::Figures* f = Bench::Find("paint/canvas+overlay-1M");
                     return f ? f->seconds * 1000 : -1;
                   },
                   Bench::Ratio::Target::AtMost, 50});
}
