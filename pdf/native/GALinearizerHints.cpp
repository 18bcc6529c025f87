// The hint tables of the primary hint stream. Locations are the record offsets as the linearized
// writer hands them over (it shifts them to the base readers expect before building); lengths
// are spans between object starts, so each includes the line end before the next object.

#include "pdf/native/GALinearizer.h"

#include "core/streams/GBitWriter.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// "File or volume is too large for system": a value that its hint-table field cannot hold.
constexpr int32_t kTooLarge = 40037;
constexpr int64_t kMaxField = 0xFFFFFFFFLL;
constexpr int64_t kMaxWidth = 65535;
// What a least value stays when a table has no entries.
constexpr int64_t kNoLeast = kMaxField;

// Digits of v in base 2; 0 for 0.
int32_t Bits(int64_t v) {
    int32_t n = 0;
    for (uint64_t rest = static_cast<uint64_t>(v); rest != 0; rest >>= 1)
        ++n;
    return n;
}

uint32_t Field(int64_t value) {
    if (value < 0 || value > kMaxField)
        throw GSimpleException(kTooLarge);
    return static_cast<uint32_t>(value);
}

void Put32(GBitWriter& writer, int64_t value) {
    writer.WriteBits(Field(value), 32);
}

void PutWidth(GBitWriter& writer, int64_t width) {
    if (width < 0 || width > kMaxWidth)
        throw GSimpleException(kTooLarge);
    writer.WriteBits(static_cast<uint32_t>(width), 16);
}

// A value in a field of the given width; one that does not fit would be cut silently.
void PutItem(GBitWriter& writer, int64_t value, int32_t width) {
    const uint32_t v = Field(value);
    if (width < 32 && (static_cast<uint64_t>(v) >> width) != 0)
        throw GSimpleException(kTooLarge);
    writer.WriteBits(v, width);
}

// Least and greatest of a list of values; an empty list keeps the "no entries" least value.
struct Range {
    int64_t mLeast = kNoLeast;
    int64_t mGreatest = 0;

    void Take(int64_t v) {
        mLeast = std::min(mLeast, v);
        mGreatest = std::max(mGreatest, v);
    }
    int32_t Width() const { return mLeast > mGreatest ? 0 : Bits(mGreatest - mLeast); }
    int64_t Least() const { return mLeast; }
};

GAObjectId IdOf(const GAObject& object) {
    GAObjectId id;
    id.mRefWord = object.GetObjNum();
    id.mGeneration = object.GetImp()->GetGenNum();
    return id;
}

const GASaveInfo& RecordOf(GASaveInfoTable& table, const GAObjectId& id) {
    const GASaveInfo* info = table.Find(id);
    if (!info)
        throw GSimpleException(GException::kGeneral);
    return *info;
}

int64_t NumberOf(GASaveInfoTable& table, const GAObjectId& id) {
    return RecordOf(table, id).mNewId.GetNumber();
}

} // namespace

namespace {

// Where an object lies for a reader: its own offset, or that of the object stream holding it.
class Locations {
public:
    explicit Locations(GASaveInfoTable& table) : mTable(table) {
        for (GASaveInfoTable::Iteration it(table); it.Next();) {
            const GASaveInfo& info = it.GetInfo();
            if (!info.mMerged && info.mObjStmNumber == 0)
                mByNumber.push_back({info.mNewId.GetNumber(), info.mOffset});
        }
        std::sort(mByNumber.begin(), mByNumber.end());
    }

    int64_t Of(const GAObjectId& id) const {
        const GASaveInfo& info = RecordOf(mTable, id);
        if (info.mObjStmNumber == 0)
            return info.mOffset;
        auto at = std::lower_bound(mByNumber.begin(), mByNumber.end(),
                                   std::pair<uint32_t, int64_t>{info.mObjStmNumber, INT64_MIN});
        if (at == mByNumber.end() || at->first != info.mObjStmNumber)
            throw GSimpleException(GException::kGeneral);
        return at->second;
    }

private:
    GASaveInfoTable& mTable;
    std::vector<std::pair<uint32_t, int64_t>> mByNumber;
};

} // namespace

// Shared work of the table writers: positions and lengths over the placement.
namespace {

struct HintContext {
    const GALinearizer& mLinearizer;
    GASaveInfoTable& mTable;

    // The span of n objects from id, through the separator that follows the last one (the space
    // before the main cross-reference section when the span reaches the end of all objects).
    int64_t Length(const GAObjectId& id, int32_t n) const {
        if (n <= 0)
            return 0;
        const int64_t distance = mLinearizer.ByteDistance(mTable, id, n);
        const int64_t end = mLinearizer.GetBound(GALinearizer::kBoundCount - 1);
        const GASaveInfo& info = RecordOf(mTable, id);
        return info.mOffset + distance == end ? distance + 1 : distance;
    }

