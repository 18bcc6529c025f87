#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"
#include "report/database/GrRecordCollectionParent.h"
#include "report/values/GrObjectPositions.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class GADoc;
class GODocument;
class GOPage;
class GOPageSignature;
class GrRDBSliceDoc;
class GrRecord;
class GrRecordCollection;
class GrRecordConfiguration;

// The findings about one page of a document, and what is needed to recognise that page again in
// a later run: its index, its signature and the kinds of its annotations. Page slices are shared:
// the document's cache holds one reference, callers working with a slice hold another.
//
// The slice of an attached page holds the page's packed signature; a slice read from the store
// holds the stored one. Two slices are of the same page when the signatures compare so
// (GOPageSignature::Compare); a slice without signature bytes never matches another. A page whose
// content cannot be read completely still gets a slice: its signature holds what the walk read
// before it failed.
//
// While it commits, the slice is where its attached object ids find their positions: content
// objects in the page's signature, annotations in the page's annotation list.
class GrRDBSlicePage : public GRefCount, public GrRecordCollectionParent, public GrObjectPositions {
public:
    // A new slice of the page, attached to it, keyed by the page's own index (not the visible
    // one), with an empty record collection.
    GrRDBSlicePage(const GSharedObject<GOPage>& page, GrRDBSliceDoc* owner);
    // A new slice of the page at the index with no page attached, with an empty record
    // collection.
    GrRDBSlicePage(int32_t pageIndex, GrRDBSliceDoc* owner);
    // A slice read from its stored dictionary. A missing "Signature" stream or a "PageIndex" that
    // is missing or not a number raises GAExWrongObjectType; the slice is then not made.
    GrRDBSlicePage(const GADict& stored, GrRDBSliceDoc* owner);
    ~GrRDBSlicePage() override;

    // A new indirect "PageSlice" dictionary in the document.
    virtual GADict Write(const GADoc& document);
    void WriteContents(const GADict& dict);

    GrConfigurationPool& GetConfigurationPool() override;
    GrRDBSliceDoc* GetOwner() const { return mOwner; }

    // Holds the page (an empty handle detaches the slice from its page). A page other than the
    // one held gives the slice that page's signature.
    void AttachPage(const GSharedObject<GOPage>& page);
    // Empty for a slice read from the store or detached.
    GSharedObject<GOPage> GetPage() const;
    // The document of the attached page; compared only.
    GODocument* GetDocument() const { return mDocument; }

    // The record of the configuration on this page, made when missing.
    GrRecord* GetRecord(GrRecordConfiguration* configuration);
    // Null for a slice read without stored records until GetRecord makes them.
    GrRecordCollection* GetRecordCollection() const { return mRecords.get(); }

    // Compacts the records and resolves their object ids against this page; false (doing
    // nothing) when unchanged.
    bool Commit();

    // Whether the pages match: the predecessor's signature compared with this one's. A matching
    // predecessor's records become the base records; one that does not match is kept as the
    // link but lends no base records.
    bool SetPredecessor(GrRDBSlicePage* predecessor);
    GrRDBSlicePage* GetPredecessor() const { return mPredecessor.Get(); }

    // Sets the page entry of the signature too.
    void SetPageIndex(int32_t pageIndex);
    // Sets the page entry of the signature stored in a slice's dictionary (as written by
    // Write); a stored signature that does not unpack stays as it is.
    static void RenumberStoredSignature(const GADict& stored, int32_t pageIndex);
    int32_t GetPageIndex() const { return mPageIndex; }

    // Empty while the slice has no signature.
    const GBuffer& GetSignatureBytes() const { return mSignatureBytes; }
    int32_t GetSignatureVersion() const { return mSignatureVersion; }
    const GTable<int32_t>& GetAnnotationKinds() const { return mAnnotationKinds; }

    // Answered from the signature taken of the attached page; -1 without one.
    int32_t ContentObjectPosition(const GOContentObject* object) override;
    // False without an attached page; an annotation list that cannot be read holds nothing.
    bool AnnotationPosition(const GOAnnotation* annotation, int32_t& position) override;

private:
    GrRDBSliceDoc* mOwner;
    GODocument* mDocument;
    GSharedObject<GOPage> mPage;
    int32_t mPageIndex;
    int32_t mSignatureVersion;
    GBuffer mSignatureBytes;
    GTable<int32_t> mAnnotationKinds;
    std::unique_ptr<GrRecordCollection> mRecords;
    GSharedObject<GrRDBSlicePage> mPredecessor;
    bool mPredecessorMatches = false;
    // The signature of the attached page with its objects, in step with the signature bytes;
    // none for a slice read from the store or detached.
    std::unique_ptr<GOPageSignature> mPageSignature;
    // The index of each annotation of the attached page, built by the first lookup of a commit.
    std::unique_ptr<std::unordered_map<const GOAnnotation*, int32_t>> mAnnotationIndexes;

    void TakeSignatureOf(GOPage& page);
};
