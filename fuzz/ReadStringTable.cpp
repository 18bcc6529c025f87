// Reads the input as string-table text with the encoding taken from its byte-order mark, as a
// drop's payload is read. Damaged input must end with the core's exception or a normal return;
// a crash, a hang, a sanitizer report or another exception type is a finding. Every entry read
// must come back unchanged through writing and reading again.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GEncodingsLifecycle.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringTable.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 1 << 20;

bool Started() {
    GEncodingsStart();
    return true;
}

GTable<GString> Read(const GBuffer& bytes) {
    GMemoryInStream memory(bytes);
    GBin2TextStream reader(memory, nullptr);
    GTable<GString> table;
    ReadStringTable(reader, table);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = Started();
    (void)started;
    if (size > kMaxInput)
        return 0;
    try {
        const GTable<GString> table = Read(GBuffer(reinterpret_cast<const char*>(data),
                                                   static_cast<int32_t>(size)));
        const GTable<GString> again = Read(WriteStringTableBytes(table));
        if (again.GetCount() != table.GetCount())
            std::abort();
        for (int32_t i = 0; i < table.GetCount(); ++i) {
            if (again[i].Encode(GUnicodeEncodingGet()) != table[i].Encode(GUnicodeEncodingGet()))
                std::abort();
        }
    } catch (const GException&) {
    }
    return 0;
}
