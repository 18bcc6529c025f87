/*
 * Opens PDF files, creates new ones from a fixed template, and keeps a table of the documents
 * handed out. Only the table's keys matter, and each entry owns one reference, so a count of 1
 * means that nobody else holds the document. Both ways of getting a document first call
 * ReleaseUnusedDocuments, which closes and drops those. GAInitializeNativeLayer makes this factory
 * the default and connects the other native parts; GATerminateNativeLayer takes them out again.
 */
#include "pdf/native/GADocNativeFactory.h"

#include "core/containers/GTable.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionContextScope.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeJPXDecodeStream.h"
#include "pdf/native/GANativeJPXEncodeStream.h"
#include "pdf/native/GANativePDFTempFile.h"
#include "pdf/native/GANativeXRefUpdate.h"
#include "pdf/native/GAObjectCacheRegistry.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectFactory.h"

// clang-format off
const char GADocNativeFactory::kNewDocumentTemplate[kNewDocumentSize + 1] =
    "%PDF-1.4\r"
    "%\x80\x84\x88\x8C\x90\x94\x98\x9C\xA0\xA4\xA8\xAC\xB0\xB4\xB8\xBC"
    "\xC0\xC4\xC8\xCC\xD0\xD4\xD8\xDC\xE0\xE4\xE8\xEC\xF0\xF4\xF8\xFC\r"
    "xref\r"
    "0 1\r"
    "0000000000 65535 f \r"
    "trailer\r"
    "<< /Size 1 >>"
    "\rstartxref\r"
    "43"
    "\r%%EOF\r\n";
// clang-format on

namespace {

constexpr int32_t kTempFileType = 9;
int32_t sNativeInitCount = 0;

const GADocFactory::JPXStreamMakers kJPXStreamMakers = {
    [](GInStream& source) -> GInStream* { return new GANativeJPXDecodeStream(source); },
    [](GInStream* source) -> GInStream* { return new GANativeJPXDecodeStream(source); },
    [](GInStream& source, const GJPXImageInfo& info, const GJPXEncodeParams& params) -> GInStream* {
        return new GANativeJPXEncodeStream(source, info, params);
    },
    [](GInStream* source, const GJPXImageInfo& info, const GJPXEncodeParams& params) -> GInStream* {
        return new GANativeJPXEncodeStream(source, info, params);
    },
};

GADocImp* MakeNativeNewDocument() {
    // Looked up at every call: when the default factory is missing or of another kind, the cast
    // gives null and the creation fails.
    GADocNativeFactory* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    if (!factory)
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    // The table keeps its own reference; the caller's handle takes another.
    return factory->NewDocument().GetDocImp();
}

} // namespace

GADocNativeFactory::GADocNativeFactory() : mDocuments(5) {}

GADocNativeFactory::~GADocNativeFactory() {
    try {
        ReleaseUnusedDocuments();
    } catch (const GException&) {
        // Closing failed; the references go below all the same.
    }
    // Documents still held elsewhere live on without the table's reference.
    GTable<GADocNativeImp*> held;
    for (int32_t i = mDocuments.Next(0); i >= 0; i = mDocuments.Next(i + 1))
        held.Append(mDocuments.KeyAt(i));
    mDocuments.RemoveAll();
    for (int32_t i = 0; i < held.GetCount(); ++i)
        held[i]->Release();
}

void GADocNativeFactory::ReleaseUnusedDocuments() {
    // Gathered first: closing sends messages whose receivers may open or drop documents.
    GTable<GADocNativeImp*> unused;
    for (int32_t i = mDocuments.Next(0); i >= 0; i = mDocuments.Next(i + 1)) {
        GADocNativeImp* doc = mDocuments.KeyAt(i);
        // In-memory objects count their document and wait in its object factory until a
        // sweep: objects nobody holds must not keep a document nobody holds.
        if (doc->GetRefCount() != 1 && doc->GetObjectFactory() != nullptr)
            doc->GetObjectFactory()->ReleaseUnheldObjects();
        // The count is read again after the sweep: the table plus two unheld objects make 3 before
        // and 1 after, and the document is now unused.
        if (doc->GetRefCount() == 1)
            unused.Append(doc);
    }
    for (int32_t i = 0; i < unused.GetCount(); ++i) {
        GADocNativeImp* doc = unused[i];
        // An earlier close may have let a receiver take this document up or drop it. The table is
        // asked first, as the pointer may no longer be valid.
        if (!mDocuments.Find(doc) || doc->GetRefCount() != 1)
            continue;
        // Taken out before closing, so that a receiver that opens a document does not run into
        // this one again; the table's reference passes to drop.
        mDocuments.Remove(doc);
        // Released even when closing fails, so a broken document cannot stay forever.
        struct Drop {
            GADocNativeImp* doc;
            ~Drop() { doc->Release(); }
        } drop{doc};
        // Close does its work only when the open count reaches 0, so a document opened three times
        // is closed three times.
        while (doc->GetOpenCount() > 0)
            doc->Close();
    }
}

