#include "ZQTypes/zq_tunknown.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"

#include <cstring>

namespace {

ZQ_TObject* ZQTUnknownFactory() {
    return new ZQ_TUnknown;
}

char* ZQTUnknownCopyName(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const size_t length = std::strlen(name);
    auto* copy = static_cast<char*>(ZQ_Malloc(length + 1));
    std::memcpy(copy, name, length + 1);
    return copy;
}

} // namespace

ZQ_TUnknown::ZQ_TUnknown(const char* className) : m_className(ZQTUnknownCopyName(className)) {}

ZQ_TUnknown::ZQ_TUnknown(const ZQ_TUnknown& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IHashable(), ZQ_TObject(other),
      m_className(ZQTUnknownCopyName(other.m_className)), m_headerLength(other.m_headerLength),
      m_bodyLength(other.m_bodyLength), m_data(other.m_data) {}

ZQ_TUnknown::~ZQ_TUnknown() {
    ZQ_Free(m_className);
    delete m_decoded;
}

bool ZQ_TUnknown::IsEqual(const ZQ_TUnknown& other) const {
    if (m_className == nullptr) {
        return other.m_className == nullptr;
    }
    return other.m_className != nullptr && std::strcmp(m_className, other.m_className) == 0 &&
           m_headerLength == other.m_headerLength && m_bodyLength == other.m_bodyLength &&
           m_data.IsEqual(other.m_data);
}

ZQ_TUnknown& ZQ_TUnknown::SetHeaderLength(ZQ_TUInt32 length) {
    m_headerLength = length;
    return *this;
}

ZQ_TUnknown& ZQ_TUnknown::SetBodyLength(ZQ_TUInt32 length) {
    m_bodyLength = length;
    return *this;
}

bool ZQ_TUnknown::Decode() const {
    if (m_decoded == nullptr && m_data.GetLength() != 0) {
        try {
            ZQ_TMemoryStream memory(const_cast<ZQ_TUInt8*>(m_data.GetData()), m_data.GetLength(),
                                    m_data.GetLength(), nullptr);
            ZQ_TDataStream stream(&memory);
            m_decoded = stream.UnpackNewObject(false);
        } catch (...) {
            // The class is still unknown or the bytes do not decode: tried again next time.
            m_decoded = nullptr;
        }
    }
    return m_decoded != nullptr;
}

ZQ_TClassInfo* ZQ_TUnknown::GetClassInfo() const {
    return Decode() ? m_decoded->GetClassInfo() : ZQ_ClassRegistry::PrimitiveRecord(0);
}

void* ZQ_TUnknown::CastTo(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    void* part = QueryInterface(name);
    if (part == nullptr && Decode()) {
        part = m_decoded->CastTo(name);
    }
    return part;
}

void ZQ_TUnknown::Pack(ZQ_IPacking& packer) const {
    if (m_className == nullptr) {
        ZQ_Raise<ZQ_EIllegalCast>(kZQ_SourceTUnknown, __LINE__);
    }
    const ZQ_TUInt32 length = m_data.GetLength();
    if (m_headerLength >= length) {
        return;
    }
    const ZQ_TUInt32 after = length - m_headerLength;
    packer.PackRaw(m_data.GetData() + m_headerLength, m_bodyLength < after ? m_bodyLength : after);
}

void ZQ_TUnknown::Unpack(ZQ_IUnpacking& /*unpacker*/) {
    ZQ_Raise<ZQ_EIllegalCast>(kZQ_SourceTUnknown, __LINE__);
}

ZQ_IPackable* ZQ_TUnknown::Clone() const {
    return new ZQ_TUnknown(*this);
}

bool ZQ_TUnknown::IsEqual(const ZQ_IPackable* other) const {
    if (other == nullptr) {
        return false;
    }
    const auto* unknown = static_cast<const ZQ_TUnknown*>(other->QueryInterface("ZQ_TUnknown"));
    if (unknown != nullptr) {
        return IsEqual(*unknown);
    }
    return Decode() && m_decoded->IsEqual(other);
}

const char* ZQ_TUnknown::GetPackClassName() const {
    if (m_className == nullptr) {
        ZQ_Raise<ZQ_EIllegalCast>(kZQ_SourceTUnknown, __LINE__);
    }
    return m_className;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TUnknown, ZQ_TObject, &ZQTUnknownFactory, nullptr,
                       &ZQ_IHashable::StaticClassInfo)

void* ZQ_TUnknown::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TUnknown")) {
        return const_cast<ZQ_TUnknown*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IHashable::QueryPart(this, name);
}
