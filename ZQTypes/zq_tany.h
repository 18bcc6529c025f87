#pragma once

// The variant value of the foundation: one value of one of the value types, a pointer, an owned
// foundation object (text as a ZQ_TString), or one of the markers ILLEGAL and NULL. Its class
// questions describe the value it holds.

#include "ZQTypes/zq_tobject.h"

class ZQ_TAny : public ZQ_TObject,
                public virtual ZQ_IHashable,
                public virtual ZQ_IPrintable,
                public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // The tags, part of the packed form.
    enum Tag : ZQ_TInt32 {
        kIllegal = 0,
        kNull = 1,
        kInt8 = 2,
        kInt16 = 3,
        kInt32 = 4,
        kInt64 = 5,
        kUInt8 = 6,
        kUInt16 = 7,
        kUInt32 = 8,
        kUInt64 = 9,
        kBool = 10,
        kChar = 11,
        kFloat = 12,
        kDouble = 13,
        kPointer = 14,
        kCPointer = 15,
        kObjectPointer = 16,
        kCObjectPointer = 17,
        kObject = 18,
    };

    ZQ_TAny();
    ZQ_TAny(ZQ_TInt8 value);
    ZQ_TAny(ZQ_TInt16 value);
    ZQ_TAny(ZQ_TInt32 value);
    ZQ_TAny(ZQ_TInt64 value);
    ZQ_TAny(ZQ_TUInt8 value);
    ZQ_TAny(ZQ_TUInt16 value);
    ZQ_TAny(ZQ_TUInt32 value);
    ZQ_TAny(ZQ_TUInt64 value);
    ZQ_TAny(ZQ_TBool value);
    ZQ_TAny(ZQ_TChar value);
    ZQ_TAny(ZQ_TFloat value);
    ZQ_TAny(ZQ_TDouble value);
    ZQ_TAny(ZQ_IInterface* object);
    // Other pointers would silently become truth values; they are assigned instead.
    ZQ_TAny(const ZQ_IInterface* object) = delete;
    ZQ_TAny(const void* pointer) = delete;
    ZQ_TAny(void* pointer) = delete;
    ZQ_TAny(const char* text);
    // The object's Clone.
    ZQ_TAny(const ZQ_IPackable& object);
    // The object's Duplicate: a string or a stack entry hands its content over.
    ZQ_TAny(ZQ_IPackable&& object);
    ZQ_TAny(const ZQ_TAny& other);
    ZQ_TAny(ZQ_TAny&& other) noexcept;
    ~ZQ_TAny() override;

    // Null for a null type name; the address of the held value (or of a cast pointer) under a
    // type name, or none.
    void* CastValue(const char* typeName) const;

    ZQ_TAny& Assign(ZQ_IPackable&& object); // stores the object's Duplicate
    ZQ_TAny& operator=(ZQ_TAny&& other) noexcept;
    ZQ_TAny& operator=(const ZQ_TAny& other);
    ZQ_TAny& Assign(const ZQ_IPackable& object); // stores the object's Clone
    ZQ_TAny& operator=(const ZQ_TUniChar* text);
    ZQ_TAny& operator=(const char* text);
    ZQ_TAny& operator=(const ZQ_IInterface* object);
    ZQ_TAny& operator=(ZQ_IInterface* object);
    ZQ_TAny& operator=(const void* pointer);
    ZQ_TAny& operator=(void* pointer);
    ZQ_TAny& operator=(ZQ_TDouble value);
    ZQ_TAny& operator=(ZQ_TFloat value);
    ZQ_TAny& operator=(ZQ_TChar value);
    ZQ_TAny& operator=(ZQ_TBool value);
    ZQ_TAny& operator=(ZQ_TUInt64 value);
    ZQ_TAny& operator=(ZQ_TUInt32 value);
    ZQ_TAny& operator=(ZQ_TUInt16 value);
    ZQ_TAny& operator=(ZQ_TUInt8 value);
    ZQ_TAny& operator=(ZQ_TInt64 value);
    ZQ_TAny& operator=(ZQ_TInt32 value);
    ZQ_TAny& operator=(ZQ_TInt16 value);
    ZQ_TAny& operator=(ZQ_TInt8 value);

    // Conversions: ZQ_EIllegalCastFromAny for a tag the conversion does not accept. Signed and
    // unsigned never cross; floating point takes every number.
    ZQ_TInt8 ToInt8() const;
    ZQ_TInt16 ToInt16() const;
    ZQ_TInt32 ToInt32() const;
    ZQ_TInt64 ToInt64() const;
    ZQ_TUInt8 ToUInt8() const;
    ZQ_TUInt16 ToUInt16() const;
    ZQ_TUInt32 ToUInt32() const;
    ZQ_TUInt64 ToUInt64() const;
    ZQ_TBool ToBool() const;
    ZQ_TChar ToChar() const;
    ZQ_TFloat ToFloat() const;
    ZQ_TDouble ToDouble() const;
    void* ToPointer() const;
    const void* ToCPointer() const;
    ZQ_IInterface* ToObjectPointer() const;
    const ZQ_IInterface* ToCObjectPointer() const;
    // The held string's UTF-8 or UTF-16 text; ZQ_EIllegalCast for another object.
    const char* ToUTF8() const;
    const ZQ_TUniChar* ToUTF16() const;
    ZQ_IPackable* GetObjectValue() const;

    // Takes a heap object over without copying it.
    ZQ_TAny& Adopt(ZQ_IPackable* object);
    void Swap(ZQ_TAny& other) noexcept;
    bool operator==(const ZQ_TAny& other) const;
    bool operator!=(const ZQ_TAny& other) const { return !(*this == other); }

    // The tag, or -1 for an any without a holder (after a move).
    ZQ_TInt32 GetTag() const;
    bool HasHolder() const { return m_holder != nullptr; }

    ZQ_TClassInfo* GetClassInfo() const override;
    void* CastTo(const char* name) const override;

    ZQ_TUInt32 Hash(ZQ_TUInt32 seed) const override;
    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;
    ZQ_TClassInfo* GetPackClassInfo() const override { return StaticClassInfo(); }
    std::ostream& Print(std::ostream& out) const override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    // Written and read as the bare body, without a frame.
    void Write(ZQ_THumanReadableStream& writer) const override { WriteBody(writer); }
    void Read(ZQ_THumanReadableStream& reader) override { ReadBody(reader); }

    // The absence of a value (tag 0) and the null marker (tag 1 once the class is initialised).
    static const ZQ_TAny& GetIllegal();
    static const ZQ_TAny& GetNull();

    struct Holder {
        ZQ_TInt32 tag;
        union {
            ZQ_TInt8 i8;
            ZQ_TInt16 i16;
            ZQ_TInt32 i32;
            ZQ_TInt64 i64;
            ZQ_TUInt8 u8;
            ZQ_TUInt16 u16;
            ZQ_TUInt32 u32;
            ZQ_TUInt64 u64;
            ZQ_TBool b;
            ZQ_TChar c;
            ZQ_TFloat f;
            ZQ_TDouble d;
            void* p;
            const void* cp;
            ZQ_IInterface* object;
            const ZQ_IInterface* cobject;
            ZQ_IPackable* owned;
        } value;
    };

private:
    static bool InitializeClass();
    Holder& Prepare(); // a holder without an owned object, made when there is none
    const Holder& Checked() const;

    Holder* m_holder = nullptr;
};
