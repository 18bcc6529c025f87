/*
 * Gives the stream interface its class record, its lookup by interface name and four helpers that
 * raise the matching exception with the caller's line.
 */
#include "ZQTypes/zq_istream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <cstring>

void ZQ_RaiseStreamIsNotReadable(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamIsNotReadable>(kZQ_SourceIStream, line);
}
void ZQ_RaiseStreamIsNotWritable(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamIsNotWritable>(kZQ_SourceIStream, line);
}
void ZQ_RaiseStreamIsNotMarkable(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamIsNotMarkable>(kZQ_SourceIStream, line);
}
void ZQ_RaiseStreamIsNotSeekable(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamIsNotSeekable>(kZQ_SourceIStream, line);
}

ZQ_TClassInfo* ZQ_IStream::StaticClassInfo() {
    ZQ_TClassInfo* record =
        ZQ_ClassRegistry::FindOrAddClass(1, "ZQ_IStream", 0, nullptr, nullptr, nullptr);
    // The base is added on the first call only; later calls find isFilled set and return the same
    // record, so the base list gets no duplicates.
    if (record->isFilled == 0) {
        record->AddBase(ZQ_IInterface::StaticClassInfo());
        record->isFilled = 1;
    }
    return record;
}

// Answers for itself and its base; other names give null.
void* ZQ_IStream::QueryPart(const ZQ_IStream* part, const char* name) {
    if (std::strcmp(name, "ZQ_IStream") == 0) {
        return const_cast<ZQ_IStream*>(part);
    }
    return std::strcmp(name, "ZQ_IInterface") == 0
               ? const_cast<ZQ_IInterface*>(static_cast<const ZQ_IInterface*>(part))
               : nullptr;
}
