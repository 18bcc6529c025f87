/*
 * Decides which section of a linearized file each indirect object goes into, and keeps what the
 * hint tables need to find it again. Placement is first come, first served: an object stays in the
 * section that claims it first, so the order of the steps in PlaceObjects decides the layout. Each
 * step walks the object graph from a start object, lists what it reaches and places what is still
 * free. Pages and stop objects bound those walks through one shared set. The later queries, byte
 * distances and shared numbers, read the finished placement together with offsets and bounds set
 * from outside.
 */
#include "pdf/native/GALinearizer.h"

#include "core/streams/GException.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/native/GAVGatherLinearizedSaveInfo.h"
#include "pdf/native/GAVGatherObjects.h"
#include "pdf/native/ObjectUseCounter.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"

namespace {

bool IsDict(const GAObject& object) {
    return object.GetType() == GAObjectImp::kDict;
}

// Appends the dictionary's values in its iteration order; anything else adds nothing.
void CollectDictValues(const GAObject& object, GTable<GAObject>& out) {
    if (!IsDict(object))
        return;
    GADictIterator it{GADict(object)};
    GName key;
    GAObject value;
    while (it.Next(key, value))
        out.Append(value);
}

// Walks under the caller's strategy, and also never enters one of the given objects other than
// the start object. One set shared by every walk keeps gathering linear in the number of pages.
class NotEnteringStrategy : public GAProcessingStrategy {
public:
    // Keeps references only, so the inner strategy and the set must outlive the walk. The inner
    // strategy is asked first, and the set is looked up only for what it accepts.
    NotEnteringStrategy(GAPartialProcessingStrategy& inner, const GSet<GAObjectImp*>& notEntered)
        : mInner(inner), mNotEntered(notEntered) {}

    bool AcceptEntry(const GName& key, const GAObject& value) override {
        return mInner.AcceptEntry(key, value) && !mNotEntered.Contains(value.GetImp());
    }
    bool AcceptObject(const GAObject& object) override {
        return mInner.AcceptObject(object) && !mNotEntered.Contains(object.GetImp());
    }

private:
    GAPartialProcessingStrategy& mInner;
    const GSet<GAObjectImp*>& mNotEntered;
};

// An object of an object stream has no position of its own among the written objects.
bool LiesInObjectStream(const GASaveInfo& info) {
    return info.mObjStmNumber != 0;
}

} // namespace

GALinearizer::GALinearizer(GANativeObjectFactory* factory, const GADoc& doc)
    : mFactory(factory), mDoc(doc) {
    // Sections are appended in id order, so an index into mSections is the section id. Placement
    // and the queries index the table directly and rely on this.
    for (int32_t id = 0; id < kSectionCount; ++id)
        mSections.Append(GALinearizationSection(static_cast<uint8_t>(id), factory));
}

GALinearizer::~GALinearizer() = default;

GALinearizationSection& GALinearizer::GetSection(int32_t id) {
    if (id < 0 || id >= kSectionCount)
        throw GSimpleException(GException::kGeneral);
    return mSections[id];
}

const GALinearizationSection& GALinearizer::GetSection(int32_t id) const {
    if (id < 0 || id >= kSectionCount)
        throw GSimpleException(GException::kGeneral);
    return mSections[id];
}

// Bound i is the start of section i + 4: the first-page section 6 starts at bound 2, and the
// shared section 8 at bound 4. Bound 8 is the end of the objects. Bounds read 0 until they are
// set.
int64_t GALinearizer::GetBound(int32_t i) const {
    if (i < 0 || i >= kBoundCount)
        throw GSimpleException(GException::kGeneral);
    return mBounds[i];
}

void GALinearizer::SetBound(int32_t i, int64_t offset) {
    if (i < 0 || i >= kBoundCount)
        throw GSimpleException(GException::kGeneral);
    mBounds[i] = offset;
}

