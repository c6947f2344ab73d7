// Kelvarin's benchmarks: each measures the program's way against a reference in the same
// run and prints the ratio, so that the figures hold on any machine.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "framework/Dialogs.h"

namespace {

// The console table, and the medians kept for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || !(single || median) || run.iterations == 0) continue;
      Bench::Figures figures;
      figures.seconds = run.real_accumulated_time / double(run.iterations);
      for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
      Bench::Record(run.run_name.function_name, std::move(figures));
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Benchmarks never wait for a person: a message is printed, a folder choice names the folder
// a benchmark set, or none.
class NoDialogs : public ModalDialogs {
 public:
  void ShowMessage(const QString& text) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  }
  std::optional<FolderItem> ChooseFolder() override {
    const std::optional<QString> folder = Bench::ChosenFolder();
    if (!folder) return std::nullopt;
    return FolderItem::FromPath(*folder);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The same quiet offscreen set-up as the tests, for this process and the ones it starts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
  qputenv("QT_LOGGING_RULES",
          "default.warning=false;qt.multimedia.player.warning=false;qt.qpa.*=false");

  Bench::UseSteadyAllocator();

  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  NoDialogs dialogs;
  SetModalDialogs(&dialogs);
  if (argc == 4 && std::string_view(argv[1]) == "--press-memory-probe") {
    const int status = RunPressMemoryProbe(argv[2], argv[3]);
    SetModalDialogs(nullptr);
    return status;
  }

  // Repetitions of the benchmarks compared run interleaved, so that a machine that gets busier
  // or quieter during the run shifts both sides of a ratio alike. Options given win.
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int benchArgc = int(arguments.size());
  benchmark::Initialize(&benchArgc, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(benchArgc, arguments.data())) return 1;
  RegisterScanBenchmarks();
  RegisterDrawBenchmarks();
  RegisterSharpnessBenchmarks();
  RegisterPromptFileBenchmarks();
  RegisterStartupBenchmarks();
  RegisterPaintBenchmarks();
  RegisterPressBenchmarks();

  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool allHold = Bench::PrintRatios();
  benchmark::Shutdown();
  SetModalDialogs(nullptr);
  std::printf(allHold ? "Every target holds.\n" : "Some targets are missed.\n");
  return 0;
}
