/*
 * Keeps one process-wide service pointer, null until Install is called; replacing it does not
 * delete the service installed before.
 */
#include "visitors/document/VeriformWorkflowSupport.h"

namespace {

VeriformWorkflowSupport* gInstalledVeriformWorkflowSupport = nullptr;

} // namespace

VeriformWorkflowSupport::~VeriformWorkflowSupport() = default;

VeriformWorkflowSupport* VeriformWorkflowSupport::Get() {
    return gInstalledVeriformWorkflowSupport;
}

void VeriformWorkflowSupport::Install(VeriformWorkflowSupport* service) {
    gInstalledVeriformWorkflowSupport = service;
}