// Meant to run once per linearizer: mPageShared and mThumbnails are filled by appending but
// indexed by page number, so entries from an earlier run would shift the pages against their
// lists.
void GALinearizer::PlaceObjects(GASaveInfoTable& table, int32_t firstPageIndex) {
    const GADict catalog = mFactory->GetRoot();
    GAVGatherLinearizedSaveInfo::GatherPages(catalog.Get(GName("Pages")), mPages);
    // Index 0 needs no move and no range check, so a document without pages gets through with it.
    // With pages A B C D and index 2, C is removed and put in front, giving C A B D; the other
    // pages keep their order.
    if (firstPageIndex != 0) {
        if (firstPageIndex < 0 || firstPageIndex >= mPages.GetCount())
            throw GSimpleException(GException::kGeneral);
        const GAObject first = mPages[firstPageIndex];
        mPages.RemoveAt(firstPageIndex);
        mPages.InsertAt(0, first);
    }
    const int32_t pageCount = mPages.GetCount();
    // Must be complete before the first walk. Otherwise a reference from one page to another, such
    // as a link destination, would pull the other page's objects into the wrong list.
    for (int32_t i = 0; i < pageCount; ++i)
        mNotEntered.Add(mPages[i].GetImp());

    GTable<GTable<GAObject>> pageObjects;
    for (int32_t i = 0; i < pageCount; ++i) {
        pageObjects.Append(GTable<GAObject>());
        mPageShared.Append(GTable<GAObject>());
        GAPartialProcessingStrategy strategy(true, false);
        // Following Parent would climb from the page into the page tree. Thumbnails are kept out
        // of the page lists because PlaceThumbnails places them later, away from the page content.
        strategy.AddKey(GName("Parent"));
        strategy.AddKey(GName("Thumb"));
        GatherObjects(mPages[i], pageObjects[i], table, strategy);
    }
    // Uses are counted over the full lists of all pages before any list is split, since
    // SplitShared takes the shared objects out of the list it is given.
    ObjectUseCounter uses;
    ObjectUseCounter::CountUses(pageObjects, uses);

    PlaceEmbeddedFiles(table);
    PlaceCatalogObjects(table);
    // The first page's list is not split: it takes what is still free, even objects that other
    // pages use too. A font used by pages 0, 3 and 5 lands in the first-page section, while one
    // used only by 3 and 5 goes to the shared section when page 3 is handled.
    if (pageCount > 0)
        PlaceList(pageObjects[0], kFirstPageSection, table, nullptr);
    for (int32_t i = 1; i < pageCount; ++i) {
        ObjectUseCounter::SplitShared(pageObjects[i], uses, mPageShared[i]);
        PlaceList(pageObjects[i], kOtherPagesSection, table, nullptr);
        // mPageShared[i] keeps its full list even when some of its objects were placed earlier,
        // with the first page or an earlier page. The list says what the page needs, not what was
        // placed for it.
        PlaceList(mPageShared[i], kSharedSection, table, nullptr);
        // Called once for each page after the first, even if the page placed nothing, so the
        // groups stay in step with the page numbers.
        mSections[kOtherPagesSection].CloseGroup();
    }
    PlaceRemainingObjects(table);
}

// Appends to out and leaves earlier entries alone. A merged duplicate is recognised by a new id
// that differs from its own, so this has to run before the objects are numbered. Two duplicates of
// one object can leave that object in the list twice; callers must cope with repeats.
void GALinearizer::GatherObjects(const GAObject& start, GTable<GAObject>& out,
                                 GASaveInfoTable& table, GAPartialProcessingStrategy& strategy) {
    const int32_t first = out.GetCount();
    GAVGatherObjects visitor(out);
    NotEnteringStrategy walk(strategy, mNotEntered);
    start.Process(visitor, walk);
    for (int32_t i = first; i < out.GetCount(); ++i) {
        const GAObjectId id = ObjectUseCounter::IdOf(out[i]);
        const GASaveInfo* info = table.Find(id);
        if (info && info->mNewId != id)
            out[i] = mFactory->GetObject(info->mNewId);
    }
}

