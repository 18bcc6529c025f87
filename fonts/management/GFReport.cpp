/*
 * Keeps errors and warnings in two lists, with the code and merge helpers passing through the
 * virtual ReportError and ReportWarning so that a derived sink sees those entries too.
 */
#include "fonts/management/GFReport.h"

GFReport::GFReport() = default;

GFReport::~GFReport() = default;

void GFReport::Clear() {
    mErrors.RemoveAll();
    mWarnings.RemoveAll();
}

void GFReport::ReportError(const GLocalizedMessage& message) {
    mErrors.Append(message);
}

void GFReport::ReportWarning(const GLocalizedMessage& message) {
    mWarnings.Append(message);
}

void GFReport::Merge(const GFReport& other) {
    // Copies first: merging a report into itself must not read lists it is growing.
    const GTable<GLocalizedMessage> errors = other.mErrors;
    const GTable<GLocalizedMessage> warnings = other.mWarnings;
    // If a derived ReportError throws, the merge stops there: later errors and all the warnings
    // are not passed on.
    for (int32_t i = 0; i < errors.GetCount(); ++i)
        ReportError(errors[i]);
    for (int32_t i = 0; i < warnings.GetCount(); ++i)
        ReportWarning(warnings[i]);
}

void GFReport::ReportCode(int32_t code) {
    ReportError(GLocalizedMessage(code));
}

void GFReport::ReportWarningCode(int32_t code) {
    ReportWarning(GLocalizedMessage(code));
}
