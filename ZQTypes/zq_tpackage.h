#pragma once

// A self-contained packed message: a growing memory stream with a packing stream bound to it.
// Values packed into it are appended in the packed form and unpacked again in their order; the
// package itself packs as its size and one byte block.

#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"

class ZQ_TPackage : public ZQ_TObject,
                    public virtual ZQ_IPackable,
                    public ZQ_TDataStreamPacking,
                    public ZQ_TDataStreamUnpacking {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    ZQ_TPackage();
    // Reads the caller's bytes in place: they must outlive the package.
    ZQ_TPackage(void* bytes, ZQ_TUInt32 length);
    ZQ_TPackage(const ZQ_TPackage& other);
    ZQ_TPackage& operator=(const ZQ_TPackage& other) { return Assign(other); }
    ~ZQ_TPackage() override = default;

    // Each Put empties the package first: it then holds exactly the one value.
    virtual ZQ_TPackage& Put(const ZQ_IPackable& object);
    virtual ZQ_TPackage& Put(ZQ_TDouble value);
    virtual ZQ_TPackage& Put(ZQ_TFloat value);
    virtual ZQ_TPackage& Put(ZQ_TChar value);
    virtual ZQ_TPackage& Put(ZQ_TBool value);
    virtual ZQ_TPackage& Put(ZQ_TUInt64 value);
    virtual ZQ_TPackage& Put(ZQ_TUInt32 value);
    virtual ZQ_TPackage& Put(ZQ_TUInt16 value);
    virtual ZQ_TPackage& Put(ZQ_TUInt8 value);
    virtual ZQ_TPackage& Put(ZQ_TInt64 value);
    virtual ZQ_TPackage& Put(ZQ_TInt32 value);
    virtual ZQ_TPackage& Put(ZQ_TInt16 value);
    virtual ZQ_TPackage& Put(ZQ_TInt8 value);
    // An owned copy of the other's bytes, size and position.
    virtual ZQ_TPackage& Assign(const ZQ_TPackage& other);
    virtual ZQ_TPackage& Clear();
    virtual ZQ_TPackage& Seek(ZQ_TUInt32 position);
    virtual ZQ_TUInt32 GetSize() const { return m_buffer.GetSize(); }
    virtual ZQ_TUInt32 GetPosition() const {
        return const_cast<ZQ_TMemoryStream&>(m_buffer).Tell();
    }
    virtual ZQ_TPackage& SetSize(ZQ_TUInt32 size);
    virtual const ZQ_TUInt8* GetData() const { return m_buffer.GetBuffer(); }
    virtual ZQ_TUInt8* GetData() { return m_buffer.GetBuffer(); }
    // The bytes as they are (no tags), the position at 0, ready to unpack.
    virtual ZQ_TPackage& SetContent(const void* bytes, ZQ_TUInt32 length);
    virtual ZQ_TPackage& Attach(void* bytes, ZQ_TUInt32 length);
    virtual ZQ_TInt8 GetInt8();
    virtual ZQ_TInt16 GetInt16();
    virtual ZQ_TInt32 GetInt32();
    virtual ZQ_TInt64 GetInt64();
    virtual ZQ_TUInt8 GetUInt8();
    virtual ZQ_TUInt16 GetUInt16();
    virtual ZQ_TUInt32 GetUInt32();
    virtual ZQ_TUInt64 GetUInt64();
    virtual ZQ_TBool GetBool();
    virtual ZQ_TChar GetChar();
    virtual ZQ_TFloat GetFloat();
    virtual ZQ_TDouble GetDouble();
    // A new object of any registered class (unknown ones kept), owned by the caller; none for
    // a packed null.
    virtual ZQ_IPackable* GetNewObject();

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override { return new ZQ_TPackage(*this); }
    bool IsEqual(const ZQ_IPackable* other) const override;

    ZQ_IPacking& PackObject(const ZQ_IPackable& object) override;
    ZQ_IPacking& Pack(ZQ_TDouble value) override;
    ZQ_IPacking& Pack(ZQ_TFloat value) override;
    ZQ_IPacking& Pack(ZQ_TChar value) override;
    ZQ_IPacking& Pack(ZQ_TBool value) override;
    ZQ_IPacking& Pack(ZQ_TUInt64 value) override;
    ZQ_IPacking& Pack(ZQ_TUInt32 value) override;
    ZQ_IPacking& Pack(ZQ_TUInt16 value) override;
    ZQ_IPacking& Pack(ZQ_TUInt8 value) override;
    ZQ_IPacking& Pack(ZQ_TInt64 value) override;
    ZQ_IPacking& Pack(ZQ_TInt32 value) override;
    ZQ_IPacking& Pack(ZQ_TInt16 value) override;
    ZQ_IPacking& Pack(ZQ_TInt8 value) override;
    ZQ_IPacking& PackBytes(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IPacking& PackRaw(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IPacking& BeginPackedClass(const char* className) override;
    ZQ_IPacking& EndPackedClass(const char* className) override;
    ZQ_IPacking& PackNull() override;

    ZQ_IUnpacking& UnpackObject(ZQ_IPackable& object) override;
    ZQ_IUnpacking& Unpack(ZQ_TDouble& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TFloat& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TChar& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TBool& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt64& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt32& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt16& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TUInt8& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt64& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt32& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt16& value) override;
    ZQ_IUnpacking& Unpack(ZQ_TInt8& value) override;
    using ZQ_IUnpacking::UnpackBytes;
    ZQ_TUInt32 UnpackBytes(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IUnpacking& UnpackRaw(void* buffer, ZQ_TUInt32 count) override;
    ZQ_IUnpacking& BeginUnpackedClass(const char* className) override;
    ZQ_IUnpacking& EndUnpackedClass(const char* className) override;
    void SkipValue() override;
    ZQ_TUInt8 Peek() override;
    using ZQ_IUnpacking::UnpackNewObject;
    ZQ_IPackable* UnpackNewObject(bool keepUnknown) override;
    void CheckAvailable(ZQ_TUInt64 byteCount) override;

private:
    template <class T>
    T Get();
    template <class T>
    ZQ_TPackage& PutValue(T value);

    ZQ_TMemoryStream m_buffer;
    ZQ_TDataStream m_packer;
};
