#include "ZQTypes/zq_tdict.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tstring.h"

#include <ostream>
#include <utility>

namespace {

bool ZQTDictInitialize() {
    ZQ_TDataStream::RegisterPackIndex(69, ZQ_TDict::StaticClassInfo());
    return true;
}

ZQ_TObject* ZQTDictFactory() {
    return new ZQ_TDict;
}
ZQ_TObject* ZQTDictIterationInfoFactory() {
    return new ZQ_TDictIterationInfo;
}

ZQ_TUInt32 ZQTDictBucketOf(const ZQ_IHashable& key, ZQ_TUInt32 bucketCount) {
    return key.Hash(0) % bucketCount;
}

// The key's packable part, which may be given as none.
const ZQ_IPackable* ZQTDictPackable(const ZQ_IHashable& key) {
    return &key;
}

} // namespace

ZQ_TDict::ZQ_TDict() {
    Table(kInitialBuckets);
}

ZQ_TDict::ZQ_TDict(ZQ_TUInt32 bucketCount) {
    Table(bucketCount == 0 ? kInitialBuckets : bucketCount);
}

ZQ_TDict::ZQ_TDict(const ZQ_TDict& other, ZQ_TUInt32 bucketCount)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IIteratable(), ZQ_IPrintable(), ZQ_IHumanReadable(),
      ZQ_TObject(other) {
    Table(bucketCount == 0 ? kInitialBuckets : bucketCount);
    try {
        Merge(other);
    } catch (...) {
        ReleaseTable();
        throw;
    }
}

ZQ_TDict::ZQ_TDict(ZQ_TDict&& other) noexcept : m_table(other.m_table) {
    other.m_table = nullptr;
}

ZQ_TDict::~ZQ_TDict() {
    ReleaseTable();
}

void ZQ_TDict::Table(ZQ_TUInt32 bucketCount) {
    auto* table = new ZQ_TDictTable{bucketCount, 0, nullptr};
    table->buckets = new ZQ_TDictEntry*[bucketCount]();
    m_table = table;
}

void ZQ_TDict::DeleteEntries() {
    if (m_table == nullptr) {
        return;
    }
    for (ZQ_TUInt32 b = 0; b < m_table->bucketCount; ++b) {
        ZQ_TDictEntry* entry = m_table->buckets[b];
        while (entry != nullptr) {
            ZQ_TDictEntry* next = entry->next;
            delete entry->key;
            delete entry;
            entry = next;
        }
        m_table->buckets[b] = nullptr;
    }
    m_table->entryCount = 0;
}

void ZQ_TDict::ReleaseTable() {
    if (m_table != nullptr) {
        DeleteEntries();
        delete[] m_table->buckets;
        delete m_table;
        m_table = nullptr;
    }
}

ZQ_TDict& ZQ_TDict::operator=(ZQ_TDict&& other) noexcept {
    if (this != &other) {
        ReleaseTable();
        m_table = other.m_table;
        other.m_table = nullptr;
    }
    return *this;
}

ZQ_TDict& ZQ_TDict::operator=(const ZQ_TDict& other) {
    if (this != &other) {
        ReleaseTable();
        Table(other.m_table == nullptr ? kInitialBuckets : other.m_table->bucketCount);
        Merge(other);
    }
    return *this;
}

bool ZQ_TDict::IsEmpty() const {
    return m_table == nullptr || m_table->entryCount == 0;
}

ZQ_TUInt32 ZQ_TDict::GetCount() const {
    return m_table == nullptr ? 0 : m_table->entryCount;
}

ZQ_TDictEntry* ZQ_TDict::Lookup(const ZQ_IHashable& key) const {
    if (m_table == nullptr || m_table->entryCount == 0) {
        return nullptr;
    }
    for (ZQ_TDictEntry* entry = m_table->buckets[ZQTDictBucketOf(key, m_table->bucketCount)];
         entry != nullptr; entry = entry->next) {
        if (entry->key->IsEqual(ZQTDictPackable(key))) {
            return entry;
        }
    }
    return nullptr;
}

