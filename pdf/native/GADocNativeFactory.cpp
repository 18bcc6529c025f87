#include "pdf/native/GADocNativeFactory.h"

#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExLowLevel.h"

const char GADocNativeFactory::kNewDocumentTemplate[kNewDocumentSize + 1] = "";

GADocNativeFactory::GADocNativeFactory() : mDocuments(5) {}
GADocNativeFactory::~GADocNativeFactory() = default;

GADoc GADocNativeFactory::OpenDocument(const GPathName&, const GBuffer&, bool) {
    throw GAExLowLevel(GAException::kCannotOpenDocument);
}
GADoc GADocNativeFactory::NewDocument() {
    throw GAExLowLevel(GAException::kCannotOpenDocument);
}
void GADocNativeFactory::ReleaseUnusedDocuments() {}

bool GAInitializeNativeLayer() {
    return true;
}
void GATerminateNativeLayer() {}
int32_t GAGetNativeLayerInitCount() {
    return 0;
}
