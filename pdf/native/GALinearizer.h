#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "pdf/native/GALinearizationHintRecord.h"
#include "pdf/native/GALinearizationSection.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

class GADict;
class GAObjectImp;
class GANativeObjectFactory;
class GAPartialProcessingStrategy;
class GASaveInfoTable;
class GBitWriter;
class GBuffer;
class GName;
class ObjectUseCounter;

// The object order of one linearized save: places every indirect object of the save-info table
// into a section, numbers the sections, writes them, and answers the position questions of the
// hint tables. Made by the save driver over its factory and document for one save.
//
// Sections 0 to 11 exist; 4, 6, 7, 8 and 9 receive objects (see GALinearizationSection). The
// hint table writers (GALinearizerHints.cpp) read the placement through the accessors below.
class GALinearizer {
public:
    static constexpr int32_t kSectionCount = 12;
    static constexpr int32_t kFirstWrittenSection = 4;
    static constexpr int32_t kDocumentSection = 4;
    static constexpr int32_t kFirstPageSection = 6;
    static constexpr int32_t kOtherPagesSection = 7;
    static constexpr int32_t kSharedSection = 8;
    static constexpr int32_t kOtherObjectsSection = 9;
    // Start of each of sections 4 to 11 in the objects part, then the end of all objects.
    static constexpr int32_t kBoundCount = 9;

    // Both borrowed.
    GALinearizer(GANativeObjectFactory* factory, const GADoc& doc);
    ~GALinearizer();
    GALinearizer(const GALinearizer&) = delete;
    GALinearizer& operator=(const GALinearizer&) = delete;

    // Builds the page list (moving inherited attributes into the pages; the page at
    // firstPageIndex goes to the front) and places every object of the table into a section.
    void PlaceObjects(GASaveInfoTable& table, int32_t firstPageIndex);

    // Collects into out the indirect objects reachable from start under the strategy, never
    // entering a page or a stop object other than start; merged duplicates are listed as the
    // object they were merged into.
    void GatherObjects(const GAObject& start, GTable<GAObject>& out, GASaveInfoTable& table,
                       GAPartialProcessingStrategy& strategy);

    // Bytes from the start of the object to the start of the object n places further on in
    // file order (through the following sections); past the last object, to the end of all
    // objects (bound 8).
    int64_t ByteDistance(GASaveInfoTable& table, const GAObjectId& id, int32_t n) const;
    // The object's index among the first-page and shared objects (first-page ordinal, or shared
    // ordinal plus the first-page count); -1 for any other object.
    int32_t SharedObjectId(const GAObjectId& id, GASaveInfoTable& table) const;

    // Save-info table helpers of the linearized save.
    // Adds delta to the offset of every record that is not merged.
    static void ShiftOffsets(GASaveInfoTable& table, int64_t delta);
    static void RemoveRecord(GASaveInfoTable& table, const GAObjectId& id);
    // Every merged record's new id (the old id of the object it was merged into) is replaced by
    // that object's new id from the map.
    static void RedirectMerged(GASaveInfoTable& table, const GDict<GAObjectId, GAObjectId>& idMap);

    // The hint stream (GALinearizerHints.cpp): fills data with the hint tables and hintDict with
    // their offsets ("S", "T", generic and extended keys, "B"). Both are emptied by the caller.
    void BuildHintStream(GASaveInfoTable& table, GBuffer& data, GADict& hintDict);
    // Answers the width of the shared-identifier item.
    int32_t WritePageOffsetHints(GBitWriter& writer, GASaveInfoTable& table);
    void WriteSharedObjectHints(GBitWriter& writer, GASaveInfoTable& table);
    // False when no page has thumbnail objects (nothing written).
    bool WriteThumbnailHints(GBitWriter& writer, GASaveInfoTable& table);
    void WriteGenericHints(GBitWriter& writer, GASaveInfoTable& table,
                           const GALinearizationHintRecord& record);
    void WriteExtendedHints(GBitWriter& writer, GASaveInfoTable& table,
                            const GALinearizationHintRecord& record);
    // False when there are no embedded-file records (nothing written).
    bool WriteEmbeddedFileHints(GBitWriter& writer, GASaveInfoTable& table, int32_t sharedIdWidth);

