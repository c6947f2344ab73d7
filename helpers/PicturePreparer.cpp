#include "helpers/PicturePreparer.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <stop_token>

#include "framework/BackgroundJob.h"
#include "framework/Exceptions.h"
#include "framework/FileStamp.h"
#include "framework/Picture.h"

// One preparation, shared by the preparer and the thread that makes it.
struct PicturePreparer::Job {
  explicit Job(const Target& target) : target(target) {}

  const Target target;
  std::stop_source cancel;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  // What the file looked like just before it was read, and what was found in it.
  FileStamp stamp;
  Outcome outcome;
};

PicturePreparer::~PicturePreparer() {
  Drop();
}

void PicturePreparer::Start(const Target& target) {
  Drop();
  auto job = std::make_shared<Job>(target);
  if (!BackgroundJob::Start([job] { Prepare(*job); })) return;  // the press draws on demand
  job_ = std::move(job);
}

void PicturePreparer::Drop() {
  if (!job_) return;
  job_->cancel.request_stop();
  job_.reset();
}

bool PicturePreparer::Running() const {
  if (!job_) return false;
  const std::lock_guard<std::mutex> lock(job_->mutex);
  return !job_->done;
}

std::optional<PicturePreparer::Outcome> PicturePreparer::Take(const Target& target) {
  if (!job_ || !(job_->target == target)) {
    Drop();
    return std::nullopt;
  }
  const std::shared_ptr<Job> job = std::move(job_);
  std::unique_lock<std::mutex> lock(job->mutex);
  job->ended.wait(lock, [&] { return job->done; });
  // Taken before reading: any change since, even one that keeps size and time, shows here.
  if (job->stamp != target.file.Stamp()) return std::nullopt;
  return std::move(job->outcome);
}

void PicturePreparer::Prepare(Job& job) {
  const std::stop_token cancelled = job.cancel.get_token();
  const FileStamp stamp = job.target.file.Stamp();
  Outcome outcome;
  try {
    outcome.opened = Picture::Open(job.target.file, cancelled);
    if (outcome.opened) {
      outcome.fitted = Globals::Fit(*outcome.opened, job.target.canvas.width(),
                                    job.target.canvas.height(), job.target.ratio, cancelled);
    }
  } catch (const RuntimeException&) {
    // Not decodable: kept as the outcome, reported by the press.
  } catch (const std::bad_alloc&) {
    // Likewise: a draw on demand of this file would meet the same shortage.
  }
  // Nobody takes a cancelled job's outcome: let its memory go at once.
  if (cancelled.stop_requested()) outcome = {};
  const std::lock_guard<std::mutex> lock(job.mutex);
  job.stamp = stamp;
  job.outcome = std::move(outcome);
  job.done = true;
  job.ended.notify_all();
}
