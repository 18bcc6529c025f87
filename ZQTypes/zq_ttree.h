#pragma once

// The foundation's hierarchical dictionary: hashable keys to ZQ_TAny values, a value holding a
// ZQ_TTree being a subtree. Paths split at a separator reach values through subtrees. The bucket
// count is fixed: insertions never rehash.

#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_titerator.h"
#include "ZQTypes/zq_tstring.h"

struct ZQ_TTreeEntry {
    ZQ_TTreeEntry* next;
    ZQ_IHashable* key; // owned
    ZQ_TAny value;
};

class ZQ_TTree : public ZQ_TObject,
                 public virtual ZQ_IPackable,
                 public virtual ZQ_IIteratable,
                 public virtual ZQ_IPrintable,
                 public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    using Entry = ZQ_TTreeEntry;
    static constexpr ZQ_TUInt32 kDefaultBuckets = 8;

    ZQ_TTree() : ZQ_TTree(kDefaultBuckets) {}
    // 0 buckets means 8.
    explicit ZQ_TTree(ZQ_TUInt32 bucketCount);
    // Clones of the other's keys and copies of its values.
    ZQ_TTree(const ZQ_TTree& other, ZQ_TUInt32 bucketCount = 0);
    ZQ_TTree& operator=(const ZQ_TTree& other) { return Assign(other); }
    ~ZQ_TTree() override;

    virtual ZQ_TTree& Assign(const ZQ_TTree& other);
    // True when no leaf is anywhere below.
    virtual bool IsEmpty() const;
    virtual ZQ_TUInt32 GetLeafCount() const;
    virtual ZQ_TUInt32 GetDepth() const;
    virtual bool ContainsPath(const ZQ_TString& path, ZQ_TUniChar separator) const;
    virtual bool Contains(const ZQ_IHashable& key) const { return Find(key) != nullptr; }
    virtual bool ContainsValue(const ZQ_TAny& value) const;
    // ZQ_ENoMatchingTreeValue when no value is equal.
    virtual const ZQ_IHashable& FindKey(const ZQ_TAny& value) const;
    // ZQ_ENoMatchingTreeKey for a missing key.
    virtual ZQ_TAny& Get(const ZQ_IHashable& key) const;
    // A missing key gets an entry with an empty value, keyed by a copy of the caller's key
    // (Clone), which stays the caller's.
    virtual ZQ_TAny& GetOrAdd(const ZQ_IHashable& key);
    virtual ZQ_TAny& GetOrAddCopy(const ZQ_IHashable& key) { return GetOrAdd(key); }
    // A temporary key is moved in (Duplicate).
    virtual ZQ_TAny& GetOrAdd(ZQ_IHashable&& key);
    virtual ZQ_TAny& GetPath(const ZQ_TString& path, ZQ_TUniChar separator) const;
    virtual ZQ_TAny& GetOrAddPath(const ZQ_TString& path, ZQ_TUniChar separator);
    // ZQ_ENoMatchingTreeKey for a missing key, ZQ_EEntryIsNotASubtree for a leaf.
    virtual ZQ_TTree& GetSubtree(const ZQ_IHashable& key) const;
    virtual ZQ_TTree& GetOrAddSubtree(const ZQ_IHashable& key);
    virtual ZQ_TTree& GetOrAddSubtree(ZQ_IHashable&& key);
    virtual const ZQ_TAny* FindPath(const ZQ_TString& path, ZQ_TUniChar separator) const;
    // Creates the missing subtrees on the way.
    virtual ZQ_TAny* FindPath(const ZQ_TString& path, ZQ_TUniChar separator);
    virtual ZQ_TAny* Find(const ZQ_IHashable& key) const;
    virtual ZQ_TTree& GetSubtreePath(const ZQ_TString& path, ZQ_TUniChar separator) const;
    virtual ZQ_TTree& GetOrAddSubtreePath(const ZQ_TString& path, ZQ_TUniChar separator);
    virtual ZQ_TTree& Set(const ZQ_IHashable& key, const ZQ_TAny& value);
    virtual ZQ_TTree& Set(const ZQ_IHashable& key, ZQ_TAny&& value);
    virtual ZQ_TTree& RemovePath(const ZQ_TString& path, ZQ_TUniChar separator);
    virtual ZQ_TTree& Remove(const ZQ_IHashable& key);
    virtual bool IsEqualTo(const ZQ_TTree& other) const;
    virtual bool IsNotEqualTo(const ZQ_TTree& other) const { return !IsEqualTo(other); }
    virtual bool IsContainedIn(const ZQ_TTree& other) const;
    virtual bool Includes(const ZQ_TTree& other) const { return other.IsContainedIn(*this); }
    virtual ZQ_TTree& Merge(const ZQ_TTree& other);

    // Text keys: a temporary string key.
    bool Contains(const char* key) const { return Contains(ZQ_TString(key)); }
    ZQ_TAny& Get(const char* key) const { return Get(ZQ_TString(key)); }
    ZQ_TAny& GetOrAdd(const char* key) { return GetOrAdd(ZQ_TString(key)); }
    ZQ_TAny* Find(const char* key) const { return Find(ZQ_TString(key)); }
    ZQ_TTree& GetSubtree(const char* key) const { return GetSubtree(ZQ_TString(key)); }
    ZQ_TTree& GetOrAddSubtree(const char* key) { return GetOrAddSubtree(ZQ_TString(key)); }
    ZQ_TTree& Set(const char* key, const ZQ_TAny& value);
    ZQ_TTree& Set(const char* key, ZQ_TAny&& value);
    ZQ_TTree& Remove(const char* key) { return Remove(ZQ_TString(key)); }
    // The same with UTF-16 text keys.
    bool Contains(const ZQ_TUniChar* key) const { return Contains(ZQ_TString(key)); }
    ZQ_TAny& Get(const ZQ_TUniChar* key) const { return Get(ZQ_TString(key)); }
    ZQ_TAny& GetOrAdd(const ZQ_TUniChar* key) { return GetOrAdd(ZQ_TString(key)); }
    ZQ_TAny* Find(const ZQ_TUniChar* key) const { return Find(ZQ_TString(key)); }
    ZQ_TTree& GetSubtree(const ZQ_TUniChar* key) const { return GetSubtree(ZQ_TString(key)); }
    ZQ_TTree& GetOrAddSubtree(const ZQ_TUniChar* key) {
        return GetOrAddSubtree(ZQ_TString(key));
    }
    ZQ_TTree& Set(const ZQ_TUniChar* key, const ZQ_TAny& value);
    ZQ_TTree& Set(const ZQ_TUniChar* key, ZQ_TAny&& value);
    ZQ_TTree& Remove(const ZQ_TUniChar* key) { return Remove(ZQ_TString(key)); }

    ZQ_TUInt32 GetBucketCount() const { return m_bucketCount; }
    ZQ_TUInt32 GetCount() const;
    static bool IsSubtree(const ZQ_TAny& value);
    // The entries of a bucket, for the cursor.
    Entry* GetBucket(ZQ_TUInt32 index) const { return m_buckets[index]; }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override { return new ZQ_TTree(*this, 0); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IIterationInfo* CreateIterationInfo() const override;
    std::ostream& Print(std::ostream& out) const override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    bool IsMultiLine() const override { return GetLeafCount() != 0; }

private:
    enum class Walk { kGet, kAdd };
    Entry* Lookup(const ZQ_IHashable& key) const;
    ZQ_TAny& Insert(ZQ_IHashable* ownedKey);
    ZQ_TTree& SubtreeOf(ZQ_TAny& value) const;
    ZQ_TTree& WalkTo(const ZQ_TString& path, ZQ_TUniChar separator, Walk walk, ZQ_TString& last);
    void DeleteEntries();
    void MakeBuckets(ZQ_TUInt32 count);
    void CopyEntries(const ZQ_TTree& other);

    ZQ_TUInt32 m_bucketCount = 0;
    Entry** m_buckets = nullptr;
};