bool ZQ_TDict::HasKey(const ZQ_TUniChar* key) const {
    return Lookup(ZQ_TString(key)) != nullptr;
}
bool ZQ_TDict::HasKey(const char* key) const {
    return Lookup(ZQ_TString(key)) != nullptr;
}
bool ZQ_TDict::HasKey(const ZQ_IHashable& key) const {
    return Lookup(key) != nullptr;
}

bool ZQ_TDict::HasValue(const ZQ_TAny& value) const {
    if (m_table == nullptr) {
        return false;
    }
    for (ZQ_TUInt32 b = m_table->bucketCount; b > 0; --b) {
        for (ZQ_TDictEntry* entry = m_table->buckets[b - 1]; entry != nullptr;
             entry = entry->next) {
            if (entry->value == value) {
                return true;
            }
        }
    }
    return false;
}

const ZQ_IHashable& ZQ_TDict::GetKeyOf(const ZQ_TAny& value) const {
    if (m_table != nullptr) {
        for (ZQ_TUInt32 b = m_table->bucketCount; b > 0; --b) {
            for (ZQ_TDictEntry* entry = m_table->buckets[b - 1]; entry != nullptr;
                 entry = entry->next) {
                if (entry->value == value) {
                    return *entry->key;
                }
            }
        }
    }
    ZQ_Raise<ZQ_ENoMatchingDictValue>(kZQ_SourceTDict, __LINE__);
}

const ZQ_TAny& ZQ_TDict::Get(const ZQ_TUniChar* key) const {
    return Get(ZQ_TString(key));
}
const ZQ_TAny& ZQ_TDict::Get(const char* key) const {
    return Get(ZQ_TString(key));
}
const ZQ_TAny& ZQ_TDict::Get(const ZQ_IHashable& key) const {
    const ZQ_TDictEntry* entry = Lookup(key);
    return entry == nullptr ? ZQ_TAny::GetIllegal() : entry->value;
}

ZQ_TAny& ZQ_TDict::At(const ZQ_TUniChar* key) {
    return At(ZQ_TString(key));
}
ZQ_TAny& ZQ_TDict::At(const char* key) {
    return At(ZQ_TString(key));
}

ZQ_TAny& ZQ_TDict::At(ZQ_IHashable&& key) {
    ZQ_TDictEntry* entry = Lookup(key);
    return entry != nullptr ? entry->value : Insert(key, true, &key);
}

ZQ_TAny& ZQ_TDict::At(const ZQ_IHashable& key) {
    ZQ_TDictEntry* entry = Lookup(key);
    return entry != nullptr ? entry->value : Insert(key, false, nullptr);
}

ZQ_TAny& ZQ_TDict::Insert(const ZQ_IHashable& key, bool take, ZQ_IHashable* takeFrom) {
    ZQ_IPackable* copy = take ? takeFrom->Duplicate() : key.Clone();
    ZQ_IHashable* hashable = nullptr;
    try {
        hashable = static_cast<ZQ_IHashable*>(ZQ_IInterface::CastChecked(copy, "ZQ_IHashable"));
    } catch (...) {
        delete copy;
        throw;
    }
    return InsertOwned(hashable);
}

