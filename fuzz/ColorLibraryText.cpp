// The input as a text colour library: its header block at opening, then its colour blocks.
#include "fuzz/ColorLibraryFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The shortest colour block, "#BEGINDICT" "" "" "#", takes more than ten bytes.
    colourlibfuzz::Exercise("input.txt", data, size, 10);
    return 0;
}