GADoc GADocNativeFactory::OpenDocument(const GPathName& path, const GBuffer& password,
                                       bool writable) {
    // The open itself refuses a missing path; looking first costs one more look at every open.
    if (path.IsEmpty() || path.IsRelative() ||
        (!GADocNativeImp::IsKindFromOpenFile() && !path.IsFileNoThrow() &&
         !path.IsFolderNoThrow())) {
        GExceptionContextScope context(path);
        throw GAExLowLevelNative(GAException::kCannotOpenDocument);
    }
    ReleaseUnusedDocuments();
    GADocNativeImp* doc = new GADocNativeImp(path, password, writable, false);
    // Until Open has succeeded only this handle holds the document, so a failure destroys it and
    // the table never sees it.
    const GADoc handle(doc);
    doc->Open();
    doc->AddRef();
    mDocuments.Set(doc, 1);
    return handle;
}

GADoc GADocNativeFactory::NewDocument() {
    ReleaseUnusedDocuments();
    const GPathName path = GANativePDFTempFile::CreateUniqueFile(GString("Osv_NewDoc_XXXXX"),
                                                                 FindFileType(kTempFileType));
    GADocNativeImp* doc = nullptr;
    try {
        GFileOutStream out(path, 1);
        // The 43 after startxref in the template is where xref begins, after lines of 9 and 34
        // bytes, so a change to the length of either must adjust it.
        out.Write(GBuffer(kNewDocumentTemplate, kNewDocumentSize));
        out.Flush();
        out.Close();
        doc = new GADocNativeImp(path, GBuffer(), true, true);
    } catch (...) {
        path.DeleteFileNoThrow();
        throw;
    }
    // From here the document owns the file and deletes it with itself.
    doc->AddRef();
    // Unlike in OpenDocument, the table's reference comes first and no handle exists yet, so a
    // failed Open has to take the entry out and release it, which also deletes the file.
    mDocuments.Set(doc, 1);
    try {
        doc->Open();
    } catch (...) {
        mDocuments.Remove(doc);
        doc->Release();
        throw;
    }
    return GADoc(doc);
}

bool GAInitializeNativeLayer() {
    if (sNativeInitCount++ > 0)
        return true;
    GADocFactory::SetDefault(new GADocNativeFactory);
    GADocFactory::SetJPXStreamMakers(&kJPXStreamMakers);
    GAObjectCacheRegistry::Create();
    GADocNativeImp::SetXRefUpdateMaker(&GANativeXRefUpdate::Make);
    GAInstallNativeNewDocuments(true);
    return true;
}

void GATerminateNativeLayer() {
    // An end without a start is ignored. After two starts, the first end goes from 2 to 1 and
    // returns; the second takes the layer down.
    if (sNativeInitCount <= 0 || --sNativeInitCount > 0)
        return;
    GAInstallNativeNewDocuments(false);
    GAObjectCacheRegistry::Destroy();
    GADocNativeImp::SetXRefUpdateMaker(nullptr);
    GADocFactory::SetJPXStreamMakers(nullptr);
    // A default factory of another kind, set in the meantime, is left in place.
    if (dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault()))
        GADocFactory::SetDefault(nullptr);
}

int32_t GAGetNativeLayerInitCount() {
    return sNativeInitCount;
}

void GAInstallNativeNewDocuments(bool install) {
    GASetNewDocumentMaker(install ? &MakeNativeNewDocument : nullptr);
}
