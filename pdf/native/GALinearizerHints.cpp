// The hint tables of the primary hint stream. Locations are the record offsets as the linearized
// writer hands them over: it shifts them first to the base readers expect (positions as if the
// hint stream were not there).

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
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// "File or volume is too large for system": a value that its hint-table field cannot hold.
constexpr int32_t kTooLarge = 40037;
// Greatest value of a 32-bit field. Counts, offsets and lengths stay int64_t until they are
// written, so one beyond this limit is still recognised instead of having wrapped.
constexpr int64_t kMaxField = 0xFFFFFFFFLL;
// Greatest value of the 16-bit header fields that hold item widths.
constexpr int64_t kMaxWidth = 65535;
// What a least value stays when a table has no entries.
constexpr int64_t kNoLeast = kMaxField;

// Digits of v in base 2; 0 for 0.
int32_t Bits(int64_t v) {
    // For 5 the loop sees 5, 2 and 1 and returns 3. The unsigned copy makes the shift end: a
    // negative v yields 64, where a signed shift would keep its sign bit and not reach 0.
    int32_t n = 0;
    for (uint64_t rest = static_cast<uint64_t>(v); rest != 0; rest >>= 1)
        ++n;
    return n;
}

// The range check comes before the cast, so a negative difference or an offset past 4 GB throws
// instead of turning into a plausible 32-bit number.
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
    // With width 3, 7 >> 3 is 0 and passes, while 8 >> 3 is 1 and throws. Width 0 lets just the
    // value 0 through. Width 32 needs no second test, as Field has already limited v.
    const uint32_t v = Field(value);
    if (width < 32 && (static_cast<uint64_t>(v) >> width) != 0)
        throw GSimpleException(kTooLarge);
    writer.WriteBits(v, width);
}

// Least and greatest of a list of values; an empty list keeps the "no entries" least value.
struct Range {
    int64_t mLeast = kNoLeast;
    int64_t mGreatest = 0;

    // Values must not be negative: mGreatest starts at 0 and would not follow a list lying wholly
    // below it.
    void Take(int64_t v) {
        mLeast = std::min(mLeast, v);
        mGreatest = std::max(mGreatest, v);
    }
    // Width of an item stored as its distance from the least value. The values 5, 8 and 12 give 12
    // - 5 = 7, so 3 bits, and the items are 0, 3 and 7. Equal values give width 0, and the items
    // vanish. An empty range must be caught first, since its negative difference would come out as
    // 64 bits.
    int32_t Width() const { return mLeast > mGreatest ? 0 : Bits(mGreatest - mLeast); }
    int64_t Least() const { return mLeast; }
};

// Page and thumbnail lists hold objects, while the save table is searched by id; this makes the
// key for that search.
GAObjectId IdOf(const GAObject& object) {
    GAObjectId id;
    id.mRefWord = object.GetObjNum();
    id.mGeneration = object.GetImp()->GetGenNum();
    return id;
}

// Turns a failed lookup into an exception, so callers can use the record without a null test. The
// reference points at what the table returned and is not a copy.
const GASaveInfo& RecordOf(GASaveInfoTable& table, const GAObjectId& id) {
    const GASaveInfo* info = table.Find(id);
    if (!info)
        throw GSimpleException(GException::kGeneral);
    return *info;
}

} // namespace

