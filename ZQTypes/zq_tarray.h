#pragma once

// The foundation's indexed array of ZQ_TAny values. Indices are signed and need not start at 0;
// writing beyond a bound that is not fixed moves it out. Elements never given a value are empty
// (holes), which the cursor skips.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_titerator.h"

class ZQ_TArray : public ZQ_TObject,
                  public virtual ZQ_IPackable,
                  public virtual ZQ_IIteratable,
                  public virtual ZQ_IPrintable,
                  public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TArray() = default;
    // Bounds 0 to size - 1, both fixed.
    explicit ZQ_TArray(ZQ_TInt32 size);
    ZQ_TArray(const ZQ_TArray& other);
    ZQ_TArray(ZQ_TArray&& other) noexcept;
    ~ZQ_TArray() override;

    virtual ZQ_TArray& operator=(ZQ_TArray&& other) noexcept;
    virtual ZQ_TArray& operator=(const ZQ_TArray& other);
    virtual ZQ_TInt32 GetCount() const { return m_end - m_low; }
    virtual ZQ_TInt32 GetLow() const { return m_low; }
    virtual ZQ_TInt32 GetHigh() const { return m_end - 1; }
    // Both bounds fixed afterwards.
    virtual ZQ_TArray& SetCount(ZQ_TUInt32 count);
    virtual ZQ_TArray& SetLow(ZQ_TInt32 index, bool fixed);
    virtual ZQ_TArray& SetHigh(ZQ_TInt32 last, bool fixed);
    virtual bool IsLowFixed() const { return m_lowFixed != 0; }
    virtual bool IsHighFixed() const { return m_highFixed != 0; }
    virtual ZQ_TArray& SetLowFixed(bool fixed);
    virtual ZQ_TArray& SetHighFixed(bool fixed);
    // ZQ_EOutOfBoundsOfArray outside the bounds.
    virtual const ZQ_TAny& GetAt(ZQ_TInt32 index) const;
    // Grows over a bound that is not fixed; ZQ_EOutOfBoundsOfArray over a fixed one.
    virtual ZQ_TAny& GetAt(ZQ_TInt32 index);
    virtual bool Contains(const ZQ_TAny& value) const;
    // Shifts the later elements down; the high bound shrinks even when fixed.
    virtual ZQ_TArray& RemoveAt(ZQ_TInt32 index);
    virtual bool Remove(const ZQ_TAny& value);
    virtual ZQ_TArray& Append(ZQ_TAny&& value);
    virtual ZQ_TArray& Append(const ZQ_TAny& value);
    // Equal bounds and elements; the fixed flags do not count.
    virtual bool IsEqual(const ZQ_TArray& other) const;
    bool operator==(const ZQ_TArray& other) const { return IsEqual(other); }
    virtual bool operator!=(const ZQ_TArray& other) const { return !IsEqual(other); }
    ZQ_TAny& operator[](ZQ_TInt32 index) { return GetAt(index); }
    const ZQ_TAny& operator[](ZQ_TInt32 index) const { return GetAt(index); }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;
    ZQ_IIterationInfo* CreateIterationInfo() const override;
    std::ostream& Print(std::ostream& out) const override;
    bool IsMultiLine() const override { return GetCount() != 0; }
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;

    // The stored element of an index in the stored range, without checks, for the cursor.
    ZQ_TAny& Element(ZQ_TInt32 index) const { return m_storage[index - m_allocLow]; }

private:
    void Allocate(ZQ_TInt32 low, ZQ_TInt32 end);
    void Destroy();
    void Reset(ZQ_TInt32 from, ZQ_TInt32 to);
    void CopyFrom(const ZQ_TArray& other);

    ZQ_TAny* m_storage = nullptr;
    ZQ_TInt32 m_allocLow = 0;
    ZQ_TInt32 m_allocEnd = 0;
    ZQ_TInt32 m_low = 0;
    ZQ_TInt32 m_end = 0;
    ZQ_TUInt8 m_lowFixed = 0;
    ZQ_TUInt8 m_highFixed = 0;
};

// The array's cursor over its elements that are not holes; the key is the index.
class ZQ_TArrayIterationInfo : public ZQ_TObject, public virtual ZQ_IIterationInfo {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TArrayIterationInfo() = default;
    explicit ZQ_TArrayIterationInfo(ZQ_TArray* array);
    ZQ_TArrayIterationInfo(const ZQ_TArrayIterationInfo& other) = default;
    ~ZQ_TArrayIterationInfo() override = default;

    ZQ_IIterationInfo* Clone() const override;
    ZQ_IIterationInfo& First() override;
    ZQ_IIterationInfo& Next() override;
    ZQ_IIterationInfo& Previous() override;
    ZQ_IIterationInfo& Last() override;
    bool IsBeforeBegin() const override;
    bool IsAfterEnd() const override;
    ZQ_IPackable* GetKey() override;
    ZQ_TAny& GetValue() override;
    ZQ_IIterationInfo& Remove() override;

private:
    ZQ_TArray& Array() const;
    bool IsHole(ZQ_TInt32 index) const;
    void CheckIndex() const;

    ZQ_TArray* m_array = nullptr;
    ZQ_TInt32 m_index = 0;
};
