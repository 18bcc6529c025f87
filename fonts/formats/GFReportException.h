#pragma once

#include "fonts/management/GFReport.h"

// A report that records an error and then throws it as a GFException carrying the message, for
// callers that reject a font program at its first error. Warnings are only collected.
class GFReportException : public GFReport {
public:
    GFReportException();
    ~GFReportException() override;

    void ReportError(const GLocalizedMessage& message) override;
};
