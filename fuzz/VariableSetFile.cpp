// Reads the input as a variable-set file, writes it, reads that and writes again: reading never
// raises, and a set read from our own output writes back byte for byte the same. Writing may
// end with the layer's exceptions only. A locked set is compared unlocked, since every locked
// write draws new random bytes.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/VariablesFuzzSupport.h"
#include "variables/GvVariableSet.h"

#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 20;

bool WriteUnlocked(GvVariableSet& set, GBuffer& out) {
    set.SetLocked(false);
    try {
        out = set.WritePresetBytes();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVariablesOnce();
    if (size > kMaxInput)
        return 0;
    GvVariableSet first;
    first.ReadPresetBytes(GBuffer(data, int32_t(size)));
    GBuffer once;
    if (!WriteUnlocked(first, once))
        return 0;
    GvVariableSet second;
    second.ReadPresetBytes(once);
    Check(second.IsValid());
    GBuffer twice;
    Check(WriteUnlocked(second, twice));
    Check(once == twice);
    return 0;
}
