/*
 * Keeps the gathered items in a table of pointers and deletes them on destruction, so pointers
 * taken from GetItem must not outlive the report.
 */
#include "visitors/textedit/GtxTextInfoReport.h"

#include "visitors/textedit/GtxTextInfo.h"

GtxTextInfoReport::GtxTextInfoReport(int32_t mode) : mMode(mode) {}

GtxTextInfoReport::~GtxTextInfoReport() {
    DeleteAll();
}

void GtxTextInfoReport::Append(GtxTextInfo* item) {
    mItems.Append(item);
}

void GtxTextInfoReport::DeleteAll() {
    mItems.DeleteAll();
}