namespace {

// The placement as a reader sees it. A reader counts, locates and measures only objects stored
// directly: an object packed into an object stream stands for its stream there. So every
// object is taken through its direct representative (itself, or its object stream), and
// lengths run between the starts of consecutive direct objects, so that each includes the line
// end before the next object (the last one, the space before the main cross-reference
// section). Without object streams this is the byte distance between the placed objects.
class HintContext {
public:
    // Takes a snapshot of the placement, so the offsets in the table must be final before a
    // context is made. The linearizer and the table are held by reference and must outlive it.
    // mEnd, one past the last section bound, closes the length of the last object.
    HintContext(const GALinearizer& linearizer, GASaveInfoTable& table)
        : mLinearizer(linearizer), mTable(table),
          mEnd(linearizer.GetBound(GALinearizer::kBoundCount - 1) + 1) {
        std::vector<std::pair<int64_t, uint32_t>> placed;
        for (GASaveInfoTable::Iteration it(table); it.Next();) {
            const GASaveInfo& info = it.GetInfo();
            // Merged objects, objects packed into an object stream and those in sections before
            // the first written one get no entry here. Asking for the location or length of such a
            // number later throws.
            if (!info.mMerged && info.mObjStmNumber == 0 &&
                info.mSection >= GALinearizer::kFirstWrittenSection)
                placed.push_back({info.mOffset, info.mNewId.GetNumber()});
        }
        // Pairs sort by offset first, which makes the index in mOffsets the rank of an object in
        // the file. Length depends on that order.
        std::sort(placed.begin(), placed.end());
        for (size_t i = 0; i < placed.size(); ++i) {
            mOffsets.push_back(placed[i].first);
            mIndex[placed[i].second] = i;
        }
        // Shared identifiers are running numbers over both sections, first page first. With 3
        // objects in the first-page section and 2 in the shared one, they get 0 to 2 and 3 to 4.
        // WriteSharedObjectHints lists its entries in the same order, so the identifiers written
        // for pages, records and embedded files index that table.
        for (int32_t id : {GALinearizer::kFirstPageSection, GALinearizer::kSharedSection}) {
            std::vector<uint32_t> objects;
            SectionObjects(id, objects);
            for (uint32_t number : objects) {
                mSharedIds[number] = static_cast<int64_t>(mSharedOrder.size());
                mSharedOrder.push_back(number);
            }
            (id == GALinearizer::kFirstPageSection ? mFirstPageShared : mOtherShared) =
                static_cast<int64_t>(objects.size());
        }
    }

    // Number of the direct object that holds the object.
    uint32_t Direct(const GAObjectId& id) const {
        // If object 12 is packed into stream 40, the answer is 40; an object stored directly
        // answers with its own new number. Numbers returned here are the keys of mIndex and
        // mSharedIds.
        const GASaveInfo& info = RecordOf(mTable, id);
        return info.mObjStmNumber != 0 ? info.mObjStmNumber : info.mNewId.GetNumber();
    }

    int64_t Location(uint32_t number) const { return mOffsets[IndexOf(number)]; }

    // From the start of the direct object to the start of the one n places further on.
    int64_t Length(uint32_t number, int64_t n) const {
        // Leaves before the lookup, so a count of zero is harmless even for a number that has no
        // place.
        if (n <= 0)
            return 0;
        // Steps are counted in file order, whatever section the objects belong to, so the n
        // objects measured must lie next to each other from this one on. With starts at 100, 250
        // and 400 and mEnd 601, two objects from the first measure 400 - 100 = 300, and the last
        // one alone 601 - 400 = 201.
        const size_t index = IndexOf(number);
        const size_t next = index + static_cast<size_t>(n);
        return (next < mOffsets.size() ? mOffsets[next] : mEnd) - mOffsets[index];
    }

    // The direct objects of one section, or of one group of it, in file order, each once.
    void SectionObjects(int32_t section, std::vector<uint32_t>& out) const {
        const GALinearizationSection& s = mLinearizer.GetSection(section);
        // One set serves all groups of the section, so an object stream with members in several
        // groups is listed once, where it first turns up.
        std::unordered_set<uint32_t> seen;
        for (int32_t g = 0; g < s.GetGroupCount(); ++g) {
            const GTable<GAObjectId>& ids = s.GetGroup(g).mIds;
            for (int32_t i = 0; i < ids.GetCount(); ++i)
                AddDistinct(Direct(ids[i]), out, seen);
        }
    }
    // The set lives for this one group. An object stream whose members are spread over two groups
    // therefore appears in the list of each.
    void GroupObjects(const GTable<GAObjectId>& ids, std::vector<uint32_t>& out) const {
        std::unordered_set<uint32_t> seen;
        for (int32_t i = 0; i < ids.GetCount(); ++i)
            AddDistinct(Direct(ids[i]), out, seen);
    }
    // The list keeps the order of the given objects. Callers take its front as the start of the
    // run they measure.
    void ObjectList(const GTable<GAObject>& objects, std::vector<uint32_t>& out) const {
        std::unordered_set<uint32_t> seen;
        for (int32_t i = 0; i < objects.GetCount(); ++i)
            AddDistinct(Direct(IdOf(objects[i])), out, seen);
    }
    // The objects placed for a hint record: count objects in section order from the first.
    void RecordObjects(const GALinearizationHintRecord& record, std::vector<uint32_t>& out) const {
        if (record.mCount <= 0)
            return;
        // The first object's record tells the section, and its ordinal there is where the count
        // begins. mCount counts objects before packing, so the result can be shorter: three
        // objects in one object stream yield a single number.
        const GASaveInfo& first = RecordOf(mTable, record.mFirst);
        const GALinearizationSection& section = mLinearizer.GetSection(first.mSection);
        const int32_t start = section.Ordinal(first);
        std::unordered_set<uint32_t> seen;
        for (int32_t i = 0; i < record.mCount; ++i)
            AddDistinct(Direct(section.GetObjectAt(start + i)), out, seen);
    }

