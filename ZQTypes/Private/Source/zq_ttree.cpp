#include "ZQTypes/zq_ttree.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <memory>
#include <ostream>

namespace {

ZQ_TObject* ZQTTreeFactory() {
    return new ZQ_TTree;
}

ZQ_TObject* ZQTTreeIterationInfoFactory() {
    return new ZQ_TTreeIterationInfo;
}

bool ZQTTreeInitialize() {
    ZQ_TDataStream::RegisterPackIndex(73, ZQ_TTree::StaticClassInfo());
    return true;
}

template <class E>
[[noreturn]] void ZQTTreeRaise(ZQ_TUInt32 line) {
    ZQ_Raise<E>(kZQ_SourceTTree, line);
}

ZQ_IHashable* ZQTTreeHashable(ZQ_IPackable* copy) {
    std::unique_ptr<ZQ_IPackable> owner(copy);
    auto* hashable = static_cast<ZQ_IHashable*>(ZQ_IInterface::CastChecked(copy, "ZQ_IHashable"));
    owner.release();
    return hashable;
}

} // namespace

ZQ_TTree::ZQ_TTree(ZQ_TUInt32 bucketCount) {
    MakeBuckets(bucketCount == 0 ? kDefaultBuckets : bucketCount);
}

ZQ_TTree::ZQ_TTree(const ZQ_TTree& other, ZQ_TUInt32 bucketCount)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IIteratable(), ZQ_IPrintable(), ZQ_IHumanReadable(),
      ZQ_TObject(other) {
    MakeBuckets(bucketCount == 0 ? kDefaultBuckets : bucketCount);
    CopyEntries(other);
}

ZQ_TTree::~ZQ_TTree() {
    DeleteEntries();
    ZQ_Free(m_buckets);
}

void ZQ_TTree::MakeBuckets(ZQ_TUInt32 count) {
    m_buckets = static_cast<Entry**>(ZQ_Calloc(count, sizeof(Entry*)));
    m_bucketCount = count;
}

void ZQ_TTree::DeleteEntries() {
    for (ZQ_TUInt32 b = 0; b < m_bucketCount; ++b) {
        for (Entry* entry = m_buckets[b]; entry != nullptr;) {
            Entry* next = entry->next;
            delete entry->key;
            delete entry;
            entry = next;
        }
        m_buckets[b] = nullptr;
    }
}

void ZQ_TTree::CopyEntries(const ZQ_TTree& other) {
    for (ZQ_TUInt32 b = other.m_bucketCount; b > 0; --b) {
        for (const Entry* entry = other.m_buckets[b - 1]; entry != nullptr; entry = entry->next) {
            Insert(ZQTTreeHashable(entry->key->Clone())) = entry->value;
        }
    }
}

ZQ_TTree& ZQ_TTree::Assign(const ZQ_TTree& other) {
    if (this == &other) {
        return *this;
    }
    ZQ_TTree copy(other, other.m_bucketCount);
    DeleteEntries();
    ZQ_Free(m_buckets);
    m_buckets = copy.m_buckets;
    m_bucketCount = copy.m_bucketCount;
    copy.m_buckets = nullptr;
    copy.m_bucketCount = 0;
    return *this;
}

ZQ_TTree::Entry* ZQ_TTree::Lookup(const ZQ_IHashable& key) const {
    const ZQ_TUInt32 bucket = key.Hash(0) % m_bucketCount;
    for (Entry* entry = m_buckets[bucket]; entry != nullptr; entry = entry->next) {
        if (entry->key->IsEqual(&key)) {
            return entry;
        }
    }
    return nullptr;
}

ZQ_TAny& ZQ_TTree::Insert(ZQ_IHashable* ownedKey) {
    const ZQ_TUInt32 bucket = ownedKey->Hash(0) % m_bucketCount;
    auto* entry = new Entry{m_buckets[bucket], ownedKey, ZQ_TAny()};
    m_buckets[bucket] = entry;
    return entry->value;
}

bool ZQ_TTree::IsSubtree(const ZQ_TAny& value) {
    return value.GetTag() == ZQ_TAny::kObject && value.GetObjectValue() != nullptr &&
           value.GetObjectValue()->CastTo("ZQ_TTree") != nullptr;
}

