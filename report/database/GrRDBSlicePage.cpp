#include "report/database/GrRDBSlicePage.h"

#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOPage.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"

#include <map>
#include <memory>
#include <string>

namespace {

// A page signature is a digest of the page's content objects: far below this. A larger stored
// one is damage (or a decompression bomb) and is refused before it is held in memory.
constexpr int32_t kMaxSignatureBytes = 4 * 1024 * 1024;

GBuffer ReadSignatureBytes(const GAStream& stream) {
    std::unique_ptr<GInStream> data(stream.OpenData(true));
    GBuffer bytes;
    if (!data || data->Read(bytes, kMaxSignatureBytes + 1) < 0)
        return GBuffer();
    if (bytes.Length() > kMaxSignatureBytes) {
        const std::string why = "A stored page signature is longer than " +
                                std::to_string(kMaxSignatureBytes) + " bytes";
        throw GCustomException(GException::kGeneral, GString(why.c_str()));
    }
    return bytes;
}

GOPackedPageSignature SlicePackedSignature(const GBuffer& bytes, int32_t version) {
    GOPackedPageSignature packed;
    packed.bytes = bytes;
    packed.version = version;
    return packed;
}

// A stored signature is outside data: one that does not unpack tells nothing about its page, so
// it matches nothing.
bool SliceSignaturesMatch(const GBuffer& oldBytes, int32_t oldVersion, const GBuffer& newBytes,
                          int32_t newVersion) {
    if (oldBytes.IsEmpty() || newBytes.IsEmpty())
        return false;
    try {
        const GOPageSignature oldSignature(SlicePackedSignature(oldBytes, oldVersion));
        const GOPageSignature newSignature(SlicePackedSignature(newBytes, newVersion));
        std::multimap<int32_t, int32_t> pairing;
        return oldSignature.Compare(newSignature, pairing, false);
    } catch (const GOSimpleException&) {
        return false;
    }
}

// The slice is where object ids resolve while it commits; the positions that were current before
// are current again however the commit ends.
class SliceObjectPositionsScope {
public:
    explicit SliceObjectPositionsScope(GrObjectPositions* positions)
        : mOuter(GrObjectPositions::MakeCurrent(positions)) {}
    ~SliceObjectPositionsScope() { GrObjectPositions::MakeCurrent(mOuter); }
    SliceObjectPositionsScope(const SliceObjectPositionsScope&) = delete;
    SliceObjectPositionsScope& operator=(const SliceObjectPositionsScope&) = delete;

private:
    GrObjectPositions* mOuter;
};

} // namespace

GrRDBSlicePage::GrRDBSlicePage(const GSharedObject<GOPage>& page, GrRDBSliceDoc* owner)
    : GrRecordCollectionParent(owner), mOwner(owner), mDocument(page->GetDocument()), mPage(page),
      mPageIndex(page->GetStoredIndex()), mSignatureVersion(0),
      mRecords(std::make_unique<GrRecordCollection>(this)) {
    TakeSignatureOf(*page);
    SetReady(true);
}

GrRDBSlicePage::GrRDBSlicePage(int32_t pageIndex, GrRDBSliceDoc* owner)
    : GrRecordCollectionParent(owner), mOwner(owner), mDocument(nullptr), mPageIndex(pageIndex),
      mSignatureVersion(0), mRecords(std::make_unique<GrRecordCollection>(this)) {
    SetReady(true);
}

GrRDBSlicePage::GrRDBSlicePage(const GADict& stored, GrRDBSliceDoc* owner)
    : GrRecordCollectionParent(owner), mOwner(owner), mDocument(nullptr), mPageIndex(0),
      mSignatureVersion(0) {
    mPageIndex = stored.GetNumber("PageIndex").GetInt();
    const GAStream signature = stored.GetStream("Signature");
    const GAObject version = signature.GetDict().Get("Version");
    mSignatureVersion = version->AsNumber() ? GANumber(version).GetInt() : 0;
    mSignatureBytes = ReadSignatureBytes(signature);
    const GAObject kinds = stored.Get("AnnotSignature");
    if (kinds->AsArray()) {
        const GAArray array(kinds);
        for (int32_t i = 0; i < array.GetCount(); ++i)
            mAnnotationKinds.Append(GANumber(array.Get(i)).GetInt());
    }
    const GAObject records = stored.Get("Records");
    if (records->AsArray())
        mRecords = std::make_unique<GrRecordCollection>(GAArray(records), this);
    SetReady(true);
}

GrRDBSlicePage::~GrRDBSlicePage() = default;

GrConfigurationPool& GrRDBSlicePage::GetConfigurationPool() {
    return mOwner->GetConfigurationPool();
}

void GrRDBSlicePage::TakeSignatureOf(GOPage& page) {
    auto signature = std::make_unique<GOPageSignature>();
    try {
        page.GenerateSignature(*signature);
    } catch (const GException&) {
        // Content that cannot be read (a damaged stream, a broken filter) must not cost the page
        // its slice: findings are logged about such pages too, and logging never raises. The
        // tokens written before the failure stay: a complete walk ends with its page token
        // closed, so this signature is never that of a readable page.
    }
    GOPackedPageSignature packed;
    signature->Pack(packed);
    mSignatureBytes = packed.bytes;
    mSignatureVersion = packed.version;
    mPageSignature = std::move(signature);
}

int32_t GrRDBSlicePage::ContentObjectPosition(const GOContentObject* object) {
    return mPageSignature ? mPageSignature->IndexOf(object) : -1;
}

