#pragma once

#include <memory>
#include <stop_token>

// One decode at a time in the whole program, so that a draw on demand and a preparation never
// hold two decodes' memory together. A decode that was cancelled while a read of its file has
// not returned for a quarter of a second gives way: the next one does not wait for a share
// that stopped answering, and the cancelled one fails at its next read once the share answers
// again. A read that is merely under way is waited for.
class DecodeSlot {
 public:
  // Waits for the slot; raises UnsupportedFormatException when `stop` asks the decode to end
  // first.
  explicit DecodeSlot(std::stop_token stop);
  ~DecodeSlot();
  DecodeSlot(const DecodeSlot&) = delete;
  DecodeSlot& operator=(const DecodeSlot&) = delete;

  // Tells whether the decode now waits for its file.
  void WaitingForFile(bool waiting);

  struct Holder;

 private:
  std::unique_ptr<Holder> holder_;
};
