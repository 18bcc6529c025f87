#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRecordCollectionParent.h"

#include <cstdint>
#include <memory>

class GACloneStrategy;
class GADeepCloneStrategy;
class GrRDBSliceDoc;
class GrRDBSlicePage;
class GrRecord;
class GrRecordCollection;
class GrRecordConfiguration;
class GrValue;

// Ends what GrReportDatabase::Push or EnterPageSlice began, when it goes out of scope (or at End,
// whichever comes first).
class GrReportDatabaseScope : GNonCopyable {
public:
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kDatabasePushed = 0;
    static constexpr int32_t kPageSliceEntered = 2;

    GrReportDatabaseScope();
    ~GrReportDatabaseScope();

    // Nothing when the scope has already ended or never began.
    void End();

    int32_t GetKind() const { return mKind; }

private:
    friend class GrReportDatabase;

    int32_t mKind;
    // What this scope pushed, so that ending it removes its own entry.
    GrReportDatabase* mDatabase;
    // The page slice that was current before, current again when the scope ends, so that a slice
    // entered while another is current (a stored slice read in the middle of a finding) does not
    // leave the outer finding without its slice.
    GrRDBSlicePage* mOuterPageSlice;
};

// The findings of one run: the record configurations (through the configuration pool), one
// document slice per checked document, and the findings made while no document is current.
// Report values are cloned into the database's own backing document. Visitors reach a database
// only as the current one: the top of a process-wide stack. Main thread only.
class GrReportDatabase : public GReceiver<GADocDidSaveMessage>, public GrRecordCollectionParent {
public:
    // The signal sent after a document was saved well.
    static constexpr int32_t kDocDidSaveMessage = 706;

    GrReportDatabase();
    // Must not run while the database is on the stack.
    ~GrReportDatabase() override;

    // Null when the stack is empty.
    static GrReportDatabase* Current();
    // The database is current until the scope ends.
    static void Push(GrReportDatabase* database, GrReportDatabaseScope& scope);
    // The page slice that object ids resolve their objects in, until the scope ends.
    static void EnterPageSlice(GrRDBSlicePage* slice, GrReportDatabaseScope& scope);
    static GrRDBSlicePage* CurrentPageSlice();

    // The slice of the document: found by its file identifiers, else the shared slice of
    // documents without identifiers, else made.
    GrRDBSliceDoc* FindDocSlice(const GADoc& document);
    // The document-less record of the configuration, made when missing.
    GrRecord* GetRecords(GrRecordConfiguration* configuration);
    // A deep-clone strategy, made on first use.
    GACloneStrategy& GetCloneStrategy();
    // Before the value is filed: what it refers to of the checked document is copied into the
    // backing document, one copy per object, so that the value outlives the checked document.
    void KeepCopyOf(GrValue& value);

    GrReportDatabase* GetPrevious() const { return mPrevious; }
    // New slices and configurations are linked to their counterparts in the previous database.
    void SetPrevious(GrReportDatabase* previous);

    GrConfigurationPool& GetConfigurationPool() override;
    GrReportDatabase* GetDatabase() override;
    const GADoc& GetBackingDocument() const { return mBackingDocument; }
    const GBuffer& GetDatabaseID() const { return mDatabaseID; }

    int32_t GetDocSliceCount() const { return mDocSlices.GetCount(); }
    GrRDBSliceDoc* GetDocSlice(int32_t index) const { return mDocSlices[index]; }
    GrRDBSliceDoc* GetUnidentifiedSlice() const { return mUnidentifiedSlice; }

    // Deletes the slices, the document-less records and the configurations.
    void Clear();

    // A saved document may have new file identifiers: its slice is registered under them.
    void Receive(int32_t id, const GADocDidSaveMessage& message) override;

private:
    void AddDocSlice(GrRDBSliceDoc* slice);
    void RegisterSliceKeys(GrRDBSliceDoc* slice);
    void RemoveSliceKeys(const GrRDBSliceDoc* slice);
    GrRDBSliceDoc* FindSliceByKey(const GBuffer& key) const;

    GADoc mBackingDocument;
    GrConfigurationPool mConfigurationPool;
    GDict<GBuffer, GrRDBSliceDoc*> mSliceKeys;
    GrRDBSliceDoc* mUnidentifiedSlice;
    GTable<GrRDBSliceDoc*> mDocSlices;
    std::unique_ptr<GrRecordCollection> mDocumentLess;
    GBuffer mDatabaseID;
    std::unique_ptr<GADeepCloneStrategy> mCloneStrategy;
    GrReportDatabase* mPrevious;
    GADoc mLastDocument;
    GrRDBSliceDoc* mLastSlice;
};
