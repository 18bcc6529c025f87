#include "ZQTypes/zq_iinterface.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tobject.h"
#include "ZQTypes/zq_tstring.h"

#include <cstring>

namespace {

struct ZQIInterfaceBucket {
    ZQ_TUInt32 count;
    ZQ_TClassInfo** records;
};

// Zero-initialised before any code runs, so records can be added from any static initialiser.
ZQIInterfaceBucket zqIInterfaceBuckets[ZQ_ClassRegistry::kBucketCount];
bool zqIInterfaceHasInitialized = false;

ZQ_TClassInfo* ZQIInterfaceLookUp(const char* name) {
    const ZQIInterfaceBucket& bucket = zqIInterfaceBuckets[ZQ_ClassRegistry::BucketOf(name)];
    for (ZQ_TUInt32 i = bucket.count; i > 0; --i) {
        if (std::strcmp(bucket.records[i - 1]->name, name) == 0) {
            return bucket.records[i - 1];
        }
    }
    return nullptr;
}

void ZQIInterfaceInsert(ZQ_TClassInfo* record) {
    ZQIInterfaceBucket& bucket = zqIInterfaceBuckets[ZQ_ClassRegistry::BucketOf(record->name)];
    bucket.records = static_cast<ZQ_TClassInfo**>(
        ZQ_Realloc(bucket.records, sizeof(ZQ_TClassInfo*) * (bucket.count + 1ULL)));
    bucket.records[bucket.count++] = record;
}

// The built-in value types, in the order of their type codes.
ZQ_TClassInfo zqIInterfacePrimitives[16] = {
    {0, 1, 0, "ILLEGAL", 0, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 1, 0, "NULL", 0, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TInt8", 1, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TInt16", 2, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TInt32", 4, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TInt64", 8, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TUInt8", 1, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TUInt16", 2, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TUInt32", 4, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TUInt64", 8, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TBool", 1, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TChar", 1, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TFloat", 4, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TDouble", 8, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TPointer", 8, nullptr, nullptr, nullptr, 0, nullptr},
    {0, 0, 0, "ZQ_TCPointer", 8, nullptr, nullptr, nullptr, 0, nullptr},
};

struct ZQIInterfacePrimitiveRegistration {
    ZQIInterfacePrimitiveRegistration() {
        for (ZQ_TClassInfo& record : zqIInterfacePrimitives) {
            if (ZQIInterfaceLookUp(record.name) == nullptr) {
                ZQIInterfaceInsert(&record);
            }
        }
    }
};
const ZQIInterfacePrimitiveRegistration zqIInterfacePrimitiveRegistration;

// The record of an interface with its base interfaces, filled once.
ZQ_TClassInfo* ZQIInterfaceRecord(const char* name, ZQ_TClassInfo* (*base)()) {
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindOrAddClass(1, name, 0, nullptr, nullptr, nullptr);
    if (record->isFilled == 0) {
        if (base != nullptr) {
            record->AddBase(base());
        }
        record->isFilled = 1;
    }
    return record;
}

} // namespace

ZQ_TUInt32 ZQ_ClassRegistry::BucketOf(const char* name) {
    ZQ_TUInt32 h = 0;
    for (const char* c = name; *c != 0; ++c) {
        h = h * 65521U + static_cast<ZQ_TUInt32>(static_cast<ZQ_TInt32>(static_cast<ZQ_TInt8>(*c)));
    }
    return h % kBucketCount;
}

ZQ_TClassInfo* ZQ_ClassRegistry::FindOrAddClass(ZQ_TUInt8 kind, const char* name, ZQ_TUInt32 size,
                                                ZQ_TClassInfo* baseClass, ZQ_TFactory factory,
                                                ZQ_TInitializer initializer) {
    if (ZQ_TClassInfo* found = ZQIInterfaceLookUp(name)) {
        return found;
    }
    auto* record =
        new ZQ_TClassInfo{0, kind, 0, name, size, factory, initializer, baseClass, 0, nullptr};
    ZQIInterfaceInsert(record);
    return record;
}

ZQ_TClassInfo* ZQ_ClassRegistry::FindClass(const char* name) {
    return name == nullptr ? nullptr : ZQIInterfaceLookUp(name);
}

bool ZQ_ClassRegistry::HasInitialized() {
    return zqIInterfaceHasInitialized;
}

ZQ_TClassInfo* ZQ_ClassRegistry::PrimitiveRecord(ZQ_TInt32 code) {
    return code >= 0 && code < 16 ? &zqIInterfacePrimitives[code] : &zqIInterfacePrimitives[0];
}

ZQ_TClassInfo* ZQ_TClassInfo::AddBase(ZQ_TClassInfo* interfaceRecord) {
    interfaces = static_cast<ZQ_TClassInfo**>(
        ZQ_Realloc(interfaces, sizeof(ZQ_TClassInfo*) * (interfaceCount + 1ULL)));
    interfaces[interfaceCount++] = interfaceRecord;
    return this;
}

ZQ_TObject* ZQ_TClassInfo::CreateInstance() const {
    return factory == nullptr ? nullptr : factory();
}

bool ZQ_TClassInfo::IsKindOf(const char* className) const {
    if (className == nullptr) {
        return false;
    }
    for (const ZQ_TClassInfo* record = this; record != nullptr; record = record->baseClass) {
        if (std::strcmp(record->name, className) == 0) {
            return true;
        }
    }
    return false;
}

bool ZQ_TClassInfo::Implements(const char* interfaceName) const {
    if (interfaceName == nullptr) {
        return false;
    }
    for (ZQ_TUInt32 i = interfaceCount; i > 0; --i) {
        const ZQ_TClassInfo* entry = interfaces[i - 1];
        if (std::strcmp(entry->name, interfaceName) == 0 || entry->Implements(interfaceName)) {
            return true;
        }
    }
    return false;
}

bool ZQ_TClassInfo::Initialize() {
    if (isInitialized != 0) {
        return true;
    }
    bool result = baseClass == nullptr || baseClass->Initialize();
    for (ZQ_TUInt32 i = interfaceCount; result && i > 0; --i) {
        result = interfaces[i - 1]->Initialize();
    }
    if (result && initializer != nullptr) {
        result = initializer();
    }
    isInitialized = result ? 1 : 0;
    zqIInterfaceHasInitialized = true;
    return result;
}

// ---- the root interface ----

void* ZQ_IInterface::GetObject() const {
    return const_cast<ZQ_IInterface*>(this);
}

void* ZQ_IInterface::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    return std::strcmp(name, "ZQ_IInterface") == 0 ? const_cast<ZQ_IInterface*>(this) : nullptr;
}

