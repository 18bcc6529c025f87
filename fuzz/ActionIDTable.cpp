// Reads the input as a stored list of action ids in ID table text. A refusal is a fine answer;
// what was read must write and read back unchanged.
#include "actiontool/GmtActionIDLists.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

bool SameIDs(const GTable<int32_t>& a, const GTable<int32_t>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size > 1 << 20)
        return 0;
    GTable<int32_t> ids;
    try {
        const GBuffer bytes(data, static_cast<int32_t>(size));
        GMemoryInStream input(bytes);
        ReadActionIDTable(input, ids);
    } catch (const GException&) {
        return 0;
    }
    Check(ids.GetCount() <= kGmtMaxStoredActionIDs);

    GBuffer bytes;
    {
        GMemoryOutStream out(&bytes);
        WriteActionIDTable(ids, out);
    }
    GMemoryInStream again(bytes);
    GTable<int32_t> back;
    ReadActionIDTable(again, back);
    Check(SameIDs(ids, back));
    return 0;
}
