/*
 * Records an error in the base report first and then throws it, so ReportError never returns
 * normally.
 */
#include "fonts/formats/GFReportException.h"

#include "fonts/management/GFException.h"

GFReportException::GFReportException() = default;

GFReportException::~GFReportException() = default;

void GFReportException::ReportError(const GLocalizedMessage& message) {
    GFReport::ReportError(message);
    throw GFException(message);
}