ZQ_TClassInfo* ZQ_IInterface::GetClassInfo() const {
    return static_cast<ZQ_TClassInfo*>(QueryInterface(nullptr));
}

const char* ZQ_IInterface::GetClassName() const {
    return GetClassInfo()->name;
}

bool ZQ_IInterface::IsKindOf(const char* className) const {
    return GetClassInfo()->IsKindOf(className);
}

bool ZQ_IInterface::Implements(const char* interfaceName) const {
    return GetClassInfo()->Implements(interfaceName);
}

void* ZQ_IInterface::CastTo(const char* name) const {
    return name == nullptr ? nullptr : QueryInterface(name);
}

ZQ_TClassInfo* ZQ_IInterface::StaticClassInfo() {
    return ZQIInterfaceRecord("ZQ_IInterface", nullptr);
}

namespace {

[[noreturn]] void ZQIInterfaceRaiseIllegalCast(const ZQ_IInterface* object, const char* name,
                                               const char* file, ZQ_TUInt32 line) {
    ZQ_EIllegalCast exception(ZQ_TString::Format("Illegal cast from \"%s\" to \"%s\"",
                                                 object->GetClassName(), name ? name : "(null)"));
    exception.SetOrigin(line, file).Throw();
    __builtin_unreachable();
}

} // namespace

void* ZQ_IInterface::CastChecked(const ZQ_IInterface* object, const char* name) {
    if (void* part = object->CastTo(name)) {
        return part;
    }
    ZQIInterfaceRaiseIllegalCast(object, name, kZQ_SourceIInterface, 0);
}

void* ZQ_IInterface::CastChecked(ZQ_IInterface* object, const char* name) {
    return CastChecked(static_cast<const ZQ_IInterface*>(object), name);
}

// Used by ZQ_TObject's two raising entry points.
[[noreturn]] void ZQ_RaiseIllegalCast(const ZQ_IInterface* object, const char* name,
                                      ZQ_TUInt32 line) {
    ZQIInterfaceRaiseIllegalCast(object, name, kZQ_SourceTObject, line);
}

// ---- the value interfaces ----

namespace {

void* ZQIInterfaceRootPart(const ZQ_IInterface* part, const char* name) {
    return std::strcmp(name, "ZQ_IInterface") == 0 ? const_cast<ZQ_IInterface*>(part) : nullptr;
}

} // namespace

#define ZQ_IINTERFACE_DEFINE(I, BaseGetter, BaseQuery)                                             \
    ZQ_TClassInfo* I::StaticClassInfo() {                                                          \
        return ZQIInterfaceRecord(#I, BaseGetter);                                                 \
    }                                                                                              \
    void* I::QueryPart(const I* part, const char* name) {                                          \
        if (std::strcmp(name, #I) == 0) {                                                          \
            return const_cast<I*>(part);                                                           \
        }                                                                                          \
        return BaseQuery;                                                                          \
    }

ZQ_IINTERFACE_DEFINE(ZQ_IPackable, &ZQ_IInterface::StaticClassInfo,
                     ZQIInterfaceRootPart(part, name))
ZQ_IINTERFACE_DEFINE(ZQ_IPrintable, &ZQ_IInterface::StaticClassInfo,
                     ZQIInterfaceRootPart(part, name))
ZQ_IINTERFACE_DEFINE(ZQ_IThrowable, &ZQ_IInterface::StaticClassInfo,
                     ZQIInterfaceRootPart(part, name))
ZQ_IINTERFACE_DEFINE(ZQ_IHashable, &ZQ_IPackable::StaticClassInfo,
                     ZQ_IPackable::QueryPart(part, name))
ZQ_IINTERFACE_DEFINE(ZQ_IScanable, &ZQ_IInterface::StaticClassInfo,
                     ZQIInterfaceRootPart(part, name))
ZQ_IINTERFACE_DEFINE(ZQ_IHumanReadable, &ZQ_IInterface::StaticClassInfo,
                     ZQIInterfaceRootPart(part, name))

#undef ZQ_IINTERFACE_DEFINE

void ZQ_IHumanReadable::WriteBody(ZQ_THumanReadableStream& /*writer*/) const {
    ZQ_Raise<ZQ_EHRException>(ZQ_TString("No human-readable form"), kZQ_SourceIInterface, 0);
}

bool ZQ_IHumanReadable::ReadBody(ZQ_THumanReadableStream& /*reader*/) {
    ZQ_Raise<ZQ_EHRException>(ZQ_TString("No human-readable form"), kZQ_SourceIInterface, 0);
}
