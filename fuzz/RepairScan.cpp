// Repairs the input as a whole damaged file: the scan passes over unreadable objects and
// trailers and either gives a table whose every in-use, uncompressed entry points into the file
// and whose compressed entries name an object number, or ends with the parser error of a file
// too costly to scan.
#include "core/streams/GException.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GANativeRepairScanner.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/pdf/native/MemoryPDFFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

void StartLayerOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        // Small enough that a bomb in an object stream ends quickly.
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 20);
        return true;
    }();
    (void)started;
}

void CheckTable(GAXRefOriginal& table, int64_t size) {
    const GDict<GAObjectId, GAXRefOriginal::Entry>& entries = table.GetEntries();
    for (int32_t i = entries.Next(0); i >= 0; i = entries.Next(i + 1)) {
        const GAXRefOriginal::Entry& entry = entries.ValueAt(i);
        if ((entry.mFlags & GAXRefOriginal::Entry::kInUse) == 0)
            continue;
        if (entry.mFlags & GAXRefOriginal::Entry::kCompressed) {
            // The file's own sections may name any stream; the number must still be one.
            Check(entry.mValue >= 0 && entry.mValue <= int64_t(GAObjectId::kNumberMask));
        } else {
            Check(entry.mValue >= 0 && entry.mValue < size);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    StartLayerOnce();
    repairtest::MemoryPDFFile file(std::string(reinterpret_cast<const char*>(data), size));
    try {
        GANativeRepairScanner scanner(nullptr, &file);
        std::unique_ptr<GAXRefOriginal> table = scanner.BuildXRef();
        Check(table != nullptr);
        CheckTable(*table, static_cast<int64_t>(size));
    } catch (const GException&) {
        // A file without header or too costly to scan is refused, which is fine.
    }
    return 0;
}
