// Decodes run one at a time: a second decode waits for the one that holds the slot, also for
// a cancelled one whose read of its file is merely under way, and starts beside a cancelled
// one only once that read has stalled. A decode that is cancelled while it waits gives up.
#include <QTest>
#include <atomic>
#include <chrono>
#include <optional>
#include <stop_token>
#include <thread>

#include "framework/DecodeSlot.h"
#include "framework/Exceptions.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bounds of the waits: each guards against a hang, none measures speed.
constexpr int kHangMs = 20000;
// How long a read must have waited before a cancelled decode gives way (as the slot has it),
// and a while that a waiter is watched not to start, for checks that nothing happens.
constexpr auto kStalledRead = std::chrono::milliseconds(250);
constexpr int kWatchMs = 400;

// A decode on a thread of its own that holds the slot until told to end, and can be told to
// wait for its file meanwhile.
class Holder {
 public:
  Holder()
      : thread_([this] {
          DecodeSlot slot(cancel_.get_token());
          held_ = true;
          while (!end_) {
            const bool wanted = reading_;
            if (wanted != inRead_) {
              slot.WaitingForFile(wanted);
              inRead_ = wanted;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          if (inRead_) slot.WaitingForFile(false);
        }) {}
  ~Holder() { End(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  bool Held() const { return held_; }
  // Starts a read of the file that does not return; gives the time just before it started,
  // or nothing when the read did not start.
  std::optional<Clock::time_point> StartRead() {
    const Clock::time_point before = Clock::now();
    reading_ = true;
    if (!QTest::qWaitFor([&] { return inRead_.load(); }, kHangMs)) return std::nullopt;
    return before;
  }
  void Cancel() { cancel_.request_stop(); }
  void End() {
    end_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::stop_source cancel_;
  std::atomic<bool> held_{false};
  std::atomic<bool> reading_{false};
  std::atomic<bool> inRead_{false};
  std::atomic<bool> end_{false};
  std::thread thread_;
};

// A decode that asks for the slot on a thread of its own and ends as soon as it has it, or
// gives up when cancelled first (as it is on the way out, so that a failed check never leaves
// it waiting).
class Waiter {
 public:
  Waiter()
      : thread_([this] {
          try {
            DecodeSlot slot(cancel_.get_token());
            gotAt_ = Clock::now();
            got_ = true;
          } catch (const UnsupportedFormatException&) {
            gaveUp_ = true;
          }
        }) {}
  ~Waiter() {
    Cancel();
    thread_.join();
  }
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;

  void Cancel() { cancel_.request_stop(); }
  bool Got() const { return got_; }
  bool GaveUp() const { return gaveUp_; }
  // When it got the slot; read once Got() is true.
  Clock::time_point GotAt() const { return gotAt_; }

 private:
  std::stop_source cancel_;
  std::atomic<bool> got_{false};
  std::atomic<bool> gaveUp_{false};
  Clock::time_point gotAt_{};
  std::thread thread_;
};

}  // namespace

class DecodeSlotTest : public QObject {
  Q_OBJECT

 private slots:
  void aDecodeWaitsForTheOneThatHoldsTheSlot() {
    std::optional<Holder> holder(std::in_place);
    QTRY_VERIFY_WITH_TIMEOUT(holder->Held(), kHangMs);
    QVERIFY(holder->StartRead());  // waits for its file, but nobody cancelled it
    Waiter waiter;
    QTest::qWait(kWatchMs);
    QVERIFY(!waiter.Got());
    holder.reset();
    QTRY_VERIFY_WITH_TIMEOUT(waiter.Got(), kHangMs);
  }

  void aCancelledDecodeGivesWayOnlyOnceItsReadHasStalled() {
    Holder holder;
    QTRY_VERIFY_WITH_TIMEOUT(holder.Held(), kHangMs);
    holder.Cancel();
    {
      Waiter waiter;  // the cancelled decode is between reads: it is waited for
      QTest::qWait(kWatchMs);
      QVERIFY(!waiter.Got());
      const std::optional<Clock::time_point> readStarted = holder.StartRead();
      QVERIFY(readStarted);
      QTRY_VERIFY_WITH_TIMEOUT(waiter.Got(), kHangMs);
      QVERIFY(waiter.GotAt() - *readStarted >= kStalledRead);
    }
    holder.End();
  }

  void aDecodeCancelledWhileItWaitsGivesUp() {
    Holder holder;
    QTRY_VERIFY_WITH_TIMEOUT(holder.Held(), kHangMs);
    Waiter waiter;
    QTest::qWait(50);
    waiter.Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(waiter.GaveUp(), kHangMs);
    QVERIFY(!waiter.Got());
  }
};

QTEST_GUILESS_MAIN(DecodeSlotTest)
#include "tst_decodeslot.moc"
