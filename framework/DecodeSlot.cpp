#include "framework/DecodeSlot.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/Exceptions.h"

namespace {

using Clock = std::chrono::steady_clock;

// A read of a file that has not returned after this long waits on a share that stopped
// answering; a read of a disk or a live share returns well within it. Giving way to a read
// that is merely under way would let two decodes hold their memory together.
constexpr auto kStalledRead = std::chrono::milliseconds(250);

}  // namespace

struct DecodeSlot::Holder {
  std::stop_token stop;
  std::optional<Clock::time_point> waitingSince;  // while the decode waits for its file
  std::optional<std::stop_callback<std::function<void()>>> onStop;

  // A holder that is cancelled and whose read has stalled lets the next decode start; until
  // when it may still be waited for, if it may be waited for at all.
  std::optional<Clock::time_point> GivesWayAt() const {
    if (!waitingSince || !stop.stop_requested()) return std::nullopt;
    return *waitingSince + kStalledRead;
  }
};

namespace {

struct Slot {
  std::mutex mutex;
  std::condition_variable_any changed;
  std::vector<DecodeSlot::Holder*> holders;

  // When the slot is free for another decode: now, later (once every holder's read has
  // stalled), or not before a holder changes.
  std::optional<Clock::time_point> FreeAt() const {
    Clock::time_point at = Clock::time_point::min();
    for (const DecodeSlot::Holder* holder : holders) {
      const std::optional<Clock::time_point> givesWay = holder->GivesWayAt();
      if (!givesWay) return std::nullopt;
      at = std::max(at, *givesWay);
    }
    return at;
  }
  void Changed() {
    { const std::lock_guard<std::mutex> lock(mutex); }
    changed.notify_all();
  }
};

Slot& slot() {
  static Slot theSlot;
  return theSlot;
}

}  // namespace

DecodeSlot::DecodeSlot(std::stop_token stop) : holder_(std::make_unique<Holder>()) {
  holder_->stop = stop;
  Slot& s = slot();
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
      if (stop.stop_requested()) {
        throw UnsupportedFormatException(QStringLiteral("The decode was cancelled."));
      }
      const std::optional<Clock::time_point> freeAt = s.FreeAt();
      if (freeAt && *freeAt <= Clock::now()) break;
      if (freeAt) {
        s.changed.wait_until(lock, stop, *freeAt, [&] {
          const std::optional<Clock::time_point> now = s.FreeAt();
          return !now || *now <= Clock::now();
        });
      } else {
        s.changed.wait(lock, stop, [&] { return s.FreeAt().has_value(); });
      }
    }
    s.holders.push_back(holder_.get());
  }
  // Made outside the lock: a stop requested already runs the callback at once.
  holder_->onStop.emplace(stop, [] { slot().Changed(); });
}

DecodeSlot::~DecodeSlot() {
  holder_->onStop.reset();
  Slot& s = slot();
  {
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.holders.erase(std::find(s.holders.begin(), s.holders.end(), holder_.get()));
  }
  s.changed.notify_all();
}

void DecodeSlot::WaitingForFile(bool waiting) {
  Slot& s = slot();
  {
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (waiting) {
      holder_->waitingSince = Clock::now();
    } else {
      holder_->waitingSince.reset();
    }
  }
  if (waiting) s.changed.notify_all();
}
