// Reading the largest prompt file that is taken, in the costliest shape: one letter a line,
// so that every other byte ends a prompt. The read and split must stay under a second.
#include <benchmark/benchmark.h>

#include <QFile>

#include "BenchSupport.h"
#include "framework/BuildFlavour.h"
#include "framework/TextInputStream.h"
#include "helpers/Prompts.h"

namespace {

constexpr double kBoundSeconds = 1.0;

QString largestPromptFile() {
  const QString path = Bench::DataFolder() + QStringLiteral("/prompts-at-the-limit.txt");
  if (QFile::exists(path)) return path;
  QFile file(path);
  const QByteArray lines = QByteArray("a\n").repeated(TextInputStream::kMaxBytes / 2);
  if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
  return path;
}

void readPromptFile(benchmark::State& state) {
  const FolderItem file = FolderItem::FromPath(largestPromptFile());
  // What the window does with a prompt file it finds: read it whole, then split it.
  for (auto _ : state) {
    QStringList prompts;
    const std::shared_ptr<TextInputStream> stream = TextInputStream::Open(file);
    AppendPromptLines(prompts, stream->ReadAll(), NativeLineEnding());
    stream->Close();
    benchmark::DoNotOptimize(prompts.size());
  }
}

}  // namespace

void RegisterPromptFileBenchmarks() {
  benchmark::RegisterBenchmark("prompts/read-at-the-limit", readPromptFile)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(3)
      ->DisplayAggregatesOnly(true);
  Bench::AddRatio({"prompt file at the size limit, 1-letter lines: read / 1 s",
                   [] {
                     const Bench::Figures* figures = Bench::Find("prompts/read-at-the-limit");
                     return figures ? figures->seconds / kBoundSeconds : -1;
                   },
                   Bench::Ratio::Target::AtMost, 1.0});
}
