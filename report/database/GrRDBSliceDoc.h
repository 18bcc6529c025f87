#pragma once

#include "core/containers/GSignal.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrRDBPageSliceCache.h"
#include "report/database/GrRecordCollectionParent.h"

#include <cstdint>
#include <memory>

class GOPage;
class GrRDBSlicePage;
class GrRecord;
class GrRecordCollection;
class GrRecordConfiguration;
class GrReportDatabase;

// The findings about one document as a whole, and what is needed to recognise the document in a
// later run: its path and its two file identifiers, remembered when the document closes so that
// the slice can still be written afterwards.
//
// The findings about each page are in page slices, kept by the slice's page-slice cache.
class GrRDBSliceDoc : public GReceiver<GADoc>, public GrRecordCollectionParent {
public:
    // Signals of the document's close: it begins (the file identifiers are still readable), and
    // it has ended.
    static constexpr int32_t kCloseBeginsMessage = 707;
    static constexpr int32_t kClosedMessage = 708;

    GrRDBSliceDoc(const GADoc& document, GrReportDatabase* database);
    ~GrRDBSliceDoc() override;

    void Receive(int32_t id, const GADoc& document) override;
    // A new indirect "DocSlice" dictionary in the document.
    virtual GADict Write(const GADoc& document);

    GrConfigurationPool& GetConfigurationPool() override;

    // The document-level record of the configuration, made when missing.
    GrRecord* GetRecord(GrRecordConfiguration* configuration);
    GrRecordCollection* GetRecordCollection() const { return mRecords.get(); }

    // The slice of the page, made when missing (see GrRDBPageSliceCache).
    GSharedObject<GrRDBSlicePage> GetPageSlice(GOPage* page);
    // The slice of the page index when the cache knows one, else null.
    GSharedObject<GrRDBSlicePage> FindPageSlice(int32_t pageIndex);
    GrRDBPageSliceCache& GetPageSliceCache() { return mCache; }
    // The slice of the page index in the document slice or, failing that, in the slices linked
    // to it further back; null when none has one.
    static GSharedObject<GrRDBSlicePage> FindLinkedPageSlice(GrRDBSliceDoc* slice,
                                                             int32_t pageIndex);

    // The open document's identifiers, else the ones remembered when it closed.
    void GetFileIDs(GBuffer& first, GBuffer& second) const;
    // A direct array of the two identifiers as hexadecimal strings.
    GAArray WriteFileIDs(const GADoc& document) const;

    // An empty handle detaches the slice and its page slices from the document.
    void SetDocument(const GADoc& document);
    const GADoc& GetDocument() const { return mDocument; }
    // The open document's path, else the one remembered when the slice was made.
    GPathName GetPathName() const;

    // The slice of the same document in the previous report database, or null; its records
    // become the base of this slice's records.
    void SetLinkedSlice(GrRDBSliceDoc* linked);
    GrRDBSliceDoc* GetLinkedSlice() const { return mLinked; }

private:
    void ConnectDocumentMessages();

    GrReportDatabase* mDatabase;
    GADoc mDocument;
    GBuffer mFirstFileID;
    GBuffer mSecondFileID;
    GPathName mPath;
    GrRDBPageSliceCache mCache;
    std::unique_ptr<GrRecordCollection> mRecords;
    GrRDBSliceDoc* mLinked;
};
