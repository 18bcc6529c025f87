/*
 * Passes each recording straight on and checks the target anew on every call, so a target can be
 * set or removed between two reports.
 */
#include "fonts/formats/GFReportAdapter.h"

GFReportAdapter::GFReportAdapter(GFReport* target) : mTarget(target) {}

GFReportAdapter::~GFReportAdapter() = default;

void GFReportAdapter::Clear() {
    if (mTarget)
        mTarget->Clear();
}

void GFReportAdapter::ReportError(const GLocalizedMessage& message) {
    if (mTarget)
        mTarget->ReportError(message);
}

void GFReportAdapter::ReportWarning(const GLocalizedMessage& message) {
    if (mTarget)
        mTarget->ReportWarning(message);
}
