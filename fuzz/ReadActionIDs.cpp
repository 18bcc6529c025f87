// Hands the input to the action-id drop reader as a drag's payload. A damaged payload must give
// ids or false, never a crash, a hang, a sanitizer report or an exception; whatever ids were
// read must survive being dragged again.
#include "core/containers/GTable.h"
#include "fuzz/FuzzSupport.h"
#include "ui/actionlisteditor/GmvActionIDDrag.h"

#include <QByteArray>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr size_t kMaxInput = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size > kMaxInput)
        return 0;
    QMimeData mime;
    mime.setData(QLatin1String(kActionIDTableMimeType),
                 QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    GTable<int32_t> ids;
    if (!ReadActionIDs(mime, ids))
        return 0;
    // A drag writes each id once, in order.
    GTable<int32_t> distinct;
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        if (distinct.IndexOf(ids[i]) < 0)
            distinct.Append(ids[i]);
    }
    std::unique_ptr<QMimeData> again(MakeActionIDMimeData(distinct));
    GTable<int32_t> back;
    if (!ReadActionIDs(*again, back) || back.GetCount() != distinct.GetCount())
        std::abort();
    for (int32_t i = 0; i < back.GetCount(); ++i) {
        if (back[i] != distinct[i])
            std::abort();
    }
    return 0;
}