ZQ_TTree& ZQ_TTree::SubtreeOf(ZQ_TAny& value) const {
    if (!IsSubtree(value)) {
        ZQTTreeRaise<ZQ_EEntryIsNotASubtree>(__LINE__);
    }
    return *static_cast<ZQ_TTree*>(value.GetObjectValue()->CastTo("ZQ_TTree"));
}

ZQ_TUInt32 ZQ_TTree::GetCount() const {
    ZQ_TUInt32 count = 0;
    for (ZQ_TUInt32 b = 0; b < m_bucketCount; ++b) {
        for (const Entry* entry = m_buckets[b]; entry != nullptr; entry = entry->next) {
            ++count;
        }
    }
    return count;
}

bool ZQ_TTree::IsEmpty() const {
    return GetLeafCount() == 0;
}

ZQ_TUInt32 ZQ_TTree::GetLeafCount() const {
    ZQ_TUInt32 leaves = 0;
    for (ZQ_TUInt32 b = 0; b < m_bucketCount; ++b) {
        for (Entry* entry = m_buckets[b]; entry != nullptr; entry = entry->next) {
            leaves += IsSubtree(entry->value) ? SubtreeOf(entry->value).GetLeafCount() : 1;
        }
    }
    return leaves;
}

ZQ_TUInt32 ZQ_TTree::GetDepth() const {
    ZQ_TUInt32 deepest = 0;
    for (ZQ_TUInt32 b = 0; b < m_bucketCount; ++b) {
        for (Entry* entry = m_buckets[b]; entry != nullptr; entry = entry->next) {
            if (IsSubtree(entry->value)) {
                const ZQ_TUInt32 depth = SubtreeOf(entry->value).GetDepth();
                deepest = depth > deepest ? depth : deepest;
            }
        }
    }
    return deepest + 1;
}

bool ZQ_TTree::ContainsValue(const ZQ_TAny& value) const {
    for (ZQ_TUInt32 b = 0; b < m_bucketCount; ++b) {
        for (const Entry* entry = m_buckets[b]; entry != nullptr; entry = entry->next) {
            if (entry->value == value) {
                return true;
            }
        }
    }
    return false;
}

const ZQ_IHashable& ZQ_TTree::FindKey(const ZQ_TAny& value) const {
    for (ZQ_TUInt32 b = m_bucketCount; b > 0; --b) {
        for (const Entry* entry = m_buckets[b - 1]; entry != nullptr; entry = entry->next) {
            if (entry->value == value) {
                return *entry->key;
            }
        }
    }
    ZQTTreeRaise<ZQ_ENoMatchingTreeValue>(__LINE__);
}

ZQ_TAny& ZQ_TTree::Get(const ZQ_IHashable& key) const {
    Entry* entry = Lookup(key);
    if (entry == nullptr) {
        ZQTTreeRaise<ZQ_ENoMatchingTreeKey>(__LINE__);
    }
    return entry->value;
}

ZQ_TAny& ZQ_TTree::GetOrAdd(const ZQ_IHashable& key) {
    Entry* entry = Lookup(key);
    return entry != nullptr ? entry->value : Insert(ZQTTreeHashable(key.Clone()));
}

ZQ_TAny& ZQ_TTree::GetOrAdd(ZQ_IHashable&& key) {
    Entry* entry = Lookup(key);
    return entry != nullptr ? entry->value : Insert(ZQTTreeHashable(key.Duplicate()));
}

ZQ_TAny* ZQ_TTree::Find(const ZQ_IHashable& key) const {
    Entry* entry = Lookup(key);
    return entry != nullptr ? &entry->value : nullptr;
}

ZQ_TTree& ZQ_TTree::GetSubtree(const ZQ_IHashable& key) const {
    return SubtreeOf(Get(key));
}

ZQ_TTree& ZQ_TTree::GetOrAddSubtree(const ZQ_IHashable& key) {
    if (Entry* entry = Lookup(key)) {
        return SubtreeOf(entry->value);
    }
    ZQ_TAny& value = Insert(ZQTTreeHashable(key.Clone()));
    value.Adopt(new ZQ_TTree);
    return SubtreeOf(value);
}