    // Page i's objects: the first-page section for page 0, group i - 1 of the other-pages
    // section for the others.
    void PageObjects(int32_t page, GAObjectId& first, int32_t& count) const {
        count = 0;
        if (page == 0) {
            const GALinearizationSection& section =
                mLinearizer.GetSection(GALinearizer::kFirstPageSection);
            count = section.GetCount();
            if (count > 0)
                first = section.GetObjectAt(0);
            return;
        }
        const GALinearizationSection& section =
            mLinearizer.GetSection(GALinearizer::kOtherPagesSection);
        if (page - 1 >= section.GetGroupCount())
            return;
        const GALinearizationGroup& group = section.GetGroup(page - 1);
        count = group.mIds.GetCount();
        if (count > 0)
            first = group.mIds[0];
    }

    void SharedIds(const GTable<GAObjectId>& objects, std::vector<int64_t>& out) const {
        for (int32_t i = 0; i < objects.GetCount(); ++i) {
            const int32_t shared = mLinearizer.SharedObjectId(objects[i], mTable);
            if (shared >= 0)
                out.push_back(shared);
        }
    }
};

// The 128 bits of a generic hint table.
void WriteGenericTable(GBitWriter& writer, const HintContext& context, const Locations& locations,
                       const GALinearizationHintRecord& record) {
    if (record.mCount <= 0) {
        for (int32_t i = 0; i < 4; ++i)
            writer.WriteBits(0, 32);
        return;
    }
    Put32(writer, NumberOf(context.mTable, record.mFirst));
    Put32(writer, locations.Of(record.mFirst));
    Put32(writer, record.mCount);
    Put32(writer, context.Length(record.mFirst, record.mCount));
}

} // namespace

void GALinearizer::BuildHintStream(GASaveInfoTable& table, GBuffer& data, GADict& hintDict) {
    const GADoc doc = hintDict.GetDoc();
    GMemoryOutStream stream(&data);
    auto noteOffset = [&](const GName& key, int64_t offset) {
        hintDict.Put(key, GANumber(doc, static_cast<double>(offset), GAObjectImp::kCreateDirect));
    };

    int32_t sharedIdWidth = 0;
    {
        GBitWriter writer(stream);
        sharedIdWidth = WritePageOffsetHints(writer, table);
        writer.Flush();
    }
    {
        const int64_t offset = data.Length();
        GBitWriter writer(stream);
        WriteSharedObjectHints(writer, table);
        writer.Flush();
        noteOffset("S", offset);
    }
    {
        const int64_t offset = data.Length();
        GBitWriter writer(stream);
        if (WriteThumbnailHints(writer, table))
            noteOffset("T", offset);
        writer.Flush();
    }
    for (int32_t i = 0; i < mGeneric.GetCount(); ++i) {
        const int64_t offset = data.Length();
        GBitWriter writer(stream);
        WriteGenericHints(writer, table, mGeneric[i]);
        noteOffset(mGeneric[i].mKey, offset);
        writer.Flush();
    }
    for (int32_t i = 0; i < mExtended.GetCount(); ++i) {
        const int64_t offset = data.Length();
        GBitWriter writer(stream);
        WriteExtendedHints(writer, table, mExtended[i]);
        noteOffset(mExtended[i].mKey, offset);
        writer.Flush();
    }
    {
        const int64_t offset = data.Length();
        GBitWriter writer(stream);
        if (WriteEmbeddedFileHints(writer, table, sharedIdWidth))
            noteOffset("B", offset);
        writer.Flush();
    }
}

