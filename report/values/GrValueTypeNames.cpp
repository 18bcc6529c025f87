/*
 * Translates between type codes and stored names from a single array indexed by code. Each
 * direction keeps its own static table: a dictionary for name to code, an array of buffers for
 * code to name.
 */
#include "report/values/GrValueTypeNames.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "report/values/GrValue.h"

namespace {

// The position is the code, so a new kind needs its name at the same index. A list that is too
// short still compiles and leaves null pointers at the end.
const char* const kGrValueTypeNamesNames[GrValue::kTypeCount] = {
    "Empty",       "Number",     "String",     "StringID", "Bool",
    "Buffer",      "Rect",       "Comparator", "Table",    "Size",
    "ColorSpace",  "ObjInfo",    "FileInfo",   "WithUnit", "ReportItemString",
    "ViewingMode", "InkCoverage"};

// Built on first use and kept for the run.
const GDict<GBuffer, int32_t>& GrValueTypeNames() {
    static const GDict<GBuffer, int32_t> names = [] {
        GDict<GBuffer, int32_t> table(GrValue::kTypeCount);
        for (int32_t code = 0; code < GrValue::kTypeCount; ++code)
            table.Set(GBuffer(kGrValueTypeNamesNames[code]), code);
        return table;
    }();
    return names;
}

} // namespace

int32_t ValueTypeFromName(const GBuffer& name) {
    const int32_t* code = GrValueTypeNames().Find(name);
    // 0 is also the code of "Empty", so the result alone does not tell an unknown name from that
    // one.
    return code ? *code : 0;
}

const GBuffer& ValueTypeName(int32_t code) {
    static const GBuffer empty;
    static const GBuffer* const names = [] {
        static GBuffer table[GrValue::kTypeCount];
        for (int32_t i = 0; i < GrValue::kTypeCount; ++i)
            table[i].AssignLiteral(kGrValueTypeNamesNames[i]);
        return table;
    }();
    return code >= 0 && code < GrValue::kTypeCount ? names[code] : empty;
}