// Walks with no keys left out, so only the pages and stop objects limit what is reached.
void GALinearizer::GatherFrom(const GAObject& start, GTable<GAObject>& out,
                              GASaveInfoTable& table) {
    GAPartialProcessingStrategy strategy(true, false);
    GatherObjects(start, out, table, strategy);
}

// The gate that makes the first placement final. It refuses direct objects, objects without a
// record, merged duplicates and objects that already have a section, where section 0 means not
// placed. Callers can therefore pass overlapping or repeated lists.
bool GALinearizer::PlaceObject(const GAObject& object, int32_t section, GASaveInfoTable& table) {
    if (!object->IsIndirect())
        return false;
    const GAObjectId id = ObjectUseCounter::IdOf(object);
    GASaveInfo* info = table.Find(id);
    if (!info || info->mSection != 0 || info->mMerged)
        return false;
    mSections[section].AddObject(id, *info);
    return true;
}

// Objects placed by one call follow each other in the section, because nothing else is added in
// between. The hint records depend on this when they describe a run by its first object and a
// count.
void GALinearizer::PlaceList(const GTable<GAObject>& objects, int32_t section,
                             GASaveInfoTable& table, GTable<GAObject>* placed) {
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        if (PlaceObject(objects[i], section, table) && placed)
            placed->Append(objects[i]);
    }
}

void GALinearizer::PlaceCatalogObjects(GASaveInfoTable& table) {
    const GADict catalog = mFactory->GetRoot();
    if (!catalog->IsIndirect() || !table.Find(ObjectUseCounter::IdOf(catalog)))
        return;
    PlaceObject(catalog, kDocumentSection, table);
    static const char* const kKeys[] = {"ViewerPreferences", "PageMode", "Threads", "OpenAction",
                                        "AcroForm"};
    // Only the value itself is placed here, plus the single threads below, not what it refers to.
    // The rest of a form or thread is gathered later by PlaceRemainingObjects. A direct value is
    // passed over by PlaceObject.
    for (const char* key : kKeys) {
        const GAObject value = catalog.Get(GName(key));
        if (value.IsNull())
            continue;
        PlaceObject(value, kDocumentSection, table);
        const GName name(key);
        if (name == GName("PageMode")) {
            // Has to be known before PlaceRemainingObjects runs, which chooses the section of the
            // outlines by this flag.
            if (value.GetType() == GAObjectImp::kName && GAName(value).EqualsChars("UseOutlines"))
                mOutlinesFirst = true;
        } else if (name == GName("Threads")) {
            const GAArray threads(value);
            for (int32_t i = 0; i < threads.GetCount(); ++i)
                PlaceObject(threads.Get(i), kDocumentSection, table);
        }
    }
    const GAObject encrypt = mFactory->GetTrailer().Get(GName("Encrypt"));
    if (!encrypt.IsNull()) {
        GTable<GAObject> objects;
        GatherFrom(encrypt, objects, table);
        PlaceList(objects, kDocumentSection, table, nullptr);
    }
}

