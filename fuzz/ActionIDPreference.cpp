// Reads the input (UTF-8) as the preference text of a list of action ids. What was read must
// format and read back unchanged.
#include "actiontool/GmtActionIDLists.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size > 1 << 20)
        return 0;
    GTable<int32_t> ids;
    try {
        const GString text = GString::FromStdString(
            std::string(reinterpret_cast<const char*>(data), size), GUtf8EncodingGet());
        ParseActionIDList(text, ids);
    } catch (const GException&) {
        return 0;
    }
    Check(ids.GetCount() <= kGmtMaxStoredActionIDs);

    GString text;
    FormatActionIDList(ids, text);
    GTable<int32_t> back;
    ParseActionIDList(text, back);
    Check(back.GetCount() == ids.GetCount());
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        Check(back[i] == ids[i]);
    return 0;
}
