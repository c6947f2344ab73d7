#include "framework/DecodeSlot.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/Exceptions.h"

struct DecodeSlot::Holder {
  std::stop_token stop;
  bool waitingForFile = false;
  std::optional<std::stop_callback<std::function<void()>>> onStop;

  // A holder that is cancelled and waits for its file lets the next decode start.
  bool GivesWay() const { return waitingForFile && stop.stop_requested(); }
};

namespace {

struct Slot {
  std::mutex mutex;
  std::condition_variable_any changed;
  std::vector<DecodeSlot::Holder*> holders;

  bool Free() const {
    return std::all_of(holders.begin(), holders.end(),
                       [](const DecodeSlot::Holder* holder) { return holder->GivesWay(); });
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
    if (!s.changed.wait(lock, stop, [&] { return s.Free(); })) {
      throw UnsupportedFormatException(QStringLiteral("The decode was cancelled."));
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
    holder_->waitingForFile = waiting;
  }
  if (waiting) s.changed.notify_all();
}