ZQ_TTree& ZQ_TTree::GetOrAddSubtree(ZQ_IHashable&& key) {
    if (Entry* entry = Lookup(key)) {
        return SubtreeOf(entry->value);
    }
    ZQ_TAny& value = Insert(ZQTTreeHashable(key.Duplicate()));
    value.Adopt(new ZQ_TTree);
    return SubtreeOf(value);
}

// Descends through every component but the last (empty ones skipped), with the getting or the
// adding subtree operation; answers the tree reached and stores the last component.
ZQ_TTree& ZQ_TTree::WalkTo(const ZQ_TString& path, ZQ_TUniChar separator, Walk walk,
                           ZQ_TString& last) {
    const auto length = static_cast<ZQ_TInt32>(path.GetLength());
    ZQ_TTree* tree = this;
    ZQ_TInt32 start = 0;
    for (;;) {
        ZQ_TInt32 end = start;
        while (end < length && path.At(end) != separator) {
            ++end;
        }
        ZQ_TInt32 next = end;
        while (next < length && path.At(next) == separator) {
            ++next;
        }
        if (next == length) {
            last = path.Mid(start, end - start);
            return *tree;
        }
        if (end != start) {
            ZQ_TString component = path.Mid(start, end - start);
            tree = walk == Walk::kAdd ? &tree->GetOrAddSubtree(std::move(component))
                                      : &tree->GetSubtree(component);
        }
        start = next;
    }
}

ZQ_TAny& ZQ_TTree::GetPath(const ZQ_TString& path, ZQ_TUniChar separator) const {
    ZQ_TString last;
    return const_cast<ZQ_TTree*>(this)->WalkTo(path, separator, Walk::kGet, last).Get(last);
}

ZQ_TAny& ZQ_TTree::GetOrAddPath(const ZQ_TString& path, ZQ_TUniChar separator) {
    ZQ_TString last;
    return WalkTo(path, separator, Walk::kAdd, last).GetOrAdd(std::move(last));
}

const ZQ_TAny* ZQ_TTree::FindPath(const ZQ_TString& path, ZQ_TUniChar separator) const {
    ZQ_TString last;
    return const_cast<ZQ_TTree*>(this)->WalkTo(path, separator, Walk::kGet, last).Find(last);
}

ZQ_TAny* ZQ_TTree::FindPath(const ZQ_TString& path, ZQ_TUniChar separator) {
    ZQ_TString last;
    return WalkTo(path, separator, Walk::kAdd, last).Find(last);
}

bool ZQ_TTree::ContainsPath(const ZQ_TString& path, ZQ_TUniChar separator) const {
    if (path.IsEmpty()) {
        return true;
    }
    ZQ_TString last;
    return const_cast<ZQ_TTree*>(this)->WalkTo(path, separator, Walk::kGet, last).Contains(last);
}

ZQ_TTree& ZQ_TTree::RemovePath(const ZQ_TString& path, ZQ_TUniChar separator) {
    ZQ_TString last;
    WalkTo(path, separator, Walk::kAdd, last).Remove(last);
    return *this;
}

ZQ_TTree& ZQ_TTree::GetSubtreePath(const ZQ_TString& path, ZQ_TUniChar separator) const {
    ZQ_TString last;
    ZQ_TTree& tree = const_cast<ZQ_TTree*>(this)->WalkTo(path, separator, Walk::kGet, last);
    return last.IsEmpty() ? tree : tree.GetSubtree(last);
}

ZQ_TTree& ZQ_TTree::GetOrAddSubtreePath(const ZQ_TString& path, ZQ_TUniChar separator) {
    ZQ_TString last;
    ZQ_TTree& tree = WalkTo(path, separator, Walk::kAdd, last);
    return last.IsEmpty() ? tree : tree.GetOrAddSubtree(std::move(last));
}

ZQ_TTree& ZQ_TTree::Set(const ZQ_IHashable& key, const ZQ_TAny& value) {
    GetOrAdd(key) = value;
    return *this;
}

ZQ_TTree& ZQ_TTree::Set(const ZQ_IHashable& key, ZQ_TAny&& value) {
    GetOrAdd(key) = std::move(value);
    return *this;
}

