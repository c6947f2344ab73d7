/*
 * Keeps the run's shared state in function-local statics: Record stores each benchmark's figures
 * by name, the ratio helpers read them back through Find, and PrintRatios evaluates every ratio
 * added with AddRatio, so it belongs after the benchmarks have run. Memory figures come from
 * /proc/self/status, and the allocator settings from glibc's mallopt.
 */
#include "BenchSupport.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace Bench {
namespace {

// Function-local, so the map is built at first use, whatever order static objects start in.
std::map<std::string, Figures>& figures() {
  static std::map<std::string, Figures> all;
  return all;
}

std::vector<Ratio>& ratios() {
  static std::vector<Ratio> all;
  return all;
}

// A field of /proc/self/status in kB, as bytes.
double statusBytes(const std::string& field) {
  // Only a line that starts with the field and a colon matches, so a longer field name is never
  // taken for it. std::stod skips the spaces and stops at " kB", so "VmRSS:  1234 kB" gives 1234 ×
  // 1024 = 1263616. A field that is not found, or a file that will not open, gives -1.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
  }
  return -1;
}

}  // namespace

QString DataFolder() {
  // Relative to the program's folder, not the working directory.
  const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath("../bench-data");
  QDir().mkpath(folder);
  return QDir::cleanPath(folder);
}

void Record(const std::string& benchmark, Figures f) {
  // A second record under the same name replaces the first.
  figures()[benchmark] = std::move(f);
}

const Figures* Find(const std::string& benchmark) {
  const auto it = figures().find(benchmark);
  return it == figures().end() ? nullptr : &it->second;
}

void AddRatio(Ratio ratio) {
  ratios().push_back(std::move(ratio));
}

double TimeRatio(const std::string& numerator, const std::string& denominator) {
  const Figures* n = Find(numerator);
  const Figures* d = Find(denominator);
  // A missing figure, or zero seconds below, gives -1, which PrintRatios shows as n/a.
  if (!n || !d || d->seconds <= 0) return -1;
  return n->seconds / d->seconds;
}

double Counter(const std::string& benchmark, const std::string& counter) {
  const Figures* f = Find(benchmark);
  if (!f || !f->counters.count(counter)) return -1;
  return f->counters.at(counter);
}

double CounterRatio(const std::string& numerator, const std::string& denominator,
                    const std::string& counter) {
  const Figures* n = Find(numerator);
  const Figures* d = Find(denominator);
  if (!n || !d || !n->counters.count(counter) || !d->counters.count(counter)) return -1;
  const double below = d->counters.at(counter);
  return below > 0 ? n->counters.at(counter) / below : -1;
}

bool PrintRatios() {
  bool allHold = true;
  std::printf("\n%-58s %8s  %-8s %s\n", "Ratio (same run, medians)", "value", "target", "holds");
  for (const Ratio& ratio : ratios()) {
    const double value = ratio.value();
    char target[16] = "";
    if (ratio.target == Ratio::Target::AtMost)
      std::snprintf(target, sizeof target, "<= %g", ratio.bound);
    if (ratio.target == Ratio::Target::AtLeast)
      std::snprintf(target, sizeof target, ">= %g", ratio.bound);
    // A missing figure prints n/a and leaves allHold unchanged, so only measured ratios can make
    // the run miss.
    if (value < 0) {
      std::printf("%-58s %8s  %-8s %s\n", ratio.label.c_str(), "n/a", target, "");
      continue;
    }
    const char* holds = "";
    // A ratio without a target is printed but never counts as holding or missing.
    if (ratio.target != Ratio::Target::None) {
      const bool ok =
          ratio.target == Ratio::Target::AtMost ? value <= ratio.bound : value >= ratio.bound;
      holds = ok ? "yes" : "NO";
      allHold = allHold && ok;
    }
    std::printf("%-58s %8.2f  %-8s %s\n", ratio.label.c_str(), value, target, holds);
  }
  return allHold;
}

namespace {
std::optional<QString>& chosenFolder() {
  // Empty until SetChosenFolder is called, so a folder choice answers as a cancel.
  static std::optional<QString> folder;
  return folder;
}
}  // namespace

void SetChosenFolder(std::optional<QString> folder) {
  chosenFolder() = std::move(folder);
}

std::optional<QString> ChosenFolder() {
  return chosenFolder();
}

double ResidentBytes() {
  return statusBytes("VmRSS");
}
double PeakResidentBytes() {
  return statusBytes("VmHWM");
}

namespace {
// glibc raises its own threshold for fresh blocks up to 32 MiB as large blocks are freed, and
// keeps twice that at the top of the heap; a program that has drawn a picture runs so.
constexpr int kSteadyFreshBlockBytes = 32 * 1024 * 1024;
constexpr int kSteadyKeptTopBytes = 64 * 1024 * 1024;
// Measuring: every block of 256 KiB or more comes from the system and goes back when freed.
constexpr int kMeasuringFreshBlockBytes = 256 * 1024;
constexpr int kMeasuringKeptTopBytes = 128 * 1024;
}  // namespace

void UseSteadyAllocator() {
  mallopt(M_MMAP_THRESHOLD, kSteadyFreshBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kSteadyKeptTopBytes);
}

void UseFreshAllocator() {
  mallopt(M_MMAP_THRESHOLD, kMeasuringFreshBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kMeasuringKeptTopBytes);
  // Hands the free memory at the heap's top back to the system at once, so a figure starts from
  // what is still in use.
  malloc_trim(0);
}

void ResetPeakResident() {
  // Linux resets the peak to the current resident size on "5".
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

}  // namespace Bench
