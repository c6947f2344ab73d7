#pragma once

#include <QDateTime>
#include <QFutureWatcher>
#include <QSize>
#include <memory>
#include <optional>

#include "framework/FolderItem.h"
#include "helpers/Globals.h"

class Picture;

// Opens, decodes and fits the picture that the next draw will show on a worker thread, so
// that the draw only has to put it up. It holds at most one preparation and one job: a new
// request waits for the running job to end and supersedes it. The worker touches no widget
// and reads the file the way a draw does; a file it cannot prepare is left to the draw, which
// reports it. Destroying the preparer waits for a running job.
class PicturePreparer {
 public:
  // What a preparation is for: a file, fitted to a canvas of `canvas` points at `ratio`
  // device pixels per point.
  struct Target {
    FolderItem file;
    QSize canvas;
    qreal ratio = 1;
    bool operator==(const Target& other) const = default;
  };
  struct Prepared {
    std::shared_ptr<Picture> opened;
    Globals::FittedPixels fitted;
  };

  PicturePreparer();
  ~PicturePreparer();
  PicturePreparer(const PicturePreparer&) = delete;
  PicturePreparer& operator=(const PicturePreparer&) = delete;

  // Prepares `target`, dropping any earlier preparation.
  void Start(Target target);
  // The preparation for `target`, waiting for it when its job still runs; nothing when none
  // was made for it, it failed, or the file changed (size, time, gone) since it was read.
  // Either way the preparer holds nothing afterwards.
  std::optional<Prepared> Take(const Target& target);
  void Drop();

 private:
  // What a file looked like when it was read.
  struct Stamp {
    bool exists = false;
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const Stamp& other) const = default;
  };
  struct Result {
    std::optional<Prepared> prepared;
    Stamp stamp;
  };
  static Stamp StampOf(const FolderItem& file);
  static Result Prepare(const Target& target);
  void Launch();
  void Finished();

  QFutureWatcher<Result> watcher_;
  std::optional<Target> job_;      // what the watcher's job is for; none when it is unwanted
  std::optional<Target> pending_;  // asked for while another job ran
};
