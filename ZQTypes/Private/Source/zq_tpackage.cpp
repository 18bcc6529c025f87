#include "ZQTypes/zq_tpackage.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <cstring>

namespace {

ZQ_TObject* ZQTPackageFactory() {
    return new ZQ_TPackage;
}

} // namespace

ZQ_TPackage::ZQ_TPackage() : m_packer(&m_buffer) {}

ZQ_TPackage::ZQ_TPackage(void* bytes, ZQ_TUInt32 length)
    : m_buffer(bytes, length, length, nullptr), m_packer(&m_buffer) {}

ZQ_TPackage::ZQ_TPackage(const ZQ_TPackage& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IPacking(), ZQ_IUnpacking(), ZQ_TObject(other),
      ZQ_TDataStreamPacking(), ZQ_TDataStreamUnpacking(), m_packer(&m_buffer) {
    Assign(other);
}

template <class T>
ZQ_TPackage& ZQ_TPackage::PutValue(T value) {
    Clear();
    static_cast<ZQ_IPacking&>(*this).Pack(value);
    return *this;
}

ZQ_TPackage& ZQ_TPackage::Put(const ZQ_IPackable& object) {
    Clear();
    PackObject(object);
    return *this;
}

ZQ_TPackage& ZQ_TPackage::Put(ZQ_TDouble value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TFloat value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TChar value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TBool value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TUInt64 value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TUInt32 value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TUInt16 value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TUInt8 value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TInt64 value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TInt32 value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TInt16 value) {
    return PutValue(value);
}
ZQ_TPackage& ZQ_TPackage::Put(ZQ_TInt8 value) {
    return PutValue(value);
}

ZQ_TPackage& ZQ_TPackage::Assign(const ZQ_TPackage& other) {
    if (this == &other) {
        return *this;
    }
    m_buffer.CopyFrom(other.m_buffer);
    m_packer.Attach(&m_buffer);
    return *this;
}

ZQ_TPackage& ZQ_TPackage::Clear() {
    m_buffer.SetSize(0);
    m_buffer.Seek(0);
    m_packer.Attach(&m_buffer);
    return *this;
}

ZQ_TPackage& ZQ_TPackage::Seek(ZQ_TUInt32 position) {
    static_cast<ZQ_IStream&>(m_packer).Seek(position);
    return *this;
}

ZQ_TPackage& ZQ_TPackage::SetSize(ZQ_TUInt32 size) {
    m_buffer.SetSize(size);
    return *this;
}

ZQ_TPackage& ZQ_TPackage::SetContent(const void* bytes, ZQ_TUInt32 length) {
    Clear();
    m_buffer.Write(bytes, length);
    m_buffer.Seek(0);
    return *this;
}

ZQ_TPackage& ZQ_TPackage::Attach(void* bytes, ZQ_TUInt32 length) {
    m_buffer.Attach(bytes, length, length, nullptr);
    m_packer.Attach(&m_buffer);
    return *this;
}

template <class T>
T ZQ_TPackage::Get() {
    T value{};
    static_cast<ZQ_IUnpacking&>(*this).Unpack(value);
    return value;
}

ZQ_TInt8 ZQ_TPackage::GetInt8() {
    return Get<ZQ_TInt8>();
}
ZQ_TInt16 ZQ_TPackage::GetInt16() {
    return Get<ZQ_TInt16>();
}
ZQ_TInt32 ZQ_TPackage::GetInt32() {
    return Get<ZQ_TInt32>();
}
ZQ_TInt64 ZQ_TPackage::GetInt64() {
    return Get<ZQ_TInt64>();
}
ZQ_TUInt8 ZQ_TPackage::GetUInt8() {
    return Get<ZQ_TUInt8>();
}
ZQ_TUInt16 ZQ_TPackage::GetUInt16() {
    return Get<ZQ_TUInt16>();
}
ZQ_TUInt32 ZQ_TPackage::GetUInt32() {
    return Get<ZQ_TUInt32>();
}
ZQ_TUInt64 ZQ_TPackage::GetUInt64() {
    return Get<ZQ_TUInt64>();
}
ZQ_TBool ZQ_TPackage::GetBool() {
    return Get<ZQ_TBool>();
}
ZQ_TChar ZQ_TPackage::GetChar() {
    return Get<ZQ_TChar>();
}
ZQ_TFloat ZQ_TPackage::GetFloat() {
    return Get<ZQ_TFloat>();
}
ZQ_TDouble ZQ_TPackage::GetDouble() {
    return Get<ZQ_TDouble>();
}

ZQ_IPackable* ZQ_TPackage::GetNewObject() {
    return m_packer.UnpackNewObject(true);
}

void ZQ_TPackage::Pack(ZQ_IPacking& packer) const {
    packer.Pack(GetSize());
    packer.PackBytes(GetData(), GetSize());
}

void ZQ_TPackage::Unpack(ZQ_IUnpacking& unpacker) {
    ZQ_TUInt32 size = 0;
    unpacker.Unpack(size);
    unpacker.CheckAvailable(size);
    m_buffer.Clear();
    m_buffer.SetSize(size);
    m_buffer.Seek(0);
    m_packer.Attach(&m_buffer);
    const ZQ_TUInt32 got = unpacker.UnpackBytes(m_buffer.GetBuffer(), 0, size);
    if (got != size) {
        ZQ_Raise<ZQ_EWrongPacketSize>(kZQ_SourceTPackage, __LINE__);
    }
}

bool ZQ_TPackage::IsEqual(const ZQ_IPackable* other) const {
    const auto* package =
        other == nullptr ? nullptr : static_cast<const ZQ_TPackage*>(other->CastTo("ZQ_TPackage"));
    return package != nullptr && package->GetSize() == GetSize() &&
           (GetSize() == 0 || std::memcmp(package->GetData(), GetData(), GetSize()) == 0);
}

#define ZQ_TPACKAGE_PACK(TYPE)                                                                     \
    ZQ_IPacking& ZQ_TPackage::Pack(TYPE value) {                                                   \
        static_cast<ZQ_IPacking&>(m_packer).Pack(value);                                           \
        return *this;                                                                              \
    }                                                                                              \
    ZQ_IUnpacking& ZQ_TPackage::Unpack(TYPE& value) {                                              \
        static_cast<ZQ_IUnpacking&>(m_packer).Unpack(value);                                       \
        return *this;                                                                              \
    }

ZQ_TPACKAGE_PACK(ZQ_TDouble)
ZQ_TPACKAGE_PACK(ZQ_TFloat)
ZQ_TPACKAGE_PACK(ZQ_TChar)
ZQ_TPACKAGE_PACK(ZQ_TBool)
ZQ_TPACKAGE_PACK(ZQ_TUInt64)
ZQ_TPACKAGE_PACK(ZQ_TUInt32)
ZQ_TPACKAGE_PACK(ZQ_TUInt16)
ZQ_TPACKAGE_PACK(ZQ_TUInt8)
ZQ_TPACKAGE_PACK(ZQ_TInt64)
ZQ_TPACKAGE_PACK(ZQ_TInt32)
ZQ_TPACKAGE_PACK(ZQ_TInt16)
ZQ_TPACKAGE_PACK(ZQ_TInt8)

#undef ZQ_TPACKAGE_PACK

ZQ_IPacking& ZQ_TPackage::PackObject(const ZQ_IPackable& object) {
    static_cast<ZQ_IPacking&>(m_packer).PackObject(object);
    return *this;
}

ZQ_IPacking& ZQ_TPackage::PackBytes(const void* bytes, ZQ_TUInt32 count) {
    static_cast<ZQ_IPacking&>(m_packer).PackBytes(bytes, count);
    return *this;
}

ZQ_IPacking& ZQ_TPackage::PackRaw(const void* bytes, ZQ_TUInt32 count) {
    static_cast<ZQ_IPacking&>(m_packer).PackRaw(bytes, count);
    return *this;
}

ZQ_IPacking& ZQ_TPackage::BeginPackedClass(const char* className) {
    m_packer.BeginPackedClass(className);
    return *this;
}

ZQ_IPacking& ZQ_TPackage::EndPackedClass(const char* className) {
    m_packer.EndPackedClass(className);
    return *this;
}

ZQ_IPacking& ZQ_TPackage::PackNull() {
    m_packer.PackNull();
    return *this;
}

ZQ_IUnpacking& ZQ_TPackage::UnpackObject(ZQ_IPackable& object) {
    m_packer.UnpackObject(object);
    return *this;
}

ZQ_TUInt32 ZQ_TPackage::UnpackBytes(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    return m_packer.UnpackBytes(buffer, minimum, maximum);
}

ZQ_IUnpacking& ZQ_TPackage::UnpackRaw(void* buffer, ZQ_TUInt32 count) {
    m_packer.UnpackRaw(buffer, count);
    return *this;
}

ZQ_IUnpacking& ZQ_TPackage::BeginUnpackedClass(const char* className) {
    m_packer.BeginUnpackedClass(className);
    return *this;
}

ZQ_IUnpacking& ZQ_TPackage::EndUnpackedClass(const char* className) {
    m_packer.EndUnpackedClass(className);
    return *this;
}

void ZQ_TPackage::SkipValue() {
    m_packer.SkipValue();
}

ZQ_TUInt8 ZQ_TPackage::Peek() {
    return m_packer.Peek();
}

ZQ_IPackable* ZQ_TPackage::UnpackNewObject(bool keepUnknown) {
    return m_packer.UnpackNewObject(keepUnknown);
}

void ZQ_TPackage::CheckAvailable(ZQ_TUInt64 byteCount) {
    m_packer.CheckAvailable(byteCount);
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TPackage, ZQ_TObject, &ZQTPackageFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IPacking::StaticClassInfo,
                       &ZQ_IUnpacking::StaticClassInfo)

void* ZQ_TPackage::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TPackage")) {
        return const_cast<ZQ_TPackage*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPacking::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IUnpacking::QueryPart(this, name);
}