int32_t GALinearizer::WritePageOffsetHints(GBitWriter& writer, GASaveInfoTable& table) {
    const HintContext context{*this, table};
    const Locations locations(table);
    const int32_t pageCount = mPages.GetCount();

    std::vector<int64_t> objectCounts;
    std::vector<int64_t> lengths;
    std::vector<std::vector<int64_t>> shared(static_cast<size_t>(pageCount));
    Range countRange;
    Range lengthRange;
    int64_t greatestSharedCount = 0;
    int64_t greatestSharedId = 0;
    for (int32_t page = 0; page < pageCount; ++page) {
        GAObjectId first;
        int32_t count = 0;
        context.PageObjects(page, first, count);
        const int64_t length = context.Length(first, count);
        objectCounts.push_back(count);
        lengths.push_back(length);
        countRange.Take(count);
        lengthRange.Take(length);
        std::vector<int64_t>& ids = shared[static_cast<size_t>(page)];
        if (page > 0 && page < mPageShared.GetCount()) {
            const GTable<GAObject>& objects = mPageShared[page];
            GTable<GAObjectId> objectIds;
            for (int32_t i = 0; i < objects.GetCount(); ++i)
                objectIds.Append(IdOf(objects[i]));
            context.SharedIds(objectIds, ids);
        }
        greatestSharedCount = std::max<int64_t>(greatestSharedCount, ids.size());
        for (int64_t id : ids)
            greatestSharedId = std::max(greatestSharedId, id);
    }

    const GALinearizationSection& firstPage = GetSection(kFirstPageSection);
    const int32_t countWidth = countRange.Width();
    const int32_t lengthWidth = lengthRange.Width();
    const int32_t sharedCountWidth = Bits(greatestSharedCount);
    const int32_t sharedIdWidth = Bits(greatestSharedId);

    Put32(writer, countRange.Least());
    Put32(writer, firstPage.GetCount() > 0 ? locations.Of(firstPage.GetObjectAt(0)) : 0);
    PutWidth(writer, countWidth);
    Put32(writer, lengthRange.Least());
    PutWidth(writer, lengthWidth);
    Put32(writer, 0);
    PutWidth(writer, 0);
    Put32(writer, 0);
    PutWidth(writer, lengthWidth);
    PutWidth(writer, sharedCountWidth);
    PutWidth(writer, sharedIdWidth);
    PutWidth(writer, 0);
    PutWidth(writer, 1);

    for (int64_t count : objectCounts)
        PutItem(writer, count - countRange.Least(), countWidth);
    for (int64_t length : lengths)
        PutItem(writer, length - lengthRange.Least(), lengthWidth);
    for (const std::vector<int64_t>& ids : shared)
        PutItem(writer, static_cast<int64_t>(ids.size()), sharedCountWidth);
    for (const std::vector<int64_t>& ids : shared) {
        for (int64_t id : ids)
            PutItem(writer, id, sharedIdWidth);
    }
    // Content stream lengths: the page lengths once more.
    for (int64_t length : lengths)
        PutItem(writer, length - lengthRange.Least(), lengthWidth);
    return sharedIdWidth;
}

void GALinearizer::WriteSharedObjectHints(GBitWriter& writer, GASaveInfoTable& table) {
    const HintContext context{*this, table};
    const Locations locations(table);
    const GALinearizationSection& firstPage = GetSection(kFirstPageSection);
    const GALinearizationSection& sharedSection = GetSection(kSharedSection);

    std::vector<int64_t> lengths;
    Range range;
    for (const GALinearizationSection* section : {&firstPage, &sharedSection}) {
        for (int32_t i = 0; i < section->GetCount(); ++i) {
            const int64_t length = context.Length(section->GetObjectAt(i), 1);
            lengths.push_back(length);
            range.Take(length);
        }
    }

    if (sharedSection.GetCount() > 0) {
        const GAObjectId first = sharedSection.GetObjectAt(0);
        Put32(writer, NumberOf(table, first));
        Put32(writer, locations.Of(first));
    } else {
        Put32(writer, 0);
        Put32(writer, 0);
    }
    Put32(writer, firstPage.GetCount());
    Put32(writer, static_cast<int64_t>(firstPage.GetCount()) + sharedSection.GetCount());
    PutWidth(writer, 0);
    Put32(writer, range.Least());
    PutWidth(writer, range.Width());

    for (int64_t length : lengths)
        PutItem(writer, length - range.Least(), range.Width());
    // No group carries a signature; every group is one object, so its count item is empty.
    for (size_t i = 0; i < lengths.size(); ++i)
        writer.WriteBits(0, 1);
}

bool GALinearizer::WriteThumbnailHints(GBitWriter& writer, GASaveInfoTable& table) {
    const HintContext context{*this, table};
    const Locations locations(table);

    struct Entry {
        int64_t mSkipped;
        int64_t mCount;
        int64_t mLength;
    };
    std::vector<Entry> entries;
    GAObjectId first;
    int64_t skipped = 0;
    int64_t greatestSkipped = 0;
    Range countRange;
    Range lengthRange;
    for (int32_t page = 0; page < mThumbnails.GetCount(); ++page) {
        const GTable<GAObject>& objects = mThumbnails[page];
        if (objects.GetCount() == 0) {
            ++skipped;
            continue;
        }
        const GAObjectId start = IdOf(objects[0]);
        if (entries.empty())
            first = start;
        const Entry entry{skipped, objects.GetCount(), context.Length(start, objects.GetCount())};
        entries.push_back(entry);
        greatestSkipped = std::max(greatestSkipped, skipped);
        countRange.Take(entry.mCount);
        lengthRange.Take(entry.mLength);
        skipped = 0;
    }
    if (entries.empty())
        return false;

    const int32_t skipWidth = Bits(greatestSkipped);
    Put32(writer, NumberOf(table, first));
    Put32(writer, locations.Of(first));
    Put32(writer, static_cast<int64_t>(entries.size()));
    PutWidth(writer, skipWidth);
    Put32(writer, lengthRange.Least());
    PutWidth(writer, lengthRange.Width());
    Put32(writer, countRange.Least());
    PutWidth(writer, countRange.Width());
    if (mThumbnailShared.GetCount() > 0) {
        const GAObjectId sharedFirst = IdOf(mThumbnailShared[0]);
        Put32(writer, NumberOf(table, sharedFirst));
        Put32(writer, locations.Of(sharedFirst));
        Put32(writer, mThumbnailShared.GetCount());
        Put32(writer, context.Length(sharedFirst, mThumbnailShared.GetCount()));
    } else {
        for (int32_t i = 0; i < 4; ++i)
            Put32(writer, 0);
    }

    for (const Entry& entry : entries)
        PutItem(writer, entry.mSkipped, skipWidth);
    for (const Entry& entry : entries)
        PutItem(writer, entry.mCount - countRange.Least(), countRange.Width());
    for (const Entry& entry : entries)
        PutItem(writer, entry.mLength - lengthRange.Least(), lengthRange.Width());
    return true;
}

