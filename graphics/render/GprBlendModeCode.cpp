/*
 * Looks up the names of a list in order in a shared table and stops at the first hit, so unknown
 * names are passed over: an unknown name followed by "Multiply" and "Screen" gives 1.
 */
#include "graphics/render/GprBlendModeCode.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

namespace {

// The name-to-code table, built once with the thread-safe initialisation of a function-local
// static.
struct GprBlendModeNameTable {
    GprBlendModeNameTable() {
        // A name's position is its code, so the order has to stay that of the enum in
        // GprBlendKernels: "ColorDodge" at position 6 is kColorDodge.
        static const char* const kNames[] = {"Normal",    "Multiply",   "Screen",     "Overlay",
                                             "Darken",    "Lighten",    "ColorDodge", "ColorBurn",
                                             "HardLight", "SoftLight",  "Difference", "Exclusion",
                                             "Hue",       "Saturation", "Color",      "Luminosity"};
        mCodes.Set(GBuffer("Compatible"), 0);
        for (int32_t code = 0; code < 16; ++code)
            mCodes.Set(GBuffer(kNames[code]), code);
    }
    GDict<GBuffer, int32_t> mCodes;
};

const GDict<GBuffer, int32_t>& BlendModeCodeTable() {
    static const GprBlendModeNameTable table;
    return table.mCodes;
}

} // namespace

int32_t GprBlendModeCode(const GTable<GBuffer>& names) {
    const GDict<GBuffer, int32_t>& table = BlendModeCodeTable();
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const int32_t* code = table.Find(names[i]);
        if (code)
            return *code;
    }
    return 0;
}
