#include "helpers/PicturePreparer.h"

#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "framework/Picture.h"

PicturePreparer::PicturePreparer() {
  QObject::connect(&watcher_, &QFutureWatcherBase::finished, &watcher_, [this] { Finished(); });
}

PicturePreparer::~PicturePreparer() {
  pending_.reset();
  watcher_.waitForFinished();
}

void PicturePreparer::Start(Target target) {
  pending_ = std::move(target);
  job_.reset();
  if (!watcher_.isRunning()) Launch();
}

void PicturePreparer::Drop() {
  pending_.reset();
  job_.reset();
  if (!watcher_.isRunning()) watcher_.setFuture(QFuture<Result>());
}

std::optional<PicturePreparer::Prepared> PicturePreparer::Take(const Target& target) {
  const bool wanted = job_ && *job_ == target && !pending_;
  if (!wanted) {
    Drop();
    return std::nullopt;
  }
  watcher_.waitForFinished();
  Result result = watcher_.future().result();
  job_.reset();
  watcher_.setFuture(QFuture<Result>());
  if (!result.prepared || result.stamp != StampOf(target.file)) return std::nullopt;
  return std::move(result.prepared);
}

void PicturePreparer::Launch() {
  job_ = std::move(pending_);
  pending_.reset();
  watcher_.setFuture(QtConcurrent::run(&PicturePreparer::Prepare, *job_));
}

void PicturePreparer::Finished() {
  // A job finished that a newer request superseded: its result goes, the newer one starts.
  if (pending_ && !watcher_.isRunning()) Launch();
  if (!job_ && !pending_ && !watcher_.isRunning()) watcher_.setFuture(QFuture<Result>());
}

PicturePreparer::Stamp PicturePreparer::StampOf(const FolderItem& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path = file.NativePath();
  Stamp stamp;
  stamp.exists = fs::exists(path, error);
  if (!stamp.exists) return stamp;
  const auto size = fs::file_size(path, error);
  stamp.size = error ? -1 : qint64(size);
  const auto time = fs::last_write_time(path, error);
  stamp.modified = error ? 0 : qint64(time.time_since_epoch().count());
  return stamp;
}

PicturePreparer::Result PicturePreparer::Prepare(const Target& target) {
  Result result;
  // Taken before reading, so that a change while the file is read shows at the draw.
  result.stamp = StampOf(target.file);
  try {
    std::shared_ptr<Picture> opened = Picture::Open(target.file);
    if (!opened) return result;
    Globals::FittedPixels fitted =
        Globals::Fit(*opened, target.canvas.width(), target.canvas.height(), target.ratio);
    result.prepared = Prepared{std::move(opened), std::move(fitted)};
  } catch (...) {
    // Whatever went wrong is met again, and reported, by the draw itself.
  }
  return result;
}
