// Start-up to the first frame as whole processes on the offscreen platform: Kelvarin's own
// start-up routines against a bare maximised Qt window (and, for scale, one with a text
// label). Time and peak memory, medians of runs interleaved round by round.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace {

constexpr int kRounds = 15;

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

struct Program {
  const char* name;  // the name the ratios look its medians up by
  const char* executable;
  std::vector<double> seconds;
  std::vector<double> peakBytes;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Keeps this process, and so the programs it starts, on one core while it lives. Spread over
// cores, Qt's start-up threads make each start land at one of two speeds some 25 ms apart,
// which swamps the difference being measured; on one core every program starts alike.
class OneCore {
 public:
  OneCore() {
    if (sched_getaffinity(0, sizeof saved_, &saved_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &saved_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneCore() {
    if (pinned_) sched_setaffinity(0, sizeof saved_, &saved_);
  }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;

 private:
  cpu_set_t saved_;
  bool pinned_ = false;
};

// Each iteration is one round that starts every program once, so that the runs a ratio
// compares were made under the same load; the programs' medians are recorded under their own
// names.
void startUpRounds(benchmark::State& state) {
  const OneCore oneCore;
  std::vector<Program> programs = {
      {"start/bare-window", "kelvarin_bench_bare_window", {}, {}},
      {"start/labelled-window", "kelvarin_bench_labelled_window", {}, {}},
      {"start/kelvarin", "kelvarin_bench_start", {}, {}}};
  const QDir bin(QCoreApplication::applicationDirPath());
  for (auto _ : state) {
    double round = 0;
    for (Program& program : programs) {
      ProcessFigures figures;
      if (!runProcess(bin.filePath(QString::fromLatin1(program.executable)), figures)) {
        state.SkipWithError("a program did not reach its first frame");
        return;
      }
      program.seconds.push_back(figures.seconds);
      program.peakBytes.push_back(figures.peakBytes);
      round += figures.seconds;
    }
    state.SetIterationTime(round);
  }
  for (const Program& program : programs) {
    Bench::Figures figures;
    figures.seconds = median(program.seconds);
    figures.counters["peak_MiB"] = median(program.peakBytes) / Bench::kMiB;
    const std::string shortName = std::string(program.name).substr(6);  // without "start/"
    state.counters[shortName + "_ms"] = figures.seconds * 1000;
    state.counters[shortName + "_MiB"] = figures.counters["peak_MiB"];
    Bench::Record(program.name, std::move(figures));
  }
}

}  // namespace

void RegisterStartupBenchmarks() {
  benchmark::RegisterBenchmark("start/interleaved", startUpRounds)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(kRounds);
  Bench::AddRatio({"start-up to first frame, time: Kelvarin / bare Qt window",
                   [] { return Bench::TimeRatio("start/kelvarin", "start/bare-window"); },
                   Bench::Ratio::Target::AtMost, 1.35});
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
