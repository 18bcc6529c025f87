#pragma once

#include "core/containers/GDict.h"
#include "pdf/objects/GADocFactory.h"

#include <cstdint>

class GADocNativeImp;

// The document factory of the file-backed layer: every document is a GADocNativeImp. The stream
// creators are the base's. It keeps
// each document it handed out until nobody else holds it, and closes and drops those at the next
// open or creation, so a caller that simply lets go of a handle does not pay for the close.
class GADocNativeFactory : public GADocFactory {
public:
    // The bytes of an empty PDF 1.4 file without a catalog; a new document is opened on a copy.
    static constexpr int32_t kNewDocumentSize = 114;
    static const char kNewDocumentTemplate[kNewDocumentSize + 1];

    GADocNativeFactory();
    // Documents still held elsewhere stay alive.
    ~GADocNativeFactory() override;

    // Only absolute paths where something exists; else GAExLowLevelNative 1000127.
    GADoc OpenDocument(const GPathName& path, const GBuffer& password, bool writable) override;
    // A writable, temporary document on a private copy of the template.
    GADoc NewDocument() override;

    // Closes and drops every document that only the table holds (and in-memory objects of its
    // own that nobody holds).
    void ReleaseUnusedDocuments();
    int32_t GetDocumentCount() const { return mDocuments.Count(); }

private:
    GDict<GADocNativeImp*, uint8_t> mDocuments;
};

// The file-backed layer's part of the PDF layer start and end (after the object parser's context):
// the document factory, the JPEG 2000 stream makers, the object-cache registry and new documents.
// Counted: only the first start and the balancing end do the work.
bool GAInitializeNativeLayer();
void GATerminateNativeLayer();
int32_t GAGetNativeLayerInitCount();
// New documents (GADoc::CreateNew, the scratch document) become file-backed temporary documents;
// false restores the in-memory ones.
void GAInstallNativeNewDocuments(bool install);
