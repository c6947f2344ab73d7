// libFuzzer: bytes read as a prompt file, split into prompts and lines, and painted.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzTargets::EnsureGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTargets::PromptsFromBytes(data, size);
  return 0;
}