ZQ_TAny& ZQ_TDict::InsertOwned(ZQ_IHashable* key) {
    if (m_table == nullptr) {
        Table(kInitialBuckets);
    }
    ZQ_TDictTable& table = *m_table;
    if (table.entryCount >= table.bucketCount && table.bucketCount < kMaximumBuckets) {
        const ZQ_TUInt32 count =
            2 * table.bucketCount < kMaximumBuckets ? 2 * table.bucketCount : kMaximumBuckets;
        auto** buckets = new ZQ_TDictEntry*[count]();
        for (ZQ_TUInt32 b = table.bucketCount; b > 0; --b) {
            ZQ_TDictEntry* entry = table.buckets[b - 1];
            while (entry != nullptr) {
                ZQ_TDictEntry* next = entry->next;
                const ZQ_TUInt32 bucket = ZQTDictBucketOf(*entry->key, count);
                entry->next = buckets[bucket];
                buckets[bucket] = entry;
                entry = next;
            }
        }
        delete[] table.buckets;
        table.buckets = buckets;
        table.bucketCount = count;
    }
    const ZQ_TUInt32 bucket = ZQTDictBucketOf(*key, table.bucketCount);
    auto* entry = new ZQ_TDictEntry{table.buckets[bucket], key, ZQ_TAny()};
    table.buckets[bucket] = entry;
    ++table.entryCount;
    return entry->value;
}

ZQ_TAny* ZQ_TDict::Find(const ZQ_TUniChar* key) {
    return Find(ZQ_TString(key));
}
const ZQ_TAny* ZQ_TDict::Find(const ZQ_TUniChar* key) const {
    return Find(ZQ_TString(key));
}
ZQ_TAny* ZQ_TDict::Find(const char* key) {
    return Find(ZQ_TString(key));
}
const ZQ_TAny* ZQ_TDict::Find(const char* key) const {
    return Find(ZQ_TString(key));
}
ZQ_TAny* ZQ_TDict::Find(const ZQ_IHashable& key) {
    ZQ_TDictEntry* entry = Lookup(key);
    return entry == nullptr ? nullptr : &entry->value;
}
const ZQ_TAny* ZQ_TDict::Find(const ZQ_IHashable& key) const {
    const ZQ_TDictEntry* entry = Lookup(key);
    return entry == nullptr ? nullptr : &entry->value;
}

ZQ_TDict& ZQ_TDict::Set(const ZQ_TUniChar* key, ZQ_TAny&& value) {
    At(key) = std::move(value);
    return *this;
}
ZQ_TDict& ZQ_TDict::Set(const ZQ_TUniChar* key, const ZQ_TAny& value) {
    At(key) = value;
    return *this;
}
ZQ_TDict& ZQ_TDict::Set(const char* key, ZQ_TAny&& value) {
    At(key) = std::move(value);
    return *this;
}
ZQ_TDict& ZQ_TDict::Set(const char* key, const ZQ_TAny& value) {
    At(key) = value;
    return *this;
}
ZQ_TDict& ZQ_TDict::Set(ZQ_IHashable&& key, ZQ_TAny&& value) {
    At(std::move(key)) = std::move(value);
    return *this;
}
ZQ_TDict& ZQ_TDict::Set(const ZQ_IHashable& key, ZQ_TAny&& value) {
    At(key) = std::move(value);
    return *this;
}
ZQ_TDict& ZQ_TDict::Set(ZQ_IHashable&& key, const ZQ_TAny& value) {
    At(std::move(key)) = value;
    return *this;
}
ZQ_TDict& ZQ_TDict::Set(const ZQ_IHashable& key, const ZQ_TAny& value) {
    At(key) = value;
    return *this;
}

ZQ_TDict& ZQ_TDict::Remove(const ZQ_TUniChar* key) {
    return Remove(ZQ_TString(key));
}
ZQ_TDict& ZQ_TDict::Remove(const char* key) {
    return Remove(ZQ_TString(key));
}
ZQ_TDict& ZQ_TDict::Remove(const ZQ_IHashable& key) {
    if (m_table == nullptr || m_table->entryCount == 0) {
        return *this;
    }
    ZQ_TDictEntry** link = &m_table->buckets[ZQTDictBucketOf(key, m_table->bucketCount)];
    for (; *link != nullptr; link = &(*link)->next) {
        ZQ_TDictEntry* entry = *link;
        if (entry->key->IsEqual(ZQTDictPackable(key))) {
            *link = entry->next;
            delete entry->key;
            delete entry;
            --m_table->entryCount;
            break;
        }
    }
    return *this;
}

