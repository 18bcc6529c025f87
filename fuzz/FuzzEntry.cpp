// The libFuzzer entry point of one fuzz target, whose own entry takes the target's name
// (QZV_FUZZ_ENTRY) so that all targets also link into one replay driver.
#include <cstddef>
#include <cstdint>

extern "C" int QZV_FUZZ_ENTRY(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return QZV_FUZZ_ENTRY(data, size);
}