// Finds file specifications by scanning the table rather than by following the document's
// structure, so it doesn't matter where they are referenced. Only the file streams and what they
// reach are placed; the specification dictionary itself is left to later steps.
void GALinearizer::PlaceEmbeddedFiles(GASaveInfoTable& table) {
    // Ids first: the walk below must not run inside an iteration of the table.
    GTable<GAObjectId> candidates;
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        const GASaveInfo& info = it.GetInfo();
        if (info.mSection == 0 && !info.mMerged)
            candidates.Append(it.GetId());
    }
    static const GName kType("Type");
    for (int32_t c = 0; c < candidates.GetCount(); ++c) {
        const GAObject object = mFactory->GetObject(candidates[c]);
        if (!IsDict(object))
            continue;
        const GADict spec(object);
        const GAObject type = spec.Get(kType);
        if (type.GetType() != GAObjectImp::kName || !GAName(type).EqualsChars("Filespec"))
            continue;
        GTable<GAObject> streams;
        CollectDictValues(spec.Get(GName("EF")), streams);
        GTable<GAObject> related;
        CollectDictValues(spec.Get(GName("RF")), related);
        for (int32_t i = 0; i < related.GetCount(); ++i) {
            const GAArray pairs(related[i]);
            // Related-files arrays alternate name and stream, so the streams sit at odd indexes:
            // of [n0 s0 n1 s1], entries 1 and 3 are taken.
            for (int32_t j = 1; j < pairs.GetCount(); j += 2)
                streams.Append(pairs.Get(j));
        }
        for (int32_t i = 0; i < streams.GetCount(); ++i) {
            if (streams[i].IsNull())
                continue;
            GTable<GAObject> gathered;
            GatherFrom(streams[i], gathered, table);
            GTable<GAObject> placed;
            PlaceList(gathered, kOtherObjectsSection, table, &placed);
            // Several keys of one specification often name the same stream. The first use places
            // it and makes the record; the next one places nothing and is skipped, so the file
            // isn't recorded twice.
            if (placed.GetCount() == 0)
                continue;
            GALinearizationHintRecord record;
            record.mFirst = ObjectUseCounter::IdOf(placed[0]);
            record.mCount = placed.GetCount();
            CollectShared(gathered, table, record.mShared);
            mEmbedded.Append(record);
        }
    }
}

// Picks the objects that SharedObjectId can number, those in the first-page and shared sections.
// The answer depends on the placement at the time of the call. Ids come out in the order first
// met.
void GALinearizer::CollectShared(const GTable<GAObject>& gathered, GASaveInfoTable& table,
                                 GTable<GAObjectId>& shared) const {
    ObjectUseCounter seen;
    for (int32_t i = 0; i < gathered.GetCount(); ++i) {
        const GAObjectId id = ObjectUseCounter::IdOf(gathered[i]);
        const GASaveInfo* info = table.Find(id);
        if (!info || (info->mSection != kFirstPageSection && info->mSection != kSharedSection))
            continue;
        // A gathered list can repeat an object once merged duplicates have been replaced, and a
        // repeated id must be recorded only once.
        if (seen.Find(id))
            continue;
        seen.Insert(id);
        shared.Append(id);
    }
}

// The record covers only what this call placed. If 20, 21 and 22 are gathered and 20 already has a
// section, the record starts at 21 with a count of 2. If nothing was free, there is no record.
void GALinearizer::AddGenericRecord(const GName& key, const GAObject& value, int32_t section,
                                    GASaveInfoTable& table) {
    if (value.IsNull())
        return;
    GTable<GAObject> gathered;
    GatherFrom(value, gathered, table);
    GTable<GAObject> placed;
    PlaceList(gathered, section, table, &placed);
    if (placed.GetCount() == 0)
        return;
    GALinearizationHintRecord record;
    record.mKey = key;
    record.mFirst = ObjectUseCounter::IdOf(placed[0]);
    record.mCount = placed.GetCount();
    mGeneric.Append(record);
}

// Unlike a generic record, this one is also kept when nothing was placed but some gathered objects
// lie in the first-page or shared sections. Its count then stays unset, so readers must look at
// the count before using mFirst.
void GALinearizer::AddExtendedRecord(const GName& key, const GAObject& value, int32_t section,
                                     GASaveInfoTable& table) {
    if (value.IsNull())
        return;
    GTable<GAObject> gathered;
    GatherFrom(value, gathered, table);
    GTable<GAObject> placed;
    PlaceList(gathered, section, table, &placed);
    GALinearizationHintRecord record;
    record.mKey = key;
    CollectShared(gathered, table, record.mShared);
    if (placed.GetCount() == 0 && record.mShared.GetCount() == 0)
        return;
    if (placed.GetCount() > 0) {
        record.mFirst = ObjectUseCounter::IdOf(placed[0]);
        record.mCount = placed.GetCount();
    }
    mExtended.Append(record);
}