bool ZQ_TDict::Covers(const ZQ_TDict& other) const {
    // Every entry of this one stands in the other with an equal value.
    if (m_table == nullptr) {
        return true;
    }
    for (ZQ_TUInt32 b = m_table->bucketCount; b > 0; --b) {
        for (const ZQ_TDictEntry* entry = m_table->buckets[b - 1]; entry != nullptr;
             entry = entry->next) {
            const ZQ_TAny* value = other.Find(*entry->key);
            if (value == nullptr || !entry->value.IsEqual(value)) {
                return false;
            }
        }
    }
    return true;
}

bool ZQ_TDict::operator==(const ZQ_TDict& other) const {
    if (m_table == nullptr || other.m_table == nullptr) {
        return m_table == other.m_table;
    }
    return GetCount() == other.GetCount() && Covers(other);
}

bool ZQ_TDict::IsSubsetOf(const ZQ_TDict& other) const {
    return other.GetCount() >= GetCount() && Covers(other);
}

ZQ_TDict& ZQ_TDict::Merge(ZQ_TDict&& other) {
    if (this == &other) {
        return *this;
    }
    if (IsEmpty()) {
        return *this = std::move(other);
    }
    if (other.m_table == nullptr) {
        return *this;
    }
    for (ZQ_TUInt32 b = other.m_table->bucketCount; b > 0; --b) {
        for (ZQ_TDictEntry* entry = other.m_table->buckets[b - 1]; entry != nullptr;
             entry = entry->next) {
            At(std::move(*entry->key)) = std::move(entry->value);
        }
    }
    return *this;
}

ZQ_TDict& ZQ_TDict::Merge(const ZQ_TDict& other) {
    if (this == &other || other.m_table == nullptr) {
        return *this;
    }
    for (ZQ_TUInt32 b = other.m_table->bucketCount; b > 0; --b) {
        for (const ZQ_TDictEntry* entry = other.m_table->buckets[b - 1]; entry != nullptr;
             entry = entry->next) {
            At(static_cast<const ZQ_IHashable&>(*entry->key)) = entry->value;
        }
    }
    return *this;
}

void ZQ_TDict::Pack(ZQ_IPacking& packer) const {
    packer.Pack(GetCount());
    if (m_table == nullptr) {
        return;
    }
    for (ZQ_TUInt32 b = m_table->bucketCount; b > 0; --b) {
        for (const ZQ_TDictEntry* entry = m_table->buckets[b - 1]; entry != nullptr;
             entry = entry->next) {
            packer.PackObject(*entry->key);
            packer.PackObject(entry->value);
        }
    }
}

namespace {

// Deletes an unpacked key object on every way out.
class ZQTDictUnpackedKey {
public:
    explicit ZQTDictUnpackedKey(ZQ_IPackable* key) : m_key(key) {}
    ZQTDictUnpackedKey(const ZQTDictUnpackedKey&) = delete;
    ZQTDictUnpackedKey& operator=(const ZQTDictUnpackedKey&) = delete;
    ~ZQTDictUnpackedKey() { delete m_key; }
    ZQ_IPackable* Get() const { return m_key; }
    void Release() { m_key = nullptr; }

private:
    ZQ_IPackable* m_key;
};

} // namespace

void ZQ_TDict::Unpack(ZQ_IUnpacking& unpacker) {
    if (m_table == nullptr) {
        Table(kInitialBuckets);
    }
    DeleteEntries();
    ZQ_TUInt32 count = 0;
    unpacker.Unpack(count);
    unpacker.CheckAvailable(2ULL * count); // a key and a value take a byte each at least
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        ZQTDictUnpackedKey key(unpacker.UnpackNewObject(true));
        if (key.Get() == nullptr) {
            ZQ_Raise<ZQ_EIllegalCast>(kZQ_SourceTDict, __LINE__);
        }
        auto* hashable =
            static_cast<ZQ_IHashable*>(ZQ_IInterface::CastChecked(key.Get(), "ZQ_IHashable"));
        ZQ_TAny value;
        unpacker.UnpackObject(value);
        // The key read is the temporary: a new entry keeps that very object.
        if (ZQ_TDictEntry* entry = Lookup(*hashable)) {
            entry->value = std::move(value);
        } else {
            ZQ_TAny& stored = InsertOwned(hashable);
            key.Release();
            stored = std::move(value);
        }
    }
}

