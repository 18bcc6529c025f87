/*
 * Keeps one document's slice usable while the document is open and after it has closed. While the
 * handle is valid, path and identifiers are read from it. When the close begins the identifiers
 * are copied, and when it has ended the handle is emptied and the page slices are detached, so a
 * later write falls back on the remembered values. Page lookups go to the page-slice cache,
 * document-level records to the record collection, and a link to another slice supplies base
 * records and a further place to search.
 */
#include "report/database/GrRDBSliceDoc.h"

#include "core/text/GString.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"

GrRDBSliceDoc::GrRDBSliceDoc(const GADoc& document, GrReportDatabase* database)
    : GrRecordCollectionParent(database), mDatabase(database), mDocument(document),
      mPath(document.GetPathName()), mCache(this),
      mRecords(std::make_unique<GrRecordCollection>(this)), mLinked(nullptr) {
    ConnectDocumentMessages();
    SetReady(true);
}

// Defined here because the header only forward-declares GrRecordCollection, and unique_ptr needs
// the complete type to delete it.
GrRDBSliceDoc::~GrRDBSliceDoc() = default;

void GrRDBSliceDoc::ConnectDocumentMessages() {
    // The two signals are connected and disconnected as a pair, so testing one answers for both,
    // and repeated calls do not connect twice.
    if (IsConnected(kCloseBeginsMessage))
        return;
    Connect(kCloseBeginsMessage);
    Connect(kClosedMessage);
}

void GrRDBSliceDoc::Receive(int32_t id, const GADoc& document) {
    // The signals carry every document's close.
    if (!mDocument.IsValid() || !(document == mDocument))
        return;
    // The identifiers must be copied at this first signal, because the second one replaces the
    // handle they are read from.
    if (id == kCloseBeginsMessage)
        mDocument.GetFileIDs(mFirstFileID, mSecondFileID);
    else if (id == kClosedMessage)
        SetDocument(GADoc());
}

void GrRDBSliceDoc::SetDocument(const GADoc& document) {
    mDocument = document;
    if (mDocument.IsValid()) {
        ConnectDocumentMessages();
        return;
    }
    if (IsConnected(kCloseBeginsMessage)) {
        Disconnect(kCloseBeginsMessage);
        Disconnect(kClosedMessage);
    }
    mCache.DetachPages();
}

GrConfigurationPool& GrRDBSliceDoc::GetConfigurationPool() {
    return mDatabase->GetConfigurationPool();
}

GrRecord* GrRDBSliceDoc::GetRecord(GrRecordConfiguration* configuration) {
    if (!mRecords) {
        mRecords = std::make_unique<GrRecordCollection>(this);
        if (mLinked)
            mRecords->SetBase(mLinked->mRecords.get());
    }
    return mRecords->GetRecord(configuration);
}

// Without an open document both results are empty unless a close was seen to begin.
void GrRDBSliceDoc::GetFileIDs(GBuffer& first, GBuffer& second) const {
    if (mDocument.IsValid()) {
        mDocument.GetFileIDs(first, second);
        return;
    }
    first = mFirstFileID;
    second = mSecondFileID;
}

// Both entries are written even when empty, so the first and second identifier keep their places
// in the array.
GAArray GrRDBSliceDoc::WriteFileIDs(const GADoc& document) const {
    GBuffer first;
    GBuffer second;
    GetFileIDs(first, second);
    const GAArray ids(document, GAObjectImp::kCreateDirect);
    for (const GBuffer* id : {&first, &second}) {
        const GAString string(document, *id, GAObjectImp::kCreateDirect);
        string.SetWriteAsHex(true);
        ids.Append(string);
    }
    return ids;
}

GPathName GrRDBSliceDoc::GetPathName() const {
    return mDocument.IsValid() ? mDocument.GetPathName() : mPath;
}

void GrRDBSliceDoc::SetLinkedSlice(GrRDBSliceDoc* linked) {
    // The link is borrowed, and it is stored before the cache relinks, so GetLinkedSlice already
    // answers with the new one. A null link also takes the base away from the records.
    mLinked = linked;
    if (mRecords)
        mRecords->SetBase(linked ? linked->mRecords.get() : nullptr);
    mCache.RelinkAll();
}

GSharedObject<GrRDBSlicePage> GrRDBSliceDoc::GetPageSlice(GOPage* page) {
    return mCache.GetPageSlice(page);
}

GSharedObject<GrRDBSlicePage> GrRDBSliceDoc::FindPageSlice(int32_t pageIndex) {
    return mCache.FindPageSlice(pageIndex);
}

GSharedObject<GrRDBSlicePage> GrRDBSliceDoc::FindLinkedPageSlice(GrRDBSliceDoc* slice,
                                                                 int32_t pageIndex) {
    // Each link leads to an older database; a chain that loops back is a fault of whoever linked
    // it, and must not hang the lookup.
    constexpr int32_t kMaxLinks = 64;
    // The slice passed in is searched first and the first hit wins. In a loop of two slices each
    // is asked 32 times, then the result is null.
    for (int32_t links = 0; slice && links < kMaxLinks; slice = slice->mLinked, ++links) {
        GSharedObject<GrRDBSlicePage> found = slice->mCache.FindPageSlice(pageIndex);
        if (!found.IsNull())
            return found;
    }
    return GSharedObject<GrRDBSlicePage>();
}

// The target may be another document than the one described: path and identifiers come from the
// slice, while the objects are created in the target.
GADict GrRDBSliceDoc::Write(const GADoc& document) {
    const GADict dict(document, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(document, GBuffer("DocSlice"), GAObjectImp::kCreateDirect));
    const GADict info(document, GAObjectImp::kCreateDirect);
    info.Put("Type", GAName(document, GBuffer("FileInfo"), GAObjectImp::kCreateDirect));
    const GPathName path = GetPathName();
    GString portable;
    path.ToPortableString(path.GetPathString(), portable);
    info.Put("OrigDocPath", GAString(document, portable, GAObjectImp::kCreateDirect));
    info.Put("OrigDocID", WriteFileIDs(document));
    dict.Put("FileInfo", info);
    dict.Put("PageSlices", mCache.WritePageSlices(document));
    if (mRecords)
        dict.Put("Records", mRecords->Write(document));
    return dict;
}