// Each call takes only what the earlier ones left, so changing their order moves objects between
// records.
void GALinearizer::PlaceRemainingObjects(GASaveInfoTable& table) {
    const GADict catalog = mFactory->GetRoot();
    const GAObject structRoot = catalog.Get(GName("StructTreeRoot"));
    if (!structRoot.IsNull()) {
        // Registered before the walks below, so that a reference from an outline item or a form
        // field doesn't drag in the whole structure tree; only the walk that starts at the root
        // itself enters it. The handle in mStopObjects keeps the raw pointer in mNotEntered valid.
        mStopObjects.Append(structRoot);
        mNotEntered.Add(structRoot.GetImp());
    }

    AddGenericRecord(GName("O"), catalog.Get(GName("Outlines")),
                     mOutlinesFirst ? kFirstPageSection : kOtherObjectsSection, table);
    AddGenericRecord(GName("A"), catalog.Get(GName("Threads")), kOtherObjectsSection, table);
    const GAObject names = catalog.Get(GName("Names"));
    // The destinations in the name tree win; the catalog's own Dests entry is used only when there
    // are none.
    const GAObject nameDests = IsDict(names) ? GADict(names).Get(GName("Dests")) : GAObject();
    AddGenericRecord(GName("E"), nameDests.IsNull() ? catalog.Get(GName("Dests")) : nameDests,
                     kOtherObjectsSection, table);
    AddGenericRecord(GName("L"), catalog.Get(GName("PageLabels")), kOtherObjectsSection, table);
    AddExtendedRecord(GName("V"), catalog.Get(GName("AcroForm")), kOtherObjectsSection, table);
    AddExtendedRecord(GName("C"), structRoot, kOtherObjectsSection, table);
    if (IsDict(names))
        AddExtendedRecord(GName("R"), GADict(names).Get(GName("Renditions")), kOtherObjectsSection,
                          table);

    const GAObject pagesRoot = catalog.Get(GName("Pages"));
    if (!pagesRoot.IsNull()) {
        // This walk stops at the pages, so it picks up the tree nodes above them, which the page
        // walks avoided by not following Parent.
        GTable<GAObject> nodes;
        GatherFrom(pagesRoot, nodes, table);
        PlaceList(nodes, kOtherObjectsSection, table, nullptr);
    }
    AddGenericRecord(GName("I"), mFactory->GetTrailer().Get(GName("Info")), kOtherObjectsSection,
                     table);
    PlaceThumbnails(table);

    // Final sweep: records that no step reached go to the other objects without a hint record, in
    // the table's iteration order. After it, no unmerged record is left without a section.
    GTable<GAObjectId> left;
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        const GASaveInfo& info = it.GetInfo();
        if (info.mSection == 0 && !info.mMerged)
            left.Append(it.GetId());
    }
    for (int32_t i = 0; i < left.GetCount(); ++i) {
        if (GASaveInfo* info = table.Find(left[i]))
            mSections[kOtherObjectsSection].AddObject(left[i], *info);
    }
}

void GALinearizer::PlaceThumbnails(GASaveInfoTable& table) {
    static const GName kThumb("Thumb");
    bool any = false;
    for (int32_t i = 0; i < mPages.GetCount(); ++i) {
        // Every page gets an entry, even without a thumbnail, so that the index stays the page
        // number.
        mThumbnails.Append(GTable<GAObject>());
        if (!IsDict(mPages[i]))
            continue;
        const GAObject thumb = GADict(mPages[i]).Get(kThumb);
        if (thumb.IsNull())
            continue;
        GatherFrom(thumb, mThumbnails[i], table);
        any = any || mThumbnails[i].GetCount() > 0;
    }
    if (!any)
        return;
    ObjectUseCounter uses;
    ObjectUseCounter::CountUses(mThumbnails, uses);
    GTable<GAObject> shared;
    for (int32_t i = 0; i < mThumbnails.GetCount(); ++i) {
        // The shared objects of all pages collect in one list and are placed after the loop,
        // behind the unshared ones. An object listed for two pages is placed once, so
        // mThumbnailShared holds it once.
        ObjectUseCounter::SplitShared(mThumbnails[i], uses, shared);
        GTable<GAObject> placed;
        PlaceList(mThumbnails[i], kOtherObjectsSection, table, &placed);
        // The gathered list is replaced by the part that was really placed, so objects claimed by
        // earlier steps drop out.
        mThumbnails[i] = placed;
    }
    PlaceList(shared, kOtherObjectsSection, table, &mThumbnailShared);
}

