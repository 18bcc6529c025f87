/*
 * Keeps the table that links one-byte pack indexes to class records, and supplies the shared parts
 * of the packing interfaces. ZQ_EnterPackIndex fills the table and widens the range of used
 * indexes; the two lookups read it in either direction. The table has no lock, so entries must be
 * made before other threads look things up.
 */
#include "ZQTypes/zq_ipacking.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <cstring>

namespace {

ZQ_TClassInfo* zqIPackingClassTable[256];
// Starting at 256 and -1 makes the range empty, so a search before the first entry runs no steps.
ZQ_TInt32 zqIPackingLowestIndex = 256;
ZQ_TInt32 zqIPackingHighestIndex = -1;

ZQ_TClassInfo* ZQIPackingRecord(const char* name) {
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindOrAddClass(1, name, 0, nullptr, nullptr, nullptr);
    if (record->isFilled == 0) {
        record->AddBase(ZQ_IInterface::StaticClassInfo());
        record->isFilled = 1;
    }
    return record;
}

void* ZQIPackingPart(const ZQ_IInterface* root, void* part, const char* own, const char* name) {
    if (std::strcmp(name, own) == 0) {
        return part;
    }
    return std::strcmp(name, "ZQ_IInterface") == 0 ? const_cast<ZQ_IInterface*>(root) : nullptr;
}

} // namespace

ZQ_TClassInfo* ZQ_IPacking::StaticClassInfo() {
    return ZQIPackingRecord("ZQ_IPacking");
}
ZQ_TClassInfo* ZQ_IUnpacking::StaticClassInfo() {
    return ZQIPackingRecord("ZQ_IUnpacking");
}

void* ZQ_IPacking::QueryPart(const ZQ_IPacking* part, const char* name) {
    return ZQIPackingPart(part, const_cast<ZQ_IPacking*>(part), "ZQ_IPacking", name);
}

void* ZQ_IUnpacking::QueryPart(const ZQ_IUnpacking* part, const char* name) {
    return ZQIPackingPart(part, const_cast<ZQ_IUnpacking*>(part), "ZQ_IUnpacking", name);
}

const char* ZQ_IPackable::GetPackClassName() const {
    const ZQ_TClassInfo* record = GetPackClassInfo();
    // Without a pack record the object's ordinary class name is used.
    return record != nullptr ? record->name : GetClassName();
}

ZQ_IPackable* ZQ_IPackable::WriteTo(ZQ_IPacking& packer) {
    packer.PackObject(*this);
    return this;
}

void ZQ_IUnpacking::CheckAvailable(ZQ_TUInt64 byteCount) {
    // Checks the size against a fixed limit, not against the bytes left to read.
    if (byteCount > kZQ_MaximumPacketSize) {
        ZQ_Raise<ZQ_EWrongPacketSize>(kZQ_SourceTDataStream, __LINE__);
    }
}

void ZQ_EnterPackIndex(ZQ_TUInt8 index, ZQ_TClassInfo* record) {
    zqIPackingClassTable[index] = record;
    if (index < zqIPackingLowestIndex) {
        zqIPackingLowestIndex = index;
    }
    if (index > zqIPackingHighestIndex) {
        zqIPackingHighestIndex = index;
    }
}

ZQ_TClassInfo* ZQ_GetPackClass(ZQ_TUInt8 index) {
    return zqIPackingClassTable[index];
}

ZQ_TInt32 ZQ_GetPackIndex(const ZQ_TClassInfo* record) {
    // From the highest entry down, over the range entries were made in.
    if (record == nullptr) {
        return -1;
    }
    // A record entered at both 64 and 70 is reported as 70.
    for (ZQ_TInt32 i = zqIPackingHighestIndex; i >= zqIPackingLowestIndex; --i) {
        if (zqIPackingClassTable[i] == record) {
            return i;
        }
    }
    return -1;
}
