#pragma once

// The two interfaces through which a packable object writes its data and reads it back without
// knowing the encoding, and the packing's table of classes written by a small index.

#include "ZQTypes/zq_iinterface.h"

class ZQ_IPacking : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IPacking)
    // One object: its class (by pack index or by name), then what its own Pack writes here.
    virtual ZQ_IPacking& PackObject(const ZQ_IPackable& object) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TDouble value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TFloat value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TChar value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TBool value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TUInt64 value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TUInt32 value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TUInt16 value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TUInt8 value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TInt64 value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TInt32 value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TInt16 value) = 0;
    virtual ZQ_IPacking& Pack(ZQ_TInt8 value) = 0;
    // A byte block that keeps its length.
    virtual ZQ_IPacking& PackBytes(const void* bytes, ZQ_TUInt32 count) = 0;
    // The bytes alone; the reader must know their count.
    virtual ZQ_IPacking& PackRaw(const void* bytes, ZQ_TUInt32 count) = 0;
    virtual ZQ_IPacking& BeginClass(const char* className) = 0;
    virtual ZQ_IPacking& EndClass(const char* className) = 0;
    virtual ZQ_IPacking& PackNull() = 0;
};

class ZQ_IUnpacking : public virtual ZQ_IInterface {
public:
    ZQ_DECLARE_INTERFACE_QUERY(ZQ_IUnpacking)
    virtual ZQ_IUnpacking& UnpackObject(ZQ_IPackable& object) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TDouble& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TFloat& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TChar& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TBool& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TUInt64& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TUInt32& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TUInt16& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TUInt8& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TInt64& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TInt32& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TInt16& value) = 0;
    virtual ZQ_IUnpacking& Unpack(ZQ_TInt8& value) = 0;
    // One byte block of minimum..maximum bytes into a buffer of at least maximum bytes.
    virtual ZQ_TUInt32 UnpackBytes(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) = 0;
    virtual ZQ_IUnpacking& UnpackBytes(void* buffer, ZQ_TUInt32 count) {
        UnpackBytes(buffer, count, count);
        return *this;
    }
    virtual ZQ_IUnpacking& UnpackRaw(void* buffer, ZQ_TUInt32 count) = 0;
    virtual ZQ_IUnpacking& BeginClass(const char* className) = 0;
    virtual ZQ_IUnpacking& EndClass(const char* className) = 0;
    virtual void SkipValue() = 0;
    virtual ZQ_TUInt8 Peek() = 0;
    // A new object made by its class, owned by the caller; none for the null object.
    virtual ZQ_IPackable* UnpackNewObject(bool keepUnknown) = 0;
    ZQ_IPackable* UnpackNewObject() { return UnpackNewObject(true); }
    // Called with the bytes a count read from the input stands for, before room is made for
    // them: ZQ_EWrongPacketSize when the input cannot hold them. Here: more than 256 MiB.
    virtual void CheckAvailable(ZQ_TUInt64 byteCount);
};

// The most bytes a count read from a stream that is not a memory stream may stand for.
constexpr ZQ_TUInt64 kZQ_MaximumPacketSize = 256ULL * 1024 * 1024;

// The packing's table of 256 classes packed by index (the any at 64, the string at 65, the list
// at 71, ...), filled by ZQ_TDataStream::RegisterPackIndex from the class initialisers.
ZQ_TClassInfo* ZQ_GetPackClass(ZQ_TUInt8 index);
// The index a record is entered under, or -1.
ZQ_TInt32 ZQ_GetPackIndex(const ZQ_TClassInfo* record);
