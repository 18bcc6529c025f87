#include "pdf/native/GANativeObjectFactory.h"

#include "core/containers/GTable.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GANativeXRefWriter.h"
#include "pdf/native/GASaveXRefEntry.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAXRef.h"

#include <algorithm>
#include <vector>

namespace {

void ToWriterEntries(const GTable<GASaveXRefEntry>& filled,
                     std::vector<GANativeXRefWriter::Entry>& entries) {
    entries.reserve(static_cast<size_t>(filled.GetCount()));
    for (int32_t n = 0; n < filled.GetCount(); ++n)
        entries.push_back({filled[n].mFlags, filled[n].mGeneration, filled[n].mValue});
}

GADictNativeImp& NativeDict(const GADict& dict) {
    GADictNativeImp* native = dynamic_cast<GADictNativeImp*>(dict.GetImp());
    if (!native)
        throw GAExWrongObjectType();
    return *native;
}

} // namespace

int64_t GANativeObjectFactory::WriteXRefTable(GOutStream& out, GASaveInfoTable& table,
                                              bool keepSize, bool second, int32_t& entryCount) {
    GTable<GASaveXRefEntry> filled;
    FillXRefEntries(table, filled, keepSize, second);
    std::vector<GANativeXRefWriter::Entry> entries;
    ToWriterEntries(filled, entries);
    return GANativeXRefWriter::WriteXRefTable(out, entries, entryCount);
}

int64_t GANativeObjectFactory::WriteMainTrailer(GOutStream& out, GASaveInfoTable& table,
                                                int64_t prev, int64_t startXRef, int64_t size) {
    const GADict trailer = GetTrailer();
    GANativeXRefWriter::PrepareMainTrailer(trailer, prev, size);
    GDict<GAObjectId, GAObjectId> renumber;
    MakeRenumberTable(table, renumber);
    return GANativeXRefWriter::WriteTrailer(out, NativeDict(trailer), startXRef, &renumber);
}

int64_t GANativeObjectFactory::WriteFirstPageTrailer(GOutStream& out, GASaveInfoTable&,
                                                     int64_t startXRef, int64_t size) {
    return GANativeXRefWriter::WriteSizeOnlyTrailer(out, startXRef, size);
}

int64_t GANativeObjectFactory::WriteXRefStream(GOutStream& out, int64_t position, uint32_t number,
                                               GASaveInfoTable& table, bool keepSize, bool second,
                                               int64_t prev, int64_t startXRef, int64_t size,
                                               bool firstPage) {
    GTable<GASaveXRefEntry> filled;
    FillXRefEntries(table, filled, keepSize, second);
    std::vector<GANativeXRefWriter::Entry> entries;
    ToWriterEntries(filled, entries);
    GANativeXRefWriter::StreamSection section;
    section.mPosition = position;
    section.mNumber = number;
    section.mSize = size;
    if (keepSize)
        section.mMinimumSize = std::max<int64_t>(int64_t(mXRef->GetReadMaxObjectNumber()) + 1, 0);
    section.mPrev = prev;
    section.mStartXRef = startXRef;
    section.mFirstPage = firstPage;
    const GADict trailer = GetTrailer();
    GDict<GAObjectId, GAObjectId> renumber;
    MakeRenumberTable(table, renumber);
    return GANativeXRefWriter::WriteXRefStream(
        out, section, entries, firstPage ? nullptr : &NativeDict(trailer), &renumber);
}
