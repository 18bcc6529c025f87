#include "report/database/GrReportDatabase.h"

#include "core/geometry/GRectBase.h"
#include "core/streams/GException.h"
#include "core/text/GUniqueIdGenerator.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/values/GrValue.h"

namespace {

// Process-wide, main thread only. The stack is a GTable so that iterations over it survive a
// scope ending inside them.
GTable<GrReportDatabase*>& DatabaseStack() {
    static GTable<GrReportDatabase*> stack;
    return stack;
}

GrRDBSlicePage* sCurrentPageSlice = nullptr;

GUniqueIdGenerator& DatabaseIdGenerator() {
    static GUniqueIdGenerator generator;
    return generator;
}

} // namespace

GrReportDatabaseScope::GrReportDatabaseScope()
    : mKind(kNone), mDatabase(nullptr), mOuterPageSlice(nullptr) {}

GrReportDatabaseScope::~GrReportDatabaseScope() {
    End();
}

void GrReportDatabaseScope::End() {
    const int32_t kind = mKind;
    mKind = kNone;
    if (kind == kDatabasePushed) {
        // Scopes normally end in reverse order, so this is the top; one ended out of order still
        // removes only its own entry.
        GTable<GrReportDatabase*>& stack = DatabaseStack();
        for (int32_t i = stack.GetCount() - 1; i >= 0; --i) {
            if (stack[i] == mDatabase) {
                stack.RemoveAt(i);
                break;
            }
        }
        mDatabase = nullptr;
    } else if (kind == kPageSliceEntered) {
        sCurrentPageSlice = mOuterPageSlice;
        mOuterPageSlice = nullptr;
    }
}

GrReportDatabase* GrReportDatabase::Current() {
    const GTable<GrReportDatabase*>& stack = DatabaseStack();
    return stack.GetCount() > 0 ? stack[stack.GetCount() - 1] : nullptr;
}

void GrReportDatabase::Push(GrReportDatabase* database, GrReportDatabaseScope& scope) {
    // A scope ends one thing: what it held before ends first.
    scope.End();
    DatabaseStack().Append(database);
    scope.mKind = GrReportDatabaseScope::kDatabasePushed;
    scope.mDatabase = database;
}

void GrReportDatabase::EnterPageSlice(GrRDBSlicePage* slice, GrReportDatabaseScope& scope) {
    scope.End();
    scope.mOuterPageSlice = sCurrentPageSlice;
    sCurrentPageSlice = slice;
    scope.mKind = GrReportDatabaseScope::kPageSliceEntered;
}

GrRDBSlicePage* GrReportDatabase::CurrentPageSlice() {
    return sCurrentPageSlice;
}

GrReportDatabase::GrReportDatabase()
    : GrRecordCollectionParent(nullptr), mSliceKeys(5), mUnidentifiedSlice(nullptr),
      mPrevious(nullptr), mLastSlice(nullptr) {
    SetChanged(true);
    SetReady(true);
    mConfigurationPool.SetDatabase(this);
    Connect(kDocDidSaveMessage);
    DatabaseIdGenerator().Generate(mDatabaseID);
    GetCloneStrategy();

    // A new document is a temporary file of its own once the file-backed layer runs, so stored
    // slices really leave memory; the file goes with the document.
    mBackingDocument.CreateNew();
    try {
        GODocument model(mBackingDocument, false);
        model.CompleteCatalog();
        model.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
    } catch (...) {
        mBackingDocument.Close();
        throw;
    }
}

GrReportDatabase::~GrReportDatabase() {
    Clear();
    // The model's resources of values read back from the store or copied into the backing
    // document go with it.
    if (mBackingDocument.IsValid() && GOObjectFactory::Instance() != nullptr)
        GOObjectFactory::Instance()->ForgetDocument(mBackingDocument);
    // The backing document deletes its own file; no path is deleted here, whatever the document
    // reports as its path.
    if (mBackingDocument.IsValid()) {
        try {
            mBackingDocument.Close();
        } catch (const GException&) {
            // A failed close leaves nothing to recover in a destructor.
        }
    }
}

GrRDBSliceDoc* GrReportDatabase::FindDocSlice(const GADoc& document) {
    // A slice whose document closed was detached from it; the lookup below attaches it again
    // when the same handle is opened anew, which the cache alone would skip. The shared slice of
    // documents without identifiers keeps the document it was made for.
    if (mLastSlice && mLastDocument == document &&
        (mLastSlice->GetDocument() == document || mLastSlice == mUnidentifiedSlice))
        return mLastSlice;

    GBuffer first;
    GBuffer second;
    document.GetFileIDs(first, second);
    GBuffer combined = first;
    combined += second;

    GrRDBSliceDoc* slice = FindSliceByKey(combined);
    if (!slice && first.Length() > 0)
        slice = FindSliceByKey(first);
    if (slice) {
        slice->SetDocument(document);
    } else if (mUnidentifiedSlice) {
        slice = mUnidentifiedSlice;
    } else {
        auto made = std::make_unique<GrRDBSliceDoc>(document, this);
        slice = made.get();
        AddDocSlice(made.release());
    }
    mLastDocument = document;
    mLastSlice = slice;
    return slice;
}

