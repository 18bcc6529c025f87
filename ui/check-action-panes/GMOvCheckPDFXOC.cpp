/*
 * Fills the pane with one labelled popup restricted to four version codes, passing the shared
 * builder the table and a count that is derived from the table's size.
 */
#include "ui/check-action-panes/GMOvCheckPDFXOC.h"

#include "ui/check-action-panes/GMOvPDFXVersionPopup.h"

namespace {

constexpr int32_t kPDFXOCLabel = 433233;
// PDF/X-4, PDF/X-4p, PDF/X-6 and PDF/X-6p.
const int32_t kPDFXOCVersions[] = {4, 5, 8, 9};

} // namespace

GMOvCheckPDFXOC::GMOvCheckPDFXOC(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildPDFXVersionPopup(this, kPDFXOCLabel, kPDFXOCVersions,
                          int32_t(sizeof(kPDFXOCVersions) / sizeof(kPDFXOCVersions[0])));
}

GMOvCheckPDFXOC::~GMOvCheckPDFXOC() = default;