// The tree's cursor: ascending buckets, each chain from its head; the key is the entry's key.
class ZQ_TTreeIterationInfo : public ZQ_TObject, public virtual ZQ_IIterationInfo {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    ZQ_TTreeIterationInfo() = default;
    explicit ZQ_TTreeIterationInfo(ZQ_TTree* tree);
    ZQ_TTreeIterationInfo(const ZQ_TTreeIterationInfo& other) = default;
    ~ZQ_TTreeIterationInfo() override = default;
    ZQ_IIterationInfo* Clone() const override { return new ZQ_TTreeIterationInfo(*this); }
    ZQ_IIterationInfo& First() override;
    ZQ_IIterationInfo& Next() override;
    ZQ_IIterationInfo& Previous() override;
    ZQ_IIterationInfo& Last() override;
    bool IsBeforeBegin() const override { return m_beforeFirst; }
    bool IsAfterEnd() const override { return m_afterLast; }
    ZQ_IPackable* GetKey() override;
    ZQ_TAny& GetValue() override;
    ZQ_IIterationInfo& Remove() override;

private:
    void CheckTree() const;
    void CheckCurrent() const;
    ZQ_TTreeEntry* TailOf(ZQ_TUInt32 bucket) const;

    bool m_beforeFirst = true;
    bool m_afterLast = true;
    ZQ_TTree* m_tree = nullptr;
    ZQ_TUInt32 m_bucket = 0;
    ZQ_TTreeEntry* m_entry = nullptr;
};
