// Start-up to the first frame as whole processes on the offscreen platform: Kelvarin's own
// start-up routines against a bare maximised Qt window (and, for scale, one with a text
// label). Time and peak memory, medians.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <string>

#include "BenchSupport.h"

extern char** environ;

namespace {

constexpr int kRuns = 15;

struct ProcessFigures {
  double seconds = 0;
  double peakBytes = 0;
};

// Runs `program` to its end; it reports its own peak resident memory on its output.
bool runProcess(const QString& program, ProcessFigures& figures) {
  const QByteArray path = QFile::encodeName(program);
  char* argv[] = {const_cast<char*>(path.constData()), nullptr};
  int output[2];
  if (pipe(output) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::string report;
  char buffer[256];
  for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, size_t(got));
  close(output[0]);
  int status = 0;
  if (!spawned || waitpid(pid, &status, 0) != pid) return false;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const size_t field = report.find("VmHWM:");
  if (field == std::string::npos) return false;
  figures.peakBytes = std::stod(report.substr(field + 6)) * 1024;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startUp(benchmark::State& state, const char* program) {
  const QString path =
      QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(program));
  ProcessFigures figures;
  for (auto _ : state) {
    if (!runProcess(path, figures)) {
      state.SkipWithError("the program did not reach its first frame");
      break;
    }
    state.SetIterationTime(figures.seconds);
  }
  state.counters["peak_MiB"] = figures.peakBytes / Bench::kMiB;
}

}  // namespace

void RegisterStartupBenchmarks() {
  for (auto [name, program] : {std::pair{"start/bare-window", "kelvarin_bench_bare_window"},
                               std::pair{"start/labelled-window", "kelvarin_bench_labelled_window"},
                               std::pair{"start/kelvarin", "kelvarin_bench_start"}}) {
    benchmark::RegisterBenchmark(name, startUp, program)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRuns)
        ->DisplayAggregatesOnly(true);
  }
  Bench::AddRatio({"start-up to first frame, time: Kelvarin / bare Qt window",
                   [] { return Bench::TimeRatio("start/kelvarin", "start/bare-window"); },
                   Bench::Ratio::Target::AtMost, 1.5});
  Bench::AddRatio(
      {"start-up to first frame, peak memory: Kelvarin / bare Qt window",
       [] { return Bench::CounterRatio("start/kelvarin", "start/bare-window", "peak_MiB"); },
       Bench::Ratio::Target::AtMost, 1.3});
  // Not a target: shows how much of the above is the font set-up that any text costs.
  Bench::AddRatio({"start-up, time: Kelvarin / Qt window with one text label",
                   [] { return Bench::TimeRatio("start/kelvarin", "start/labelled-window"); }});
  Bench::AddRatio(
      {"start-up, peak memory: Kelvarin / Qt window with one text label",
       [] { return Bench::CounterRatio("start/kelvarin", "start/labelled-window", "peak_MiB"); }});
}
