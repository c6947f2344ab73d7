// The folder scan of a 100 000-entry folder, one entry in ten a picture, by the folder
// button's real handler, against a bare readdir loop over the same folder.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "BenchSupport.h"
#include "framework/DesktopButton.h"
#include "window/wStart.h"

namespace {

// With one entry in ten a picture, the scan should find 100000 / 10 = 10000 pictures.
constexpr int kEntries = 100000;
constexpr int kPictureEvery = 10;

// Made once and kept: a folder of empty files, every tenth named as a picture.
QString scanFolder() {
  const QString folder = Bench::DataFolder() + QStringLiteral("/scan-100000");
  // The marker is written only after every entry exists, so a folder left half-made by an
  // interrupted run is removed and made again.
  const QString done = folder + QStringLiteral(".complete");
  if (QFile::exists(done)) return folder;
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QByteArray base = QFile::encodeName(folder);
  // The names are padded to six digits: i = 0 gives Bild-000000.jpg, i = 7 gives Notiz-000007.txt
  // and i = 99999 gives Notiz-099999.txt.
  for (int i = 0; i < kEntries; ++i) {
    const QByteArray name =
        i % kPictureEvery == 0 ? QByteArray("Bild-%1.jpg") : QByteArray("Notiz-%1.txt");
    const QByteArray path =
        base + '/' + QString::fromLatin1(name).arg(i, 6, 10, QLatin1Char('0')).toLatin1();
    // Each file is created or truncated and closed at once, so it stays empty.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) qFatal("cannot make %s", path.constData());
    ::close(fd);
  }
  QFile(done).open(QIODevice::WriteOnly);
  return folder;
}

void bareReaddir(benchmark::State& state) {
  const QByteArray folder = QFile::encodeName(scanFolder());
  for (auto _ : state) {
    // The count includes every entry readdir returns, "." and ".." among them.
    DIR* listing = ::opendir(folder.constData());
    size_t entries = 0;
    while (::readdir(listing)) ++entries;
    ::closedir(listing);
    benchmark::DoNotOptimize(entries);
  }
}

// The button's handler is called directly on each iteration with the preset chosen folder, so
// every pass rescans the whole folder.
void folderButton(benchmark::State& state) {
  const QString folder = scanFolder();
  wStart& window = wStart::ImplicitInstance();
  Bench::SetChosenFolder(folder);
  for (auto _ : state) window.ChooseFolderButton_Pressed(window.ChooseFolderButton());
  Bench::SetChosenFolder(std::nullopt);
  // The count must be exactly 10000 pictures. The list is then cleared so later benchmarks do not
  // start with it.
  if (window.arrFiles.size() != kEntries / kPictureEvery) state.SkipWithError("wrong count");
  window.arrFiles.clear();
}

}  // namespace

void RegisterScanBenchmarks() {
  for (auto [name, function] :
       {std::pair{"scan/readdir", &bareReaddir}, std::pair{"scan/kelvarin", &folderButton}}) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
  }
  // The folder button may take at most one and a half times as long as the bare readdir loop.
  Bench::AddRatio({"scan of 100 000 entries: folder button / bare readdir",
                   [] { return Bench::TimeRatio("scan/kelvarin", "scan/readdir"); },
                   Bench::Ratio::Target::AtMost, 1.5});
}