ZQ_TTree& ZQ_TTree::Set(const char* key, const ZQ_TAny& value) {
    GetOrAdd(ZQ_TString(key)) = value;
    return *this;
}

ZQ_TTree& ZQ_TTree::Set(const char* key, ZQ_TAny&& value) {
    GetOrAdd(ZQ_TString(key)) = std::move(value);
    return *this;
}

ZQ_TTree& ZQ_TTree::Set(const ZQ_TUniChar* key, const ZQ_TAny& value) {
    GetOrAdd(ZQ_TString(key)) = value;
    return *this;
}

ZQ_TTree& ZQ_TTree::Set(const ZQ_TUniChar* key, ZQ_TAny&& value) {
    GetOrAdd(ZQ_TString(key)) = std::move(value);
    return *this;
}

ZQ_TTree& ZQ_TTree::Remove(const ZQ_IHashable& key) {
    Entry** link = &m_buckets[key.Hash(0) % m_bucketCount];
    for (; *link != nullptr; link = &(*link)->next) {
        if ((*link)->key->IsEqual(&key)) {
            Entry* entry = *link;
            *link = entry->next;
            delete entry->key;
            delete entry;
            break;
        }
    }
    return *this;
}

bool ZQ_TTree::IsEqualTo(const ZQ_TTree& other) const {
    for (ZQ_TUInt32 b = 0; b < m_bucketCount; ++b) {
        for (const Entry* entry = m_buckets[b]; entry != nullptr; entry = entry->next) {
            const ZQ_TAny* there = other.Find(*entry->key);
            if (there == nullptr || !entry->value.IsEqual(there)) {
                return false;
            }
        }
    }
    for (ZQ_TUInt32 b = 0; b < other.m_bucketCount; ++b) {
        for (const Entry* entry = other.m_buckets[b]; entry != nullptr; entry = entry->next) {
            if (!Contains(*entry->key)) {
                return false;
            }
        }
    }
    return true;
}

bool ZQ_TTree::IsContainedIn(const ZQ_TTree& other) const {
    for (ZQ_TUInt32 b = 0; b < m_bucketCount; ++b) {
        for (Entry* entry = m_buckets[b]; entry != nullptr; entry = entry->next) {
            ZQ_TAny* there = other.Find(*entry->key);
            if (there == nullptr) {
                return false;
            }
            if (IsSubtree(*there)) {
                if (!IsSubtree(entry->value) ||
                    !SubtreeOf(entry->value).IsContainedIn(SubtreeOf(*there))) {
                    return false;
                }
            } else if (!entry->value.IsEqual(there)) {
                return false;
            }
        }
    }
    return true;
}

ZQ_TTree& ZQ_TTree::Merge(const ZQ_TTree& other) {
    if (this == &other) {
        return *this;
    }
    for (ZQ_TUInt32 b = other.m_bucketCount; b > 0; --b) {
        for (Entry* entry = other.m_buckets[b - 1]; entry != nullptr; entry = entry->next) {
            ZQ_TAny* here = Find(*entry->key);
            if (IsSubtree(entry->value) && here != nullptr && IsSubtree(*here)) {
                SubtreeOf(*here).Merge(SubtreeOf(entry->value));
            } else {
                GetOrAddCopy(*entry->key) = entry->value;
            }
        }
    }
    return *this;
}

void ZQ_TTree::Pack(ZQ_IPacking& packer) const {
    const ZQ_TUInt32 count = GetCount();
    packer.Pack(count);
    for (ZQ_TUInt32 b = m_bucketCount; b > 0; --b) {
        for (const Entry* entry = m_buckets[b - 1]; entry != nullptr; entry = entry->next) {
            packer.PackObject(*entry->key);
            packer.PackObject(entry->value);
        }
    }
}