void GrReportDatabase::AddDocSlice(GrRDBSliceDoc* slice) {
    try {
        mDocSlices.Append(slice);
    } catch (...) {
        delete slice;
        throw;
    }
    RegisterSliceKeys(slice);
    if (mPrevious) {
        GBuffer first;
        GBuffer second;
        slice->GetFileIDs(first, second);
        GrRDBSliceDoc* linked = first.Length() > 0 ? mPrevious->FindSliceByKey(first) : nullptr;
        if (!linked)
            linked = mPrevious->mUnidentifiedSlice;
        if (linked)
            slice->SetLinkedSlice(linked);
    }
}

void GrReportDatabase::RegisterSliceKeys(GrRDBSliceDoc* slice) {
    GBuffer first;
    GBuffer second;
    slice->GetFileIDs(first, second);
    GBuffer combined = first;
    combined += second;
    if (combined.Length() == 0) {
        if (!mUnidentifiedSlice)
            mUnidentifiedSlice = slice;
        return;
    }
    mSliceKeys.Set(combined, slice);
    if (first.Length() > 0)
        mSliceKeys.Set(first, slice);
    if (mUnidentifiedSlice == slice)
        mUnidentifiedSlice = nullptr;
}

void GrReportDatabase::RemoveSliceKeys(const GrRDBSliceDoc* slice) {
    GTable<GBuffer> keys;
    for (int32_t i = mSliceKeys.Next(0); i >= 0; i = mSliceKeys.Next(i + 1)) {
        if (mSliceKeys.ValueAt(i) == slice)
            keys.Append(mSliceKeys.KeyAt(i));
    }
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        mSliceKeys.Remove(keys[i]);
}

GrRDBSliceDoc* GrReportDatabase::FindSliceByKey(const GBuffer& key) const {
    if (key.Length() == 0)
        return nullptr;
    GrRDBSliceDoc* const* found = mSliceKeys.Find(key);
    return found ? *found : nullptr;
}

GrRecord* GrReportDatabase::GetRecords(GrRecordConfiguration* configuration) {
    if (!mDocumentLess) {
        mDocumentLess = std::make_unique<GrRecordCollection>(this);
        if (mPrevious && mPrevious->mDocumentLess)
            mDocumentLess->SetBase(mPrevious->mDocumentLess.get());
    }
    return mDocumentLess->GetRecord(configuration);
}

GACloneStrategy& GrReportDatabase::GetCloneStrategy() {
    if (!mCloneStrategy) {
        mCloneStrategy = std::make_unique<GADeepCloneStrategy>();
        mConfigurationPool.SetCloneStrategy(mCloneStrategy.get());
    }
    return *mCloneStrategy;
}

void GrReportDatabase::KeepCopyOf(GrValue& value) {
    if (mBackingDocument.IsValid())
        value.KeepCopyIn(mBackingDocument, GetCloneStrategy());
}

void GrReportDatabase::SetPrevious(GrReportDatabase* previous) {
    mPrevious = previous;
    mConfigurationPool.SetPrevious(previous ? &previous->mConfigurationPool : nullptr);
}

GrConfigurationPool& GrReportDatabase::GetConfigurationPool() {
    return mConfigurationPool;
}

GrReportDatabase* GrReportDatabase::GetDatabase() {
    return this;
}

void GrReportDatabase::Clear() {
    mSliceKeys.RemoveAll();
    mLastDocument = GADoc();
    mLastSlice = nullptr;
    mUnidentifiedSlice = nullptr;
    // The records refer to the configurations: they go first.
    mDocumentLess.reset();
    mDocSlices.DeleteAll();
    mConfigurationPool.Clear();
    mConfigurationPool.SetCloneStrategy(nullptr);
    mCloneStrategy.reset();
}

void GrReportDatabase::Receive(int32_t id, const GADocDidSaveMessage& message) {
    if (id != kDocDidSaveMessage || !message.mDoc.IsValid())
        return;
    GTableIterator it(mDocSlices);
    while (it.Next()) {
        GrRDBSliceDoc* slice = mDocSlices[it.GetIndex()];
        if (!(slice->GetDocument() == message.mDoc))
            continue;
        RemoveSliceKeys(slice);
        const bool wasUnidentified = mUnidentifiedSlice == slice;
        if (wasUnidentified)
            mUnidentifiedSlice = nullptr;
        // Without identifiers even now, it becomes the shared slice again.
        RegisterSliceKeys(slice);
    }
}