    // Shared identifiers of the objects, each once; objects outside the first-page and shared
    // sections have none.
    void SharedIds(const std::vector<uint32_t>& objects, std::vector<int64_t>& out) const {
        // Starting from what out already holds keeps identifiers distinct when several calls add
        // to the same list.
        std::unordered_set<int64_t> seen(out.begin(), out.end());
        for (uint32_t number : objects) {
            auto found = mSharedIds.find(number);
            if (found != mSharedIds.end() && seen.insert(found->second).second)
                out.push_back(found->second);
        }
    }
    // Goes through GroupObjects first, because mSharedIds is keyed by direct objects; the id of a
    // packed object would not be found there.
    void SharedIds(const GTable<GAObjectId>& ids, std::vector<int64_t>& out) const {
        std::vector<uint32_t> objects;
        GroupObjects(ids, objects);
        SharedIds(objects, out);
    }

    const std::vector<uint32_t>& SharedOrder() const { return mSharedOrder; }
    int64_t FirstPageSharedCount() const { return mFirstPageShared; }
    int64_t OtherSharedCount() const { return mOtherShared; }

    // Page i's direct objects: the first-page section for page 0, group i - 1 of the
    // other-pages section for the others.
    void PageObjects(int32_t page, std::vector<uint32_t>& out) const {
        if (page == 0) {
            SectionObjects(GALinearizer::kFirstPageSection, out);
            return;
        }
        const GALinearizationSection& section =
            mLinearizer.GetSection(GALinearizer::kOtherPagesSection);
        // A page without a group leaves out untouched, and the page then counts as having no
        // objects and length 0.
        if (page - 1 < section.GetGroupCount())
            GroupObjects(section.GetGroup(page - 1).mIds, out);
    }

    GASaveInfoTable& Table() const { return mTable; }

private:
    // Keeps the order of first appearance, which a sorted or hashed result would lose; the front
    // element matters to the callers.
    static void AddDistinct(uint32_t number, std::vector<uint32_t>& out,
                            std::unordered_set<uint32_t>& seen) {
        if (seen.insert(number).second)
            out.push_back(number);
    }

    // Throws for a number without a direct place, so a hint is not written with a made-up offset.
    size_t IndexOf(uint32_t number) const {
        auto found = mIndex.find(number);
        if (found == mIndex.end())
            throw GSimpleException(GException::kGeneral);
        return found->second;
    }

    const GALinearizer& mLinearizer;
    GASaveInfoTable& mTable;
    // End of the last placed object, used by Length when the step runs past mOffsets.
    const int64_t mEnd;
    // Starts of the direct objects, ascending.
    std::vector<int64_t> mOffsets;
    // Object number to its position in mOffsets.
    std::map<uint32_t, size_t> mIndex;
    // Shared identifier to object number; mSharedIds is the way back.
    std::vector<uint32_t> mSharedOrder;
    std::map<uint32_t, int64_t> mSharedIds;
    int64_t mFirstPageShared = 0;
    int64_t mOtherShared = 0;
};

// The 128 bits of a generic hint table.
void WriteGenericTable(GBitWriter& writer, const HintContext& context,
                       const GALinearizationHintRecord& record) {
    std::vector<uint32_t> objects;
    context.RecordObjects(record, objects);
    // A record that places nothing still takes its four fields, all zero, so whatever follows the
    // table keeps its position.
    if (objects.empty()) {
        for (int32_t i = 0; i < 4; ++i)
            writer.WriteBits(0, 32);
        return;
    }
    // First object number, its location, the number of objects and their total length. The count
    // is of direct objects, matching the span that Length measures.
    Put32(writer, objects.front());
    Put32(writer, context.Location(objects.front()));
    Put32(writer, static_cast<int64_t>(objects.size()));
    Put32(writer, context.Length(objects.front(), static_cast<int64_t>(objects.size())));
}

} // namespace