void ZQ_TTree::Unpack(ZQ_IUnpacking& unpacker) {
    DeleteEntries();
    ZQ_TUInt32 count = 0;
    unpacker.Unpack(count);
    if (count > m_bucketCount) {
        // Every entry takes at least two bytes (a key and a value item): a count the input
        // cannot hold is refused before any bucket is made for it.
        unpacker.CheckAvailable(static_cast<ZQ_TUInt64>(count) * 2);
        ZQ_Free(m_buckets);
        m_buckets = nullptr;
        m_bucketCount = 0;
        MakeBuckets(count);
    }
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        std::unique_ptr<ZQ_IPackable> key(unpacker.UnpackNewObject());
        // A packed null object is no key (the dictionary refuses it the same way).
        if (!key) {
            ZQTTreeRaise<ZQ_EIllegalCast>(__LINE__);
        }
        auto* hashable =
            static_cast<ZQ_IHashable*>(ZQ_IInterface::CastChecked(key.get(), "ZQ_IHashable"));
        ZQ_TAny& value = GetOrAdd(std::move(*hashable));
        unpacker.UnpackObject(value);
    }
}

bool ZQ_TTree::IsEqual(const ZQ_IPackable* other) const {
    const auto* tree =
        other == nullptr ? nullptr : static_cast<const ZQ_TTree*>(other->CastTo("ZQ_TTree"));
    return tree != nullptr && tree->IsEqualTo(*this);
}

ZQ_IIterationInfo* ZQ_TTree::CreateIterationInfo() const {
    return new ZQ_TTreeIterationInfo(const_cast<ZQ_TTree*>(this));
}

std::ostream& ZQ_TTree::Print(std::ostream& out) const {
    out << "TREE\n" << GetIndentText() << "{\n";
    Indent();
    for (ZQ_TUInt32 b = m_bucketCount; b > 0; --b) {
        for (const Entry* entry = m_buckets[b - 1]; entry != nullptr; entry = entry->next) {
            out << GetIndentText() << '[';
            Indent();
            if (const auto* printable =
                    static_cast<const ZQ_IPrintable*>(entry->key->CastTo("ZQ_IPrintable"))) {
                printable->Print(out);
            } else {
                out << "<NON-PRINTABLE>";
            }
            out << "] = ";
            Indent();
            entry->value.Print(out);
            out << '\n';
            Unindent();
            Unindent();
        }
    }
    Unindent();
    return out << GetIndentText() << '}';
}

void ZQ_TTree::WriteBody(ZQ_THumanReadableStream& writer) const {
    bool first = true;
    for (ZQ_TUInt32 b = m_bucketCount; b > 0; --b) {
        for (const Entry* entry = m_buckets[b - 1]; entry != nullptr; entry = entry->next) {
            if (!first) {
                writer.Apply(HRNewLine);
            }
            first = false;
            writer.WriteText("[ ").Apply(HRIndent);
            writer.WriteObject(*static_cast<const ZQ_IHumanReadable*>(
                ZQ_IInterface::CastChecked(entry->key, "ZQ_IHumanReadable")));
            writer.WriteText(" ] = ").Apply(HRIndent);
            writer.WriteObject(entry->value).Apply(HRUnindent).Apply(HRUnindent);
        }
    }
}

bool ZQ_TTree::ReadBody(ZQ_THumanReadableStream& reader) {
    DeleteEntries();
    for (;;) {
        reader.SkipWhiteSpace();
        const ZQ_TUInt8 byte = reader.Read();
        if (byte == '}') {
            return true;
        }
        if (byte != '[') {
            reader.RaiseSyntaxError();
        }
        std::unique_ptr<ZQ_IHumanReadable> key(reader.ReadValue());
        const auto* hashable = static_cast<const ZQ_IHashable*>(key->CastTo("ZQ_IHashable"));
        if (hashable == nullptr) {
            reader.RaiseSyntaxError();
        }
        reader.SkipWhiteSpace();
        reader.Expect(']');
        reader.SkipWhiteSpace();
        reader.Expect('=');
        ZQ_TAny value;
        reader.ReadObject(value);
        GetOrAddCopy(*hashable) = std::move(value);
    }
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TTree, ZQ_TObject, &ZQTTreeFactory, &ZQTTreeInitialize,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IIteratable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TTree::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TTree")) {
        return const_cast<ZQ_TTree*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IIteratable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}

// ZQ_TTreeIterationInfo

ZQ_TTreeIterationInfo::ZQ_TTreeIterationInfo(ZQ_TTree* tree) : m_tree(tree) {
    First();
}