bool GrRDBSlicePage::AnnotationPosition(const GOAnnotation* annotation, int32_t& position) {
    if (mPage.IsNull())
        return false;
    if (!mAnnotationIndexes) {
        mAnnotationIndexes = std::make_unique<std::unordered_map<const GOAnnotation*, int32_t>>();
        try {
            const GTable<GOAnnotation*>& annotations = mPage->GetAnnotations();
            // The first place of an annotation listed twice wins.
            for (int32_t i = annotations.GetCount() - 1; i >= 0; --i)
                (*mAnnotationIndexes)[annotations[i]] = i;
        } catch (const GException&) {
            // A damaged annotation list names no annotation.
            mAnnotationIndexes->clear();
        }
    }
    const auto found = mAnnotationIndexes->find(annotation);
    position = found != mAnnotationIndexes->end() ? found->second : -1;
    return true;
}

void GrRDBSlicePage::AttachPage(const GSharedObject<GOPage>& page) {
    if (!page.IsNull() && page.Get() != mPage.Get())
        TakeSignatureOf(*page);
    // The objects of a page no longer attached are no one's to look up.
    if (page.IsNull())
        mPageSignature.reset();
    mPage = page;
    mDocument = page.IsNull() ? nullptr : page->GetDocument();
}

GSharedObject<GOPage> GrRDBSlicePage::GetPage() const {
    return mPage;
}

GADict GrRDBSlicePage::Write(const GADoc& document) {
    const GADict dict(document, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(document, GBuffer("PageSlice"), GAObjectImp::kCreateDirect));
    dict.Put("PageIndex", GANumber(document, mPageIndex, GAObjectImp::kCreateDirect));
    WriteContents(dict);
    return dict;
}

void GrRDBSlicePage::WriteContents(const GADict& dict) {
    const GADoc document = dict.GetDoc();
    const GADict streamDict(document, GAObjectImp::kCreateDirect);
    streamDict.Put("Version", GANumber(document, mSignatureVersion, GAObjectImp::kCreateDirect));
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 1, 1, 8));
    dict.Put("Signature", GAStream(document, streamDict, mSignatureBytes, false, filters));
    const GAArray kinds(document, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < mAnnotationKinds.GetCount(); ++i)
        kinds.Append(GANumber(document, mAnnotationKinds[i], GAObjectImp::kCreateDirect));
    dict.Put("AnnotSignature", kinds);
    if (mRecords) {
        // Object ids write themselves against the page they were found on.
        GrReportDatabaseScope scope;
        GrReportDatabase::EnterPageSlice(this, scope);
        dict.Put("Records", mRecords->Write(document));
    }
}

GrRecord* GrRDBSlicePage::GetRecord(GrRecordConfiguration* configuration) {
    if (!mRecords) {
        mRecords = std::make_unique<GrRecordCollection>(this);
        mRecords->SetBase(
            mPredecessor.IsNull() || !mPredecessorMatches ? nullptr : mPredecessor->mRecords.get());
    }
    return mRecords->GetRecord(configuration);
}

bool GrRDBSlicePage::Commit() {
    if (!IsChanged())
        return false;
    if (mRecords) {
        mRecords->CompactRecords();
        GrReportDatabaseScope scope;
        GrReportDatabase::EnterPageSlice(this, scope);
        const SliceObjectPositionsScope positions(this);
        // The annotation list is read again for each commit: the page may have changed.
        mAnnotationIndexes.reset();
        mRecords->ResolveObjectIDs();
    }
    SetChanged(false);
    return true;
}

bool GrRDBSlicePage::SetPredecessor(GrRDBSlicePage* predecessor) {
    mPredecessor = predecessor;
    mPredecessorMatches =
        predecessor != nullptr &&
        SliceSignaturesMatch(predecessor->mSignatureBytes, predecessor->mSignatureVersion,
                             mSignatureBytes, mSignatureVersion);
    if (mRecords)
        mRecords->SetBase(mPredecessorMatches ? predecessor->mRecords.get() : nullptr);
    return predecessor == nullptr || mPredecessorMatches;
}

namespace {

// The packed signature with its page entry set to the index; false (bytes untouched) for
// bytes that do not unpack: a damaged stored signature matches nothing anyway.
bool RenumberSignatureBytes(GBuffer& bytes, int32_t version, int32_t pageIndex) {
    if (bytes.IsEmpty())
        return false;
    try {
        GOPageSignature signature(SlicePackedSignature(bytes, version));
        signature.SetPageIndex(pageIndex);
        GOPackedPageSignature packed;
        signature.Pack(packed);
        bytes = packed.bytes;
        return true;
    } catch (const GOSimpleException&) {
        return false;
    }
}

} // namespace

void GrRDBSlicePage::RenumberStoredSignature(const GADict& stored, int32_t pageIndex) {
    const GAStream stream = stored.GetStream("Signature");
    const GAObject version = stream.GetDict().Get("Version");
    GBuffer bytes = ReadSignatureBytes(stream);
    if (!RenumberSignatureBytes(bytes, version->AsNumber() ? GANumber(version).GetInt() : 0,
                                pageIndex))
        return;
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 1, 1, 8));
    stream.SetData(bytes, filters, false);
}

void GrRDBSlicePage::SetPageIndex(int32_t pageIndex) {
    mPageIndex = pageIndex;
    if (mPageSignature)
        mPageSignature->SetPageIndex(pageIndex);
    RenumberSignatureBytes(mSignatureBytes, mSignatureVersion, pageIndex);
    if (IsReady()) {
        SetChanged(true);
        MarkChanged();
    }
}
