#pragma once

// A packed object of a class this process does not know, kept as its bytes: the header (tag,
// name length, name), the body and the end byte, exactly as read. It packs back byte for byte
// and, once its class is known, answers as the object its bytes decode to.

#include "ZQTypes/zq_tdatablock.h"

class ZQ_TUnknown : public ZQ_TObject, public virtual ZQ_IHashable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TUnknown() = default;
    explicit ZQ_TUnknown(const char* className);
    // Copies the name, the lengths and the bytes; the copy has nothing decoded.
    ZQ_TUnknown(const ZQ_TUnknown& other);
    ZQ_TUnknown& operator=(const ZQ_TUnknown&) = delete;
    ~ZQ_TUnknown() override;

    virtual bool IsEqual(const ZQ_TUnknown& other) const;
    virtual bool IsDifferent(const ZQ_TUnknown& other) const { return !IsEqual(other); }
    virtual const ZQ_TDataBlock& GetData() const { return m_data; }
    virtual ZQ_TDataBlock& GetData() { return m_data; }
    virtual ZQ_TUInt32 GetHeaderLength() const { return m_headerLength; }
    virtual ZQ_TUnknown& SetHeaderLength(ZQ_TUInt32 length);
    virtual ZQ_TUInt32 GetBodyLength() const { return m_bodyLength; }
    virtual ZQ_TUnknown& SetBodyLength(ZQ_TUInt32 length);
    // Reads the bytes as an object once its class is known; answers whether there is one.
    bool Decode() const;
    const char* GetUnknownClassName() const { return m_className; }

    // The decoded object's record, else "ILLEGAL".
    ZQ_TClassInfo* GetClassInfo() const override;
    void* CastTo(const char* name) const override;

    ZQ_TUInt32 Hash(ZQ_TUInt32 seed) const override { return seed; }
    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    // Always written by name, with the name it was read with.
    ZQ_TClassInfo* GetPackClassInfo() const override { return nullptr; }
    const char* GetPackClassName() const override;

private:
    char* m_className = nullptr;
    ZQ_TUInt32 m_headerLength = 0;
    ZQ_TUInt32 m_bodyLength = 0;
    ZQ_TDataBlock m_data;
    mutable ZQ_IPackable* m_decoded = nullptr;
};
