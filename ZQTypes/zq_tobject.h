#pragma once

// The root class of every foundation object, with the raising cast by name.

#include "ZQTypes/zq_iinterface.h"

class ZQ_TObject : public virtual ZQ_IInterface {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TObject() = default;
    ZQ_TObject(const ZQ_TObject&) = default;
    ZQ_TObject& operator=(const ZQ_TObject&) = default;
    ~ZQ_TObject() override = default;

    using ZQ_IInterface::CastTo;
    // The object's part of that class or interface; ZQ_EIllegalCast "Illegal cast from "<class>"
    // to "<name>"" when it has none. The two entry points differ only in the line they report.
    static void* CastTo(const ZQ_TObject* object, const char* name);
    static void* CastTo(ZQ_TObject* object, const char* name);
};

// Defines StaticClassInfo, GetObject and QueryInterface of a class C with base B and declared
// interfaces (getters in declaration order, or nullptr for none); FACTORY and INIT fill the record.
#define ZQ_DEFINE_CLASS_RECORD(C, B, FACTORY, INIT, ...)                                           \
    ZQ_TClassInfo* C::StaticClassInfo() {                                                          \
        static ZQ_TClassInfo* (*const zqInterfaces[])() = {nullptr, __VA_ARGS__};                  \
        /* Records are never replaced nor freed: the one found first is kept. */                   \
        static ZQ_TClassInfo* const zqRecord =                                                     \
            ZQ_ClassRecord(#C, sizeof(C), B::StaticClassInfo(), FACTORY, INIT, zqInterfaces,       \
                           sizeof(zqInterfaces) / sizeof(zqInterfaces[0]));                        \
        return zqRecord;                                                                           \
    }                                                                                              \
    void* C::GetObject() const {                                                                   \
        return const_cast<C*>(this);                                                               \
    }

// The record of a class, its declared interfaces appended once.
ZQ_TClassInfo* ZQ_ClassRecord(const char* name, ZQ_TUInt32 size, ZQ_TClassInfo* base,
                              ZQ_TFactory factory, ZQ_TInitializer initializer,
                              ZQ_TClassInfo* (*const interfaces[])(), ZQ_TUInt32 count);
bool ZQ_NameIs(const char* name, const char* className);