void ZQ_TTreeIterationInfo::CheckTree() const {
    if (m_tree == nullptr) {
        ZQTTreeRaise<ZQ_EIteratorNotInitialized>(__LINE__);
    }
}

void ZQ_TTreeIterationInfo::CheckCurrent() const {
    if (m_beforeFirst || m_afterLast || m_entry == nullptr) {
        ZQTTreeRaise<ZQ_EIteratorOutOfBounds>(__LINE__);
    }
}

ZQ_TTreeEntry* ZQ_TTreeIterationInfo::TailOf(ZQ_TUInt32 bucket) const {
    ZQ_TTreeEntry* entry = m_tree->GetBucket(bucket);
    while (entry != nullptr && entry->next != nullptr) {
        entry = entry->next;
    }
    return entry;
}

ZQ_IIterationInfo& ZQ_TTreeIterationInfo::First() {
    CheckTree();
    for (ZQ_TUInt32 b = 0; b < m_tree->GetBucketCount(); ++b) {
        if (m_tree->GetBucket(b) != nullptr) {
            m_bucket = b;
            m_entry = m_tree->GetBucket(b);
            m_beforeFirst = m_afterLast = false;
            return *this;
        }
    }
    m_entry = nullptr;
    m_beforeFirst = m_afterLast = true;
    return *this;
}

ZQ_IIterationInfo& ZQ_TTreeIterationInfo::Last() {
    CheckTree();
    for (ZQ_TUInt32 b = m_tree->GetBucketCount(); b > 0; --b) {
        if (m_tree->GetBucket(b - 1) != nullptr) {
            m_bucket = b - 1;
            m_entry = TailOf(b - 1);
            m_beforeFirst = m_afterLast = false;
            return *this;
        }
    }
    m_entry = nullptr;
    m_beforeFirst = m_afterLast = true;
    return *this;
}

ZQ_IIterationInfo& ZQ_TTreeIterationInfo::Next() {
    CheckTree();
    if (m_afterLast) {
        return *this;
    }
    if (m_beforeFirst) {
        return First();
    }
    if (m_entry->next != nullptr) {
        m_entry = m_entry->next;
        return *this;
    }
    for (ZQ_TUInt32 b = m_bucket + 1; b < m_tree->GetBucketCount(); ++b) {
        if (m_tree->GetBucket(b) != nullptr) {
            m_bucket = b;
            m_entry = m_tree->GetBucket(b);
            return *this;
        }
    }
    m_afterLast = true;
    return *this;
}

ZQ_IIterationInfo& ZQ_TTreeIterationInfo::Previous() {
    CheckTree();
    if (m_beforeFirst) {
        return *this;
    }
    if (m_afterLast) {
        return Last();
    }
    ZQ_TTreeEntry* head = m_tree->GetBucket(m_bucket);
    if (head != m_entry) {
        while (head->next != m_entry) {
            head = head->next;
        }
        m_entry = head;
        return *this;
    }
    for (ZQ_TUInt32 b = m_bucket; b > 0; --b) {
        if (m_tree->GetBucket(b - 1) != nullptr) {
            m_bucket = b - 1;
            m_entry = TailOf(b - 1);
            return *this;
        }
    }
    m_beforeFirst = true;
    return *this;
}

ZQ_IPackable* ZQ_TTreeIterationInfo::GetKey() {
    CheckCurrent();
    return m_entry->key;
}

ZQ_TAny& ZQ_TTreeIterationInfo::GetValue() {
    CheckCurrent();
    return m_entry->value;
}

ZQ_IIterationInfo& ZQ_TTreeIterationInfo::Remove() {
    CheckTree();
    CheckCurrent();
    std::unique_ptr<ZQ_IPackable> key(m_entry->key->Clone());
    Previous();
    m_tree->Remove(
        *static_cast<ZQ_IHashable*>(ZQ_IInterface::CastChecked(key.get(), "ZQ_IHashable")));
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TTreeIterationInfo, ZQ_TObject, &ZQTTreeIterationInfoFactory, nullptr,
                       &ZQ_IIterationInfo::StaticClassInfo)

void* ZQ_TTreeIterationInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TTreeIterationInfo")) {
        return const_cast<ZQ_TTreeIterationInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IIterationInfo::QueryPart(this, name);
}
