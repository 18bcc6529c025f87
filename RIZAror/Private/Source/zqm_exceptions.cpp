#include "RIZAror/zqm_exceptions.h"

#include "ZQTypes/zq_ipacking.h"

// Every class answers its own name and hands every other name to its base; it packs its base's
// packing inside one section named after the base, so that the sections nest from the direct
// base out to ZQ_EException.
#define ZQM_DEFINE_EXCEPTION_CLASS(C, B)                                                           \
    namespace {                                                                                    \
    ZQ_TObject* ZQMExceptionsFactory_##C() {                                                       \
        return new C;                                                                              \
    }                                                                                              \
    }                                                                                              \
    ZQ_TClassInfo* C::StaticClassInfo() {                                                          \
        ZQ_TClassInfo* base = B::StaticClassInfo();                                                \
        ZQ_TClassInfo* record = ZQ_ClassRegistry::FindOrAddClass(                                  \
            0, #C, sizeof(C), base, &ZQMExceptionsFactory_##C, nullptr);                           \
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

ZQM_EXCEPTION_CLASSES(ZQM_DEFINE_EXCEPTION_CLASS)

#undef ZQM_DEFINE_EXCEPTION_CLASS

namespace {

// As the foundation's, every middleware exception class is registered by name as the library
// loads, so that a server's failure is re-created as its own class also before the module's
// start-up ran.
#define ZQM_REGISTER_EXCEPTION_CLASS(C, B) C::StaticClassInfo();
struct ZQMExceptionsRegistration {
    ZQMExceptionsRegistration() { ZQM_EXCEPTION_CLASSES(ZQM_REGISTER_EXCEPTION_CLASS) }
};
#undef ZQM_REGISTER_EXCEPTION_CLASS
const ZQMExceptionsRegistration zqmExceptionsRegistration;

} // namespace