    // What placement made.
    GANativeObjectFactory* GetFactory() const { return mFactory; }
    const GADoc& GetDoc() const { return mDoc; }
    // Page objects in page order, the first-page page first.
    const GTable<GAObject>& GetPages() const { return mPages; }
    // Per page, the objects it shares with other pages (the first page's entry stays empty).
    const GTable<GTable<GAObject>>& GetPageShared() const { return mPageShared; }
    // Throws GException::kGeneral for an id outside 0 to 11.
    GALinearizationSection& GetSection(int32_t id);
    const GALinearizationSection& GetSection(int32_t id) const;
    // Bounds of the written sections (kBoundCount of them), set by the linearized writer.
    int64_t GetBound(int32_t i) const;
    void SetBound(int32_t i, int64_t offset);
    const GTable<GALinearizationHintRecord>& GetGenericRecords() const { return mGeneric; }
    const GTable<GALinearizationHintRecord>& GetExtendedRecords() const { return mExtended; }
    const GTable<GALinearizationHintRecord>& GetEmbeddedFileRecords() const { return mEmbedded; }
    // Set when the catalog's PageMode is UseOutlines: outlines then follow the first page.
    bool IsOutlinesFirst() const { return mOutlinesFirst; }
    // Per page, the thumbnail objects placed for it; then those several pages share.
    const GTable<GTable<GAObject>>& GetThumbnails() const { return mThumbnails; }
    const GTable<GAObject>& GetThumbnailShared() const { return mThumbnailShared; }
    const GTable<GAObject>& GetStopObjects() const { return mStopObjects; }

private:
    // Placement steps.
    void PlaceCatalogObjects(GASaveInfoTable& table);
    void PlaceEmbeddedFiles(GASaveInfoTable& table);
    void PlaceRemainingObjects(GASaveInfoTable& table);
    void PlaceThumbnails(GASaveInfoTable& table);
    void AddGenericRecord(const GName& key, const GAObject& value, int32_t section,
                          GASaveInfoTable& table);
    void AddExtendedRecord(const GName& key, const GAObject& value, int32_t section,
                           GASaveInfoTable& table);
    // Places each listed object not yet placed; the placed ones are appended to placed when it
    // is given.
    void PlaceList(const GTable<GAObject>& objects, int32_t section, GASaveInfoTable& table,
                   GTable<GAObject>* placed);
    // Places one object when it has a record that is not placed; true when it placed it.
    bool PlaceObject(const GAObject& object, int32_t section, GASaveInfoTable& table);
    void GatherFrom(const GAObject& start, GTable<GAObject>& out, GASaveInfoTable& table);
    void CollectShared(const GTable<GAObject>& gathered, GASaveInfoTable& table,
                       GTable<GAObjectId>& shared) const;

    GANativeObjectFactory* mFactory;
    GADoc mDoc;
    GTable<GAObject> mPages;
    GTable<GTable<GAObject>> mPageShared;
    GTable<GALinearizationSection> mSections;
    int64_t mBounds[kBoundCount] = {};
    GTable<GAObject> mStopObjects;
    // The pages and stop objects, which no gathering enters except from themselves; the
    // handles above keep them alive.
    GSet<GAObjectImp*> mNotEntered;
    GTable<GALinearizationHintRecord> mGeneric;
    GTable<GALinearizationHintRecord> mExtended;
    GTable<GALinearizationHintRecord> mEmbedded;
    bool mOutlinesFirst = false;
    GTable<GTable<GAObject>> mThumbnails;
    GTable<GAObject> mThumbnailShared;
};
