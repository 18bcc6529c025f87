#pragma once

// The foundation's dictionary: a hash table from hashable keys (in practice ZQ_TString names)
// to ZQ_TAny values. Every operation that visits all entries takes the buckets from the highest
// down and each chain from its head (the newest entry first).

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_titerator.h"

struct ZQ_TDictEntry {
    ZQ_TDictEntry* next;
    ZQ_IHashable* key; // owned
    ZQ_TAny value;
};

struct ZQ_TDictTable {
    ZQ_TUInt32 bucketCount;
    ZQ_TUInt32 entryCount;
    ZQ_TDictEntry** buckets;
};

class ZQ_TDict : public ZQ_TObject,
                 public virtual ZQ_IPackable,
                 public virtual ZQ_IIteratable,
                 public virtual ZQ_IPrintable,
                 public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    static constexpr ZQ_TUInt32 kInitialBuckets = 8;
    static constexpr ZQ_TUInt32 kMaximumBuckets = 8192;

    ZQ_TDict();
    // 0 buckets means 8.
    explicit ZQ_TDict(ZQ_TUInt32 bucketCount);
    ZQ_TDict(const ZQ_TDict& other, ZQ_TUInt32 bucketCount = 0);
    ZQ_TDict(ZQ_TDict&& other) noexcept;
    ~ZQ_TDict() override;

    virtual ZQ_TDict& operator=(ZQ_TDict&& other) noexcept;
    virtual ZQ_TDict& operator=(const ZQ_TDict& other);
    virtual bool IsEmpty() const;
    virtual ZQ_TUInt32 GetCount() const;
    virtual bool HasKey(const ZQ_TUniChar* key) const;
    virtual bool HasKey(const char* key) const;
    virtual bool HasKey(const ZQ_IHashable& key) const;
    virtual bool HasValue(const ZQ_TAny& value) const;
    // ZQ_ENoMatchingDictValue when no entry holds an equal value.
    virtual const ZQ_IHashable& GetKeyOf(const ZQ_TAny& value) const;
    // The ILLEGAL constant for a missing key; nothing is inserted.
    virtual const ZQ_TAny& Get(const ZQ_TUniChar* key) const;
    virtual ZQ_TAny& At(const ZQ_TUniChar* key);
    virtual const ZQ_TAny& Get(const char* key) const;
    virtual ZQ_TAny& At(const char* key);
    virtual const ZQ_TAny& Get(const ZQ_IHashable& key) const;
    // A missing key gets an entry with an empty value: a temporary key is moved in (Duplicate),
    // one given by reference copied (Clone).
    virtual ZQ_TAny& At(ZQ_IHashable&& key);
    virtual ZQ_TAny& At(const ZQ_IHashable& key);
    virtual ZQ_TAny* Find(const ZQ_TUniChar* key);
    virtual const ZQ_TAny* Find(const ZQ_TUniChar* key) const;
    virtual ZQ_TAny* Find(const char* key);
    virtual const ZQ_TAny* Find(const char* key) const;
    virtual ZQ_TAny* Find(const ZQ_IHashable& key);
    virtual const ZQ_TAny* Find(const ZQ_IHashable& key) const;
    // The taking forms leave the given value without a holder.
    virtual ZQ_TDict& Set(const ZQ_TUniChar* key, ZQ_TAny&& value);
    virtual ZQ_TDict& Set(const ZQ_TUniChar* key, const ZQ_TAny& value);
    virtual ZQ_TDict& Set(const char* key, ZQ_TAny&& value);
    virtual ZQ_TDict& Set(const char* key, const ZQ_TAny& value);
    virtual ZQ_TDict& Set(ZQ_IHashable&& key, ZQ_TAny&& value);
    virtual ZQ_TDict& Set(const ZQ_IHashable& key, ZQ_TAny&& value);
    virtual ZQ_TDict& Set(ZQ_IHashable&& key, const ZQ_TAny& value);
    virtual ZQ_TDict& Set(const ZQ_IHashable& key, const ZQ_TAny& value);
    virtual ZQ_TDict& Remove(const ZQ_TUniChar* key);
    virtual ZQ_TDict& Remove(const char* key);
    virtual ZQ_TDict& Remove(const ZQ_IHashable& key);
    virtual bool operator==(const ZQ_TDict& other) const;
    virtual bool operator!=(const ZQ_TDict& other) const { return !(*this == other); }
    virtual bool IsSubsetOf(const ZQ_TDict& other) const;
    virtual bool IsSupersetOf(const ZQ_TDict& other) const { return other.IsSubsetOf(*this); }
    // Takes the other's keys and values (an empty dictionary takes its table).
    virtual ZQ_TDict& Merge(ZQ_TDict&& other);
    virtual ZQ_TDict& Merge(const ZQ_TDict& other);
    ZQ_TUInt32 GetBucketCount() const { return m_table == nullptr ? 0 : m_table->bucketCount; }
    bool HasTable() const { return m_table != nullptr; }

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

    // The entry's bucket walk, for the cursor.
    const ZQ_TDictTable* GetTable() const { return m_table; }

private:
    ZQ_TDictEntry* Lookup(const ZQ_IHashable& key) const;
    ZQ_TAny& Insert(const ZQ_IHashable& key, bool take, ZQ_IHashable* takeFrom);
    ZQ_TAny& InsertOwned(ZQ_IHashable* key);
    bool Covers(const ZQ_TDict& other) const;
    void DeleteEntries();
    void Table(ZQ_TUInt32 bucketCount);
    void ReleaseTable();

    ZQ_TDictTable* m_table = nullptr;
};

// The dictionary's cursor: bucket 0 upward, each chain from its head.
class ZQ_TDictIterationInfo : public ZQ_TObject, public virtual ZQ_IIterationInfo {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TDictIterationInfo() = default;
    explicit ZQ_TDictIterationInfo(ZQ_TDict* dict);
    ZQ_TDictIterationInfo(const ZQ_TDictIterationInfo& other) = default;
    ~ZQ_TDictIterationInfo() override = default;

    ZQ_IIterationInfo* Clone() const override;
    ZQ_IIterationInfo& First() override;
    ZQ_IIterationInfo& Next() override;
    ZQ_IIterationInfo& Previous() override;
    ZQ_IIterationInfo& Last() override;
    bool IsBeforeBegin() const override { return m_beforeFirst != 0; }
    bool IsAfterEnd() const override { return m_afterLast != 0; }
    ZQ_IPackable* GetKey() override;
    ZQ_TAny& GetValue() override;
    ZQ_IIterationInfo& Remove() override;

private:
    void CheckDict() const;
    void CheckCurrent() const;
    void StandOn(ZQ_TUInt32 bucket, ZQ_TDictEntry* entry);

    ZQ_TUInt8 m_beforeFirst = 1;
    ZQ_TUInt8 m_afterLast = 1;
    ZQ_TDict* m_dict = nullptr;
    ZQ_TUInt32 m_bucket = 0;
    ZQ_TDictEntry* m_entry = nullptr;
};
