// Reads the input three ways: as decrypted Private dictionary text for RunInt entries, as a
// Type 1 program whose eexec section is decrypted and scanned, and as a CIDFont program whose
// font dictionaries are read. Nothing may crash, hang or read outside the input.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFType1Program.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GFHasForeignRunInt(data, static_cast<int64_t>(size));
    const GBuffer program(data, static_cast<int32_t>(size));
    const GFType1ProgramFacts plain = GFReadType1ProgramFacts(program, false);
    Check(plain.mFontDictCount == 0);
    const GFType1ProgramFacts cid = GFReadType1ProgramFacts(program, true);
    Check(cid.mFontDictCount >= 0);
    return 0;
}