// Offsets and bounds must be final and counted from the same origin, since the result may be a
// bound minus an offset. An unknown id, a negative n or an object without a written section
// throws.
int64_t GALinearizer::ByteDistance(GASaveInfoTable& table, const GAObjectId& id, int32_t n) const {
    const GASaveInfo* info = table.Find(id);
    if (!info || n < 0 || info->mSection < kFirstWrittenSection || info->mSection >= kSectionCount)
        throw GSimpleException(GException::kGeneral);
    int32_t section = info->mSection;
    int32_t ordinal = mSections[section].Ordinal(*info);
    // Objects inside object streams have no position: both ends move on to the next object
    // that is written directly (the group's object streams follow its objects).
    int64_t start = -1;
    int32_t remaining = n;
    while (section < kSectionCount) {
        const GALinearizationSection& current = mSections[section];
        while (ordinal < current.GetCount()) {
            const GASaveInfo* at = table.Find(current.GetObjectAt(ordinal));
            if (!at)
                throw GSimpleException(GException::kGeneral);
            // For objects at 100, 150 and 230 and n = 2, the start is set to 100, two steps bring
            // remaining to 0, and the third object gives 230 - 100 = 130. If that third object lay
            // in an object stream, the scan would go on to the next direct one. With no start
            // found yet, both ends fall on this object and the distance is 0.
            if (remaining == 0 && !LiesInObjectStream(*at)) {
                if (start < 0)
                    return 0;
                return at->mOffset - start;
            }
            if (start < 0 && !LiesInObjectStream(*at))
                start = at->mOffset;
            if (remaining > 0)
                --remaining;
            ++ordinal;
        }
        ++section;
        ordinal = 0;
    }
    // No directly written object follows, so there are no bytes to span.
    if (start < 0)
        return 0;
    return mBounds[kBoundCount - 1] - start;
}

// First-page objects come first in this numbering. With 12 of them, the object at ordinal 3 of
// that section is 3, and the one at ordinal 3 of the shared section is 15. The numbers are stable
// only once placement is finished.
int32_t GALinearizer::SharedObjectId(const GAObjectId& id, GASaveInfoTable& table) const {
    const GASaveInfo* info = table.Find(id);
    if (!info)
        return -1;
    if (info->mSection == kFirstPageSection)
        return mSections[kFirstPageSection].Ordinal(*info);
    if (info->mSection == kSharedSection)
        return mSections[kSharedSection].Ordinal(*info) + mSections[kFirstPageSection].GetCount();
    return -1;
}

// Moves the offsets only. The bounds are not touched, so the caller has to keep them in step
// before asking for distances.
void GALinearizer::ShiftOffsets(GASaveInfoTable& table, int64_t delta) {
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        GASaveInfo& info = it.GetInfo();
        if (!info.mMerged)
            info.mOffset += delta;
    }
}

void GALinearizer::RemoveRecord(GASaveInfoTable& table, const GAObjectId& id) {
    table.Remove(id);
}

// Run it once, after numbering. A second run would take the new ids for old ones: with 5 mapped to
// 7 and 7 to 9, a record pointing at 5 becomes 7, then wrongly 9. An id missing from the map is
// left as it is.
void GALinearizer::RedirectMerged(GASaveInfoTable& table,
                                  const GDict<GAObjectId, GAObjectId>& idMap) {
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        GASaveInfo& info = it.GetInfo();
        if (!info.mMerged)
            continue;
        if (const GAObjectId* mapped = idMap.Find(info.mNewId))
            info.mNewId = *mapped;
    }
}
