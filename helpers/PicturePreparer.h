#pragma once

#include <QSize>
#include <memory>
#include <optional>

#include "framework/FolderItem.h"
#include "helpers/Globals.h"

class Picture;

// Opens, decodes and fits the picture that the next draw will show on a thread of its own, so
// that the draw only has to put it up. It holds one preparation at a time: a new request, or
// dropping it, cancels the running job, whose read or decode then stops at its next step.
// A job reads the file through the guarded path as it decodes it, one decode at a time in the
// whole program; it touches no widget. Nothing waits for a job that
// is no longer wanted, not even the preparer's end: a read of a file that never answers
// holds up neither the window nor the end of the program.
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
  // What the preparation found: the picture opened from the file (none when it could not be
  // opened) and its fitted pixels (none when they could not be decoded).
  struct Outcome {
    std::shared_ptr<Picture> opened;
    std::optional<Globals::FittedPixels> fitted;
  };

  PicturePreparer() = default;
  ~PicturePreparer();
  PicturePreparer(const PicturePreparer&) = delete;
  PicturePreparer& operator=(const PicturePreparer&) = delete;

  // Prepares `target`, cancelling and dropping any earlier preparation.
  void Start(const Target& target);
  // The outcome of the preparation for `target`, waiting for it when its job still runs;
  // nothing when none was made for it or the file changed since it was read. Either way the
  // preparer holds nothing afterwards, and a job for another target is cancelled.
  std::optional<Outcome> Take(const Target& target);
  void Drop();
  // Whether a preparation is held whose job has not ended yet.
  bool Running() const;

 private:
  struct Job;
  static void Prepare(Job& job);

  std::shared_ptr<Job> job_;
};
