#include "pdf/native/GANativeObjectFactory.h"

#include "core/containers/GTable.h"
#include "pdf/native/GANativeXRefWriter.h"
#include "pdf/native/GASaveXRefEntry.h"

#include <vector>

int64_t GANativeObjectFactory::WriteXRefTable(GOutStream& out, GASaveInfoTable& table,
                                              bool keepSize, bool second, int32_t& entryCount) {
    GTable<GASaveXRefEntry> filled;
    FillXRefEntries(table, filled, keepSize, second);
    std::vector<GANativeXRefWriter::Entry> entries;
    entries.reserve(static_cast<size_t>(filled.GetCount()));
    for (int32_t n = 0; n < filled.GetCount(); ++n)
        entries.push_back({filled[n].mFlags, filled[n].mGeneration, filled[n].mValue});
    return GANativeXRefWriter::WriteXRefTable(out, entries, entryCount);
}
