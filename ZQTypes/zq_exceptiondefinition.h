#pragma once

// The definitions behind ZQ_DECLARE_EXCEPTION_CLASS, for the libraries that define exception
// classes of their own. Every class answers its own name and hands every other name to its base;
// it packs its base's packing inside one section named after the base, so that the sections nest
// from the direct base out to ZQ_EException. SIZE is the size its class record gives.
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"

#define ZQ_DEFINE_EXCEPTION_CLASS_OF_SIZE(C, B, SIZE)                                              \
    namespace {                                                                                    \
    ZQ_TObject* ZQExceptionsFactory_##C() {                                                        \
        return new C;                                                                              \
    }                                                                                              \
    }                                                                                              \
    ZQ_TClassInfo* C::StaticClassInfo() {                                                          \
        ZQ_TClassInfo* base = B::StaticClassInfo();                                                \
        ZQ_TClassInfo* record = ZQ_ClassRegistry::FindOrAddClass(                                  \
            0, #C, SIZE, base, &ZQExceptionsFactory_##C, nullptr);                                 \
        record->isFilled = 1;                                                                      \
        return record;                                                                             \
    }                                                                                              \
    void* C::GetObject() const {                                                                   \
        return const_cast<C*>(this);                                                               \
    }                                                                                              \
    void* C::QueryInterface(const char* name) const {                                              \
        if (name == nullptr) {                                                                     \
            return StaticClassInfo();                                                              \
        }                                                                                          \
        if (ZQ_NameIs(name, #C)) {                                                                 \
            return const_cast<C*>(this);                                                           \
        }                                                                                          \
        return B::QueryInterface(name);                                                            \
    }                                                                                              \
    void C::Throw() const {                                                                        \
        throw C(*this);                                                                            \
    }                                                                                              \
    void C::Pack(ZQ_IPacking& packer) const {                                                      \
        packer.BeginClass(#B);                                                                     \
        B::Pack(packer);                                                                           \
        packer.EndClass(#B);                                                                       \
    }                                                                                              \
    void C::Unpack(ZQ_IUnpacking& unpacker) {                                                      \
        unpacker.BeginClass(#B);                                                                   \
        B::Unpack(unpacker);                                                                       \
        unpacker.EndClass(#B);                                                                     \
    }                                                                                              \
    ZQ_IPackable* C::Clone() const {                                                               \
        return new C(*this);                                                                       \
    }

// Registers class C by name; listed in a constructor that runs as the library loads, so that a
// packed exception of any class, raised here or not, can be re-created by its name.
#define ZQ_REGISTER_EXCEPTION_CLASS(C, B) C::StaticClassInfo();