void GALinearizer::BuildHintStream(GASaveInfoTable& table, GBuffer& data, GADict& hintDict) {
    const GADoc doc = hintDict.GetDoc();
    GMemoryOutStream stream(&data);
    // Stores the start of a table, relative to the start of the data, under its key in the hint
    // dictionary. A double holds such offsets exactly up to 2^53.
    auto noteOffset = [&](const GName& key, int64_t offset) {
        hintDict.Put(key, GANumber(doc, static_cast<double>(offset), GAObjectImp::kCreateDirect));
    };

    // The width is settled by the page offset table and needed again by the embedded file table at
    // the end, so that order of the two calls is fixed.
    int32_t sharedIdWidth = 0;
    {
        // Each table has its own bit writer, flushed before the next data.Length() is read.
        // Without the flush, pending bits would be missing from the length and the next offset
        // would be too small. The page table comes first and gets no key.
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
        // The key is set just when a table was written. The offset was taken before writing, so it
        // still marks the table's start here.
        if (WriteThumbnailHints(writer, table))
            noteOffset("T", offset);
        writer.Flush();
    }
    // Generic and extended tables bring their own key in the record. Two records with the same key
    // would address the same dictionary entry.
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

// Works in two passes: the header holds least values and bit widths, which are known once all
// pages have been measured. Returns the width of shared identifiers for WriteEmbeddedFileHints.
int32_t GALinearizer::WritePageOffsetHints(GBitWriter& writer, GASaveInfoTable& table) {
    const HintContext context(*this, table);
    const int32_t pageCount = mPages.GetCount();

    std::vector<int64_t> objectCounts;
    std::vector<int64_t> lengths;
    std::vector<std::vector<int64_t>> shared(static_cast<size_t>(pageCount));
    Range countRange;
    Range lengthRange;
    int64_t greatestSharedCount = 0;
    int64_t greatestSharedId = 0;
    for (int32_t page = 0; page < pageCount; ++page) {
        std::vector<uint32_t> objects;
        context.PageObjects(page, objects);
        const int64_t count = static_cast<int64_t>(objects.size());
        // The count doubles as the number of steps in file order, so a page's length runs from its
        // first object to the start of whatever follows its last.
        const int64_t length = objects.empty() ? 0 : context.Length(objects.front(), count);
        objectCounts.push_back(count);
        lengths.push_back(length);
        countRange.Take(count);
        lengthRange.Take(length);
        std::vector<int64_t>& ids = shared[static_cast<size_t>(page)];
        // Page 0 keeps an empty list and reports no shared references, as does a page beyond the
        // end of mPageShared. Its entry in shared must exist all the same, since the columns below
        // have one item per page.
        if (page > 0 && page < mPageShared.GetCount()) {
            std::vector<uint32_t> used;
            context.ObjectList(mPageShared[page], used);
            context.SharedIds(used, ids);
        }
        greatestSharedCount = std::max<int64_t>(greatestSharedCount, ids.size());
        for (int64_t id : ids)
            greatestSharedId = std::max(greatestSharedId, id);
    }

    std::vector<uint32_t> firstPage;
    context.SectionObjects(kFirstPageSection, firstPage);
    const int32_t countWidth = countRange.Width();
    const int32_t lengthWidth = lengthRange.Width();
    // Counts and identifiers are stored whole, without a least value, so the width comes from the
    // greatest one. If identifier 0 is the greatest in use, the width is 0 and the identifiers
    // take no space.
    const int32_t sharedCountWidth = Bits(greatestSharedCount);
    const int32_t sharedIdWidth = Bits(greatestSharedId);

    // The header is five 32-bit and eight 16-bit fields, 36 bytes in all, so the first column
    // starts on a byte boundary without a reset. Readers find the fields by position, which makes
    // their order and sizes fixed.
    Put32(writer, countRange.Least());
    Put32(writer, firstPage.empty() ? 0 : context.Location(firstPage.front()));
    PutWidth(writer, countWidth);
    Put32(writer, lengthRange.Least());
    PutWidth(writer, lengthWidth);
    Put32(writer, 0);
    PutWidth(writer, 0);
    Put32(writer, 0);
    PutWidth(writer, lengthWidth);
    PutWidth(writer, sharedCountWidth);
    PutWidth(writer, sharedIdWidth);
    // Fractional positions are not recorded: the numerators get no bits and the denominator is 1.
    PutWidth(writer, 0);
    PutWidth(writer, 1);

    // Every column of items starts at a byte boundary, as readers of these tables expect.
    for (int64_t count : objectCounts)
        PutItem(writer, count - countRange.Least(), countWidth);
    writer.Reset();
    for (int64_t length : lengths)
        PutItem(writer, length - lengthRange.Least(), lengthWidth);
    writer.Reset();
    for (const std::vector<int64_t>& ids : shared)
        PutItem(writer, static_cast<int64_t>(ids.size()), sharedCountWidth);
    writer.Reset();
    // The identifiers run on from page to page without padding; the counts in the column before
    // tell a reader where each page's run ends.
    for (const std::vector<int64_t>& ids : shared) {
        for (int64_t id : ids)
            PutItem(writer, id, sharedIdWidth);
    }
    writer.Reset();
    // The numerators and content stream offsets have width 0; the content stream lengths are
    // the page lengths once more.
    for (int64_t length : lengths)
        PutItem(writer, length - lengthRange.Least(), lengthWidth);
    return sharedIdWidth;
}

// One entry per identifier, in identifier order. Sorting or filtering the objects here would make
// the references in the other tables point at wrong entries.
void GALinearizer::WriteSharedObjectHints(GBitWriter& writer, GASaveInfoTable& table) {
    const HintContext context(*this, table);
    const std::vector<uint32_t>& objects = context.SharedOrder();

    std::vector<int64_t> lengths;
    Range range;
    for (uint32_t number : objects) {
        const int64_t length = context.Length(number, 1);
        lengths.push_back(length);
        range.Take(length);
    }

    if (context.OtherSharedCount() > 0) {
        // The first-page objects fill the front of the list, so their count is the index of the
        // first object of the shared section. The test above keeps that index inside the list.
        const uint32_t first = objects[static_cast<size_t>(context.FirstPageSharedCount())];
        Put32(writer, first);
        Put32(writer, context.Location(first));
    } else {
        Put32(writer, 0);
        Put32(writer, 0);
    }
    // The second number covers both sections: 3 first-page and 2 shared objects are written as 3
    // and 5.
    Put32(writer, context.FirstPageSharedCount());
    Put32(writer, static_cast<int64_t>(objects.size()));
    // Width of the object count per group; it is 0 because each group is a single object.
    PutWidth(writer, 0);
    Put32(writer, range.Least());
    PutWidth(writer, range.Width());

    for (int64_t length : lengths)
        PutItem(writer, length - range.Least(), range.Width());
    writer.Reset();
    // No group carries a signature; every group is one object, so its count item is empty.
    for (size_t i = 0; i < lengths.size(); ++i)
        writer.WriteBits(0, 1);
}

// Returns false before anything is written when no page has a thumbnail; the caller then leaves
// out the key.
bool GALinearizer::WriteThumbnailHints(GBitWriter& writer, GASaveInfoTable& table) {
    const HintContext context(*this, table);

    struct Entry {
        int64_t mSkipped;
        int64_t mCount;
        int64_t mLength;
    };
    std::vector<Entry> entries;
    uint32_t first = 0;
    int64_t skipped = 0;
    int64_t greatestSkipped = 0;
    Range countRange;
    Range lengthRange;
    for (int32_t page = 0; page < mThumbnails.GetCount(); ++page) {
        std::vector<uint32_t> objects;
        context.ObjectList(mThumbnails[page], objects);
        if (objects.empty()) {
            // Pages without a thumbnail get no entry but are counted into the next one. If just
            // pages 2 and 3 of 0 to 4 have thumbnails, the entries carry 2 and 0, and page 4 at
            // the end leaves no trace.
            ++skipped;
            continue;
        }
        if (entries.empty())
            first = objects.front();
        const int64_t count = static_cast<int64_t>(objects.size());
        const Entry entry{skipped, count, context.Length(objects.front(), count)};
        entries.push_back(entry);
        greatestSkipped = std::max(greatestSkipped, skipped);
        countRange.Take(entry.mCount);
        lengthRange.Take(entry.mLength);
        skipped = 0;
    }
    if (entries.empty())
        return false;

    // Skip counts are written whole, while counts and lengths below are distances from their least
    // values. This is why the skip column has a width in the header but no least value.
    const int32_t skipWidth = Bits(greatestSkipped);
    Put32(writer, first);
    Put32(writer, context.Location(first));
    Put32(writer, static_cast<int64_t>(entries.size()));
    PutWidth(writer, skipWidth);
    Put32(writer, lengthRange.Least());
    PutWidth(writer, lengthRange.Width());
    Put32(writer, countRange.Least());
    PutWidth(writer, countRange.Width());
    // Objects shared among thumbnails are described as one run; with none, the four fields are
    // still written, as zeros, to keep the header at 42 bytes.
    std::vector<uint32_t> sharedObjects;
    context.ObjectList(mThumbnailShared, sharedObjects);
    if (!sharedObjects.empty()) {
        const int64_t count = static_cast<int64_t>(sharedObjects.size());
        Put32(writer, sharedObjects.front());
        Put32(writer, context.Location(sharedObjects.front()));
        Put32(writer, count);
        Put32(writer, context.Length(sharedObjects.front(), count));
    } else {
        for (int32_t i = 0; i < 4; ++i)
            Put32(writer, 0);
    }

    for (const Entry& entry : entries)
        PutItem(writer, entry.mSkipped, skipWidth);
    writer.Reset();
    for (const Entry& entry : entries)
        PutItem(writer, entry.mCount - countRange.Least(), countRange.Width());
    writer.Reset();
    for (const Entry& entry : entries)
        PutItem(writer, entry.mLength - lengthRange.Least(), lengthRange.Width());
    return true;
}

void GALinearizer::WriteGenericHints(GBitWriter& writer, GASaveInfoTable& table,
                                     const GALinearizationHintRecord& record) {
    // The temporary context lives until the call has returned, which is long enough for the
    // reference passed on.
    WriteGenericTable(writer, HintContext(*this, table), record);
}

void GALinearizer::WriteExtendedHints(GBitWriter& writer, GASaveInfoTable& table,
                                      const GALinearizationHintRecord& record) {
    const HintContext context(*this, table);
    WriteGenericTable(writer, context, record);
    std::vector<int64_t> ids;
    // The identifiers follow the 16 bytes of the generic table, after their count and width. An
    // empty list writes 0 for both and no items.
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

// sharedIdWidth must be the value returned by WritePageOffsetHints: this header has no field for
// the width of identifiers, so a reader takes it from the page offset table.
bool GALinearizer::WriteEmbeddedFileHints(GBitWriter& writer, GASaveInfoTable& table,
                                          int32_t sharedIdWidth) {
    if (mEmbedded.GetCount() == 0)
        return false;
    const HintContext context(*this, table);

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
        std::vector<uint32_t> objects;
        context.RecordObjects(mEmbedded[i], objects);
        const int64_t count = static_cast<int64_t>(objects.size());
        Entry entry{0, count, 0, {}};
        // A record without objects keeps its entry, with number, count and length 0. The entries
        // thus stay in step with mEmbedded, one for one.
        if (!objects.empty()) {
            entry.mNumber = objects.front();
            entry.mLength = context.Length(objects.front(), count);
        }
        context.SharedIds(mEmbedded[i].mShared, entry.mShared);
        greatestNumber = std::max(greatestNumber, entry.mNumber);
        greatestCount = std::max(greatestCount, entry.mCount);
        greatestLength = std::max(greatestLength, entry.mLength);
        greatestShared = std::max<int64_t>(greatestShared, entry.mShared.size());
        entries.push_back(std::move(entry));
    }

    // entries is not empty here, as the early return has dealt with an empty mEmbedded. The
    // location is looked up if the first entry has objects, because number 0 would make IndexOf
    // throw.
    Put32(writer, entries.front().mNumber);
    Put32(writer, entries.front().mCount > 0
                      ? context.Location(static_cast<uint32_t>(entries.front().mNumber))
                      : 0);
    Put32(writer, static_cast<int64_t>(entries.size()));
    // No least values exist in this table, so each width comes from the greatest whole value:
    // lengths 300 and 201 need 9 bits each.
    const int32_t numberWidth = Bits(greatestNumber);
    const int32_t countWidth = Bits(greatestCount);
    const int32_t lengthWidth = Bits(greatestLength);
    const int32_t sharedWidth = Bits(greatestShared);
    PutWidth(writer, numberWidth);
    PutWidth(writer, countWidth);
    PutWidth(writer, lengthWidth);
    PutWidth(writer, sharedWidth);

    // The columns follow each other without a reset, as one unbroken run of bits. The number of
    // identifiers per entry comes before the identifiers, which a reader needs to split them up.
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
