/*
 * Fills the pane with one labelled popup whose choices are limited to the version codes 4 and 8;
 * the element count is computed from the table, so it follows edits.
 */
#include "ui/check-action-panes/GMOvCheckPDFXJPXImage.h"

#include "ui/check-action-panes/GMOvPDFXVersionPopup.h"

namespace {

constexpr int32_t kPDFXJPXImageLabel = 5301300;
// PDF/X-4 and PDF/X-6.
const int32_t kPDFXJPXImageVersions[] = {4, 8};

} // namespace

GMOvCheckPDFXJPXImage::GMOvCheckPDFXJPXImage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildPDFXVersionPopup(
        this, kPDFXJPXImageLabel, kPDFXJPXImageVersions,
        int32_t(sizeof(kPDFXJPXImageVersions) / sizeof(kPDFXJPXImageVersions[0])));
}

GMOvCheckPDFXJPXImage::~GMOvCheckPDFXJPXImage() = default;
