/*
 * Keeps one process-wide pointer to the installed service, null at start. It is borrowed, so the
 * installer must keep the service alive until it is replaced.
 */
#include "visitors/services/GDocumentAnalysisService.h"

namespace {

GDocumentAnalysisService* gDocumentAnalysisService = nullptr;

} // namespace

GDocumentAccess::~GDocumentAccess() = default;
GDocumentAnalysisService::~GDocumentAnalysisService() = default;

GDocumentAnalysisService* GetDocumentAnalysisService() {
    return gDocumentAnalysisService;
}

GDocumentAnalysisService* InstallDocumentAnalysisService(GDocumentAnalysisService* service) {
    GDocumentAnalysisService* previous = gDocumentAnalysisService;
    gDocumentAnalysisService = service;
    return previous;
}
