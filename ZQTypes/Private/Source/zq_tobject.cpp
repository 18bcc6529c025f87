#include "ZQTypes/zq_tobject.h"

#include "ZQTypes/Private/Source/zq_sources.h"

#include <cstring>

[[noreturn]] void ZQ_RaiseIllegalCast(const ZQ_IInterface* object, const char* name,
                                      ZQ_TUInt32 line);

ZQ_TClassInfo* ZQ_ClassRecord(const char* name, ZQ_TUInt32 size, ZQ_TClassInfo* base,
                              ZQ_TFactory factory, ZQ_TInitializer initializer,
                              ZQ_TClassInfo* (*const interfaces[])(), ZQ_TUInt32 count) {
    ZQ_TClassInfo* record =
        ZQ_ClassRegistry::FindOrAddClass(0, name, size, base, factory, initializer);
    if (record->isFilled == 0) {
        for (ZQ_TUInt32 i = 0; i < count; ++i) {
            if (interfaces[i] != nullptr) {
                record->AddBase(interfaces[i]());
            }
        }
        record->isFilled = 1;
    }
    return record;
}

bool ZQ_NameIs(const char* name, const char* className) {
    return std::strcmp(name, className) == 0;
}

ZQ_TClassInfo* ZQ_TObject::StaticClassInfo() {
    ZQ_TClassInfo* record =
        ZQ_ClassRegistry::FindOrAddClass(0, "ZQ_TObject", 0, nullptr, nullptr, nullptr);
    record->isFilled = 1;
    return record;
}

void* ZQ_TObject::GetObject() const {
    return const_cast<ZQ_TObject*>(this);
}

void* ZQ_TObject::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    return ZQ_NameIs(name, "ZQ_TObject") ? const_cast<ZQ_TObject*>(this) : nullptr;
}

void* ZQ_TObject::CastTo(const ZQ_TObject* object, const char* name) {
    if (void* part = object->CastTo(name)) {
        return part;
    }
    ZQ_RaiseIllegalCast(object, name, kZQ_LineCastTo);
}

void* ZQ_TObject::CastTo(ZQ_TObject* object, const char* name) {
    if (void* part = object->CastTo(name)) {
        return part;
    }
    ZQ_RaiseIllegalCast(object, name, kZQ_LineCastToMutable);
}
