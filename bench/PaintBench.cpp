// One paint of the picture canvas showing a drawn photo, with the prompt overlay against the
// same paint without it.
#include <benchmark/benchmark.h>

#include <QImage>

#include "BenchSupport.h"
#include "framework/DesktopCanvas.h"
#include "framework/DesktopCheckBox.h"
#include "window/wStart.h"

namespace {

void paintCanvas(benchmark::State& state, bool overlay) {
  wStart& window = wStart::ImplicitInstance();
  if (!window.cnv()->Backdrop()) {
    window.mFile = FolderItem::FromPath(Bench::PhotoFile("jpg"));
    window.ShowPic();
    window.arrText = {
        QStringLiteral("Haus|Wer wohnt hier?"),
        QStringLiteral("Ein langer Satz, der über die ganze Breite des Bildes läuft und "
                       "umbrochen werden muss|und eine zweite Zeile")};
    window.cbTextImpuls()->SetEnabled(true);
  }
  if (!window.cnv()->Backdrop()) {
    state.SkipWithError("no picture drawn");
    return;
  }
  window.cbTextImpuls()->SetValue(overlay);
  DesktopCanvas* canvas = window.cnv();
  QImage target(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) canvas->render(&target);
  state.SetLabel(QStringLiteral("%1x%2").arg(canvas->width()).arg(canvas->height()).toStdString());
}

}  // namespace

void RegisterPaintBenchmarks() {
  for (auto [name, overlay] :
       {std::pair{"paint/canvas", false}, std::pair{"paint/canvas+overlay", true}}) {
    benchmark::RegisterBenchmark(name, paintCanvas, overlay)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
  }
  Bench::AddRatio({"one canvas paint: with prompt overlay / without",
                   [] { return Bench::TimeRatio("paint/canvas+overlay", "paint/canvas"); }});
}