ZQ_IPackable* ZQ_TDict::Clone() const {
    return new ZQ_TDict(*this);
}

bool ZQ_TDict::IsEqual(const ZQ_IPackable* other) const {
    const auto* dict =
        other == nullptr ? nullptr : static_cast<const ZQ_TDict*>(other->CastTo("ZQ_TDict"));
    return dict != nullptr && *this == *dict;
}

ZQ_IPackable* ZQ_TDict::Duplicate() {
    return new ZQ_TDict(std::move(*this));
}

ZQ_IIterationInfo* ZQ_TDict::CreateIterationInfo() const {
    auto* info = new ZQ_TDictIterationInfo(const_cast<ZQ_TDict*>(this));
    info->First();
    return info;
}

std::ostream& ZQ_TDict::Print(std::ostream& out) const {
    out << "DICT\n" << GetIndentText() << "{\n";
    Indent();
    if (m_table != nullptr) {
        for (ZQ_TUInt32 b = m_table->bucketCount; b > 0; --b) {
            for (const ZQ_TDictEntry* entry = m_table->buckets[b - 1]; entry != nullptr;
                 entry = entry->next) {
                out << GetIndentText() << '[';
                Indent();
                const auto* printable =
                    static_cast<const ZQ_IPrintable*>(entry->key->CastTo("ZQ_IPrintable"));
                if (printable != nullptr) {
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
    }
    Unindent();
    return out << GetIndentText() << '}';
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TDict, ZQ_TObject, &ZQTDictFactory, &ZQTDictInitialize,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IIteratable::StaticClassInfo,
                       &ZQ_IPrintable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TDict::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TDict")) {
        return const_cast<ZQ_TDict*>(this);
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

// ---- the cursor ----

ZQ_TDictIterationInfo::ZQ_TDictIterationInfo(ZQ_TDict* dict) : m_dict(dict) {}

void ZQ_TDictIterationInfo::CheckDict() const {
    if (m_dict == nullptr) {
        ZQ_Raise<ZQ_EIteratorNotInitialized>(kZQ_SourceTDict, __LINE__);
    }
}

void ZQ_TDictIterationInfo::CheckCurrent() const {
    if (m_beforeFirst != 0 || m_afterLast != 0) {
        ZQ_Raise<ZQ_EIteratorOutOfBounds>(kZQ_SourceTDict, __LINE__);
    }
}

void ZQ_TDictIterationInfo::StandOn(ZQ_TUInt32 bucket, ZQ_TDictEntry* entry) {
    m_bucket = bucket;
    m_entry = entry;
    m_beforeFirst = m_afterLast = 0;
}

ZQ_IIterationInfo* ZQ_TDictIterationInfo::Clone() const {
    return new ZQ_TDictIterationInfo(*this);
}

ZQ_IIterationInfo& ZQ_TDictIterationInfo::First() {
    CheckDict();
    const ZQ_TDictTable* table = m_dict->GetTable();
    if (table != nullptr) {
        for (ZQ_TUInt32 b = 0; b < table->bucketCount; ++b) {
            if (table->buckets[b] != nullptr) {
                StandOn(b, table->buckets[b]);
                return *this;
            }
        }
    }
    m_beforeFirst = m_afterLast = 1;
    return *this;
}

ZQ_IIterationInfo& ZQ_TDictIterationInfo::Last() {
    CheckDict();
    const ZQ_TDictTable* table = m_dict->GetTable();
    if (table != nullptr) {
        for (ZQ_TUInt32 b = table->bucketCount; b > 0; --b) {
            ZQ_TDictEntry* entry = table->buckets[b - 1];
            if (entry != nullptr) {
                while (entry->next != nullptr) {
                    entry = entry->next;
                }
                StandOn(b - 1, entry);
                return *this;
            }
        }
    }
    m_beforeFirst = m_afterLast = 1;
    return *this;
}

ZQ_IIterationInfo& ZQ_TDictIterationInfo::Next() {
    CheckDict();
    if (m_afterLast != 0) {
        return *this;
    }
    if (m_beforeFirst != 0) {
        return First();
    }
    if (m_entry->next != nullptr) {
        m_entry = m_entry->next;
        return *this;
    }
    const ZQ_TDictTable* table = m_dict->GetTable();
    for (ZQ_TUInt32 b = m_bucket + 1; table != nullptr && b < table->bucketCount; ++b) {
        if (table->buckets[b] != nullptr) {
            StandOn(b, table->buckets[b]);
            return *this;
        }
    }
    m_afterLast = 1;
    return *this;
}

ZQ_IIterationInfo& ZQ_TDictIterationInfo::Previous() {
    CheckDict();
    if (m_beforeFirst != 0) {
        return *this;
    }
    if (m_afterLast != 0) {
        return Last();
    }
    const ZQ_TDictTable* table = m_dict->GetTable();
    if (table != nullptr && m_bucket < table->bucketCount) {
        ZQ_TDictEntry* entry = table->buckets[m_bucket];
        if (entry != m_entry) {
            while (entry != nullptr && entry->next != m_entry) {
                entry = entry->next;
            }
            if (entry != nullptr) {
                StandOn(m_bucket, entry);
                return *this;
            }
        }
        for (ZQ_TUInt32 b = m_bucket; b > 0; --b) {
            ZQ_TDictEntry* tail = table->buckets[b - 1];
            if (tail != nullptr) {
                while (tail->next != nullptr) {
                    tail = tail->next;
                }
                StandOn(b - 1, tail);
                return *this;
            }
        }
    }
    m_beforeFirst = 1;
    return *this;
}

ZQ_IPackable* ZQ_TDictIterationInfo::GetKey() {
    CheckCurrent();
    return m_entry->key;
}

ZQ_TAny& ZQ_TDictIterationInfo::GetValue() {
    CheckCurrent();
    return m_entry->value;
}

ZQ_IIterationInfo& ZQ_TDictIterationInfo::Remove() {
    CheckDict();
    CheckCurrent();
    // The key is copied: removing the entry deletes the one it holds.
    ZQ_IPackable* key = m_entry->key->Clone();
    Previous();
    try {
        m_dict->Remove(
            *static_cast<ZQ_IHashable*>(ZQ_IInterface::CastChecked(key, "ZQ_IHashable")));
    } catch (...) {
        delete key;
        throw;
    }
    delete key;
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TDictIterationInfo, ZQ_TObject, &ZQTDictIterationInfoFactory, nullptr,
                       &ZQ_IIterationInfo::StaticClassInfo)

void* ZQ_TDictIterationInfo::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TDictIterationInfo")) {
        return const_cast<ZQ_TDictIterationInfo*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IIterationInfo::QueryPart(this, name);
}

void ZQ_TDict::WriteBody(ZQ_THumanReadableStream& writer) const {
    if (m_table == nullptr) {
        return;
    }
    bool first = true;
    for (ZQ_TUInt32 b = m_table->bucketCount; b > 0; --b) {
        for (const ZQ_TDictEntry* entry = m_table->buckets[b - 1]; entry != nullptr;
             entry = entry->next) {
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

bool ZQ_TDict::ReadBody(ZQ_THumanReadableStream& reader) {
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
        ZQ_IHumanReadable* key = reader.ReadValue();
        struct Owner {
            ZQ_IHumanReadable* object;
            ~Owner() { delete object; }
        } owner{key};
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
        Set(*hashable, std::move(value));
    }
}
