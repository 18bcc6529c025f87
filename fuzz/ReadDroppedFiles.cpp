// Hands the input to the drop reader as a drag's payload: the first byte chooses the format
// (even: the program's file table, odd: a URI list), the rest is the payload. A damaged payload
// must give a table or false, never a crash, a hang, a sanitizer report or an exception.
#include "core/containers/GTable.h"
#include "core/encodings/GEncodingsLifecycle.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "ui/GQUIFileDrop.h"

#include <QByteArray>
#include <QMimeData>

#include <cstdint>

namespace {

constexpr size_t kMaxInput = 1 << 20;

bool Started() {
    GEncodingsStart();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = Started();
    (void)started;
    if (size == 0 || size > kMaxInput)
        return 0;
    QMimeData mime;
    const QByteArray payload(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    mime.setData(QLatin1String(data[0] % 2 == 0 ? kFileTableMimeType : kUriListMimeType), payload);
    GTable<GPathName> paths;
    try {
        ReadDroppedFiles(mime, paths);
    } catch (const GException&) {
        // The reader's limit on one line is the one exception it may pass on.
    }
    return 0;
}
