// The input as a binary colour library: its header at opening, then its colour records.
#include "fuzz/ColorLibraryFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every record takes at least its three colour bytes, its flags and its name's length.
    colourlibfuzz::Exercise("input.oclbin", data, size, 5);
    return 0;
}
