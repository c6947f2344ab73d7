#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the benchmarks share: where their generated files live, the medians gathered from a
// run, the ratios printed at its end, and the process's memory figures.
namespace Bench {

// A folder beside the build's programs for generated files, kept between runs since some
// take a while to make.
QString DataFolder();

// A generated 6000 × 4000 photo-like picture in a format ("jpg", "png" or "gif"), made once.
QString PhotoFile(const std::string& format);

// The median seconds per iteration of a benchmark and the medians of its counters, as the
// run reported them; absent when the benchmark did not run.
struct Figures {
  double seconds = 0;
  std::map<std::string, double> counters;
};
void Record(const std::string& benchmark, Figures figures);
const Figures* Find(const std::string& benchmark);

// A ratio printed at the end of the run; `value` gives nothing (a negative number) when a
// figure it needs is missing.
struct Ratio {
  std::string label;
  std::function<double()> value;
  enum class Target { None, AtMost, AtLeast } target = Target::None;
  double bound = 0;
};
void AddRatio(Ratio ratio);
// A ratio of two benchmarks' times, numerator over denominator.
double TimeRatio(const std::string& numerator, const std::string& denominator);
// One counter of a benchmark, or a negative number when it is missing.
double Counter(const std::string& benchmark, const std::string& counter);
// A ratio of one counter of two benchmarks.
double CounterRatio(const std::string& numerator, const std::string& denominator,
                    const std::string& counter);
// Prints every ratio with its target and whether it holds; gives false when one misses.
bool PrintRatios();

// The process's resident memory now, and its peak since the last reset, in bytes.
double ResidentBytes();
double PeakResidentBytes();
void ResetPeakResident();

// Timing runs with the allocator as a long-running program has it: large blocks come back
// from the heap rather than fresh from the system at each use, which would cost a page fault
// per page (dear on a virtual machine). A memory figure switches to fresh blocks while it
// measures, so that resident memory shows what a step needs, not what earlier steps left.
void UseSteadyAllocator();
void UseFreshAllocator();

// The peak resident memory that `work` adds, in bytes.
template <class Work>
double PeakOf(Work work) {
  UseFreshAllocator();
  ResetPeakResident();
  const double before = PeakResidentBytes();  // the resident size at the reset
  work();
  const double peak = PeakResidentBytes() - before;
  UseSteadyAllocator();
  return peak;
}

constexpr double kMiB = 1024.0 * 1024.0;

// The picture canvas at the window's design size, which every draw is fitted into, and the
// size of the generated test pictures.
constexpr qint64 kCanvasWidth = 1240;
constexpr qint64 kCanvasHeight = 622;
constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;
// The folder that the folder chooser answers with in benchmarks; none (a cancel) by default.
void SetChosenFolder(std::optional<QString> folder);
std::optional<QString> ChosenFolder();

}  // namespace Bench

void RegisterScanBenchmarks();
void RegisterDrawBenchmarks();
void RegisterSharpnessBenchmarks();
void RegisterPromptFileBenchmarks();
void RegisterStartupBenchmarks();
void RegisterPaintBenchmarks();
void RegisterPressBenchmarks();
// One press memory figure in a process of its own: `kind` of photo, `way` "on-demand" or
// "prepared". Prints it for the benchmark that started the process; gives the exit code.
int RunPressMemoryProbe(const std::string& kind, const std::string& way);
