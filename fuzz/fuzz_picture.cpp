// libFuzzer: bytes opened as a picture and fitted into a canvas.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzTargets::EnsureGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTargets::PictureFromBytes(data, size);
  return 0;
}
