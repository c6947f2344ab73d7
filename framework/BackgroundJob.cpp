#include "framework/BackgroundJob.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace BackgroundJob {
namespace {

std::atomic<int>& running() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

bool Start(std::function<void()> work) {
  ++running();
  try {
    std::thread([work = std::move(work)] {
      struct Finished {
        ~Finished() { --running(); }
      } finished;
      try {
        work();
      } catch (...) {
        // A job reports its failures through its own result; none may end the program.
      }
    }).detach();
  } catch (const std::system_error&) {
    --running();
    return false;
  }
  return true;
}

int Running() {
  return running().load();
}

}  // namespace BackgroundJob