void GALinearizer::WriteGenericHints(GBitWriter& writer, GASaveInfoTable& table,
                                     const GALinearizationHintRecord& record) {
    const HintContext context{*this, table};
    WriteGenericTable(writer, context, Locations(table), record);
}

void GALinearizer::WriteExtendedHints(GBitWriter& writer, GASaveInfoTable& table,
                                      const GALinearizationHintRecord& record) {
    const HintContext context{*this, table};
    WriteGenericTable(writer, context, Locations(table), record);
    std::vector<int64_t> ids;
    context.SharedIds(record.mShared, ids);
    int64_t greatest = 0;
    for (int64_t id : ids)
        greatest = std::max(greatest, id);
    const int32_t width = Bits(greatest);
    Put32(writer, static_cast<int64_t>(ids.size()));
    PutWidth(writer, width);
    for (int64_t id : ids)
        PutItem(writer, id, width);
}

bool GALinearizer::WriteEmbeddedFileHints(GBitWriter& writer, GASaveInfoTable& table,
                                          int32_t sharedIdWidth) {
    if (mEmbedded.GetCount() == 0)
        return false;
    const HintContext context{*this, table};
    const Locations locations(table);

    struct Entry {
        int64_t mNumber;
        int64_t mCount;
        int64_t mLength;
        std::vector<int64_t> mShared;
    };
    std::vector<Entry> entries;
    int64_t greatestNumber = 0;
    int64_t greatestCount = 0;
    int64_t greatestLength = 0;
    int64_t greatestShared = 0;
    for (int32_t i = 0; i < mEmbedded.GetCount(); ++i) {
        const GALinearizationHintRecord& record = mEmbedded[i];
        Entry entry{0, record.mCount, 0, {}};
        if (record.mCount > 0) {
            entry.mNumber = NumberOf(table, record.mFirst);
            entry.mLength = context.Length(record.mFirst, record.mCount);
        }
        context.SharedIds(record.mShared, entry.mShared);
        greatestNumber = std::max(greatestNumber, entry.mNumber);
        greatestCount = std::max(greatestCount, entry.mCount);
        greatestLength = std::max(greatestLength, entry.mLength);
        greatestShared = std::max<int64_t>(greatestShared, entry.mShared.size());
        entries.push_back(std::move(entry));
    }

    const GALinearizationHintRecord& firstRecord = mEmbedded[0];
    Put32(writer, entries[0].mNumber);
    Put32(writer, firstRecord.mCount > 0 ? locations.Of(firstRecord.mFirst) : 0);
    Put32(writer, static_cast<int64_t>(entries.size()));
    const int32_t numberWidth = Bits(greatestNumber);
    const int32_t countWidth = Bits(greatestCount);
    const int32_t lengthWidth = Bits(greatestLength);
    const int32_t sharedWidth = Bits(greatestShared);
    PutWidth(writer, numberWidth);
    PutWidth(writer, countWidth);
    PutWidth(writer, lengthWidth);
    PutWidth(writer, sharedWidth);

    for (const Entry& entry : entries)
        PutItem(writer, entry.mNumber, numberWidth);
    for (const Entry& entry : entries)
        PutItem(writer, entry.mCount, countWidth);
    for (const Entry& entry : entries)
        PutItem(writer, entry.mLength, lengthWidth);
    for (const Entry& entry : entries)
        PutItem(writer, static_cast<int64_t>(entry.mShared.size()), sharedWidth);
    for (const Entry& entry : entries) {
        for (int64_t id : entry.mShared)
            PutItem(writer, id, sharedIdWidth);
    }
    return true;
}
