/*
 * Fills the pane with one labelled popup that offers just the version codes 4 and 8, handing the
 * shared builder the table together with a count taken from its size.
 */
#include "ui/check-action-panes/GMOvCheckPDFXTrueTypeFont.h"

#include "ui/check-action-panes/GMOvPDFXVersionPopup.h"

namespace {

constexpr int32_t kPDFXTrueTypeFontLabel = 5301450;
// PDF/X-4 and PDF/X-6.
const int32_t kPDFXTrueTypeFontVersions[] = {4, 8};

} // namespace

GMOvCheckPDFXTrueTypeFont::GMOvCheckPDFXTrueTypeFont(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildPDFXVersionPopup(
        this, kPDFXTrueTypeFontLabel, kPDFXTrueTypeFontVersions,
        int32_t(sizeof(kPDFXTrueTypeFontVersions) / sizeof(kPDFXTrueTypeFontVersions[0])));
}

GMOvCheckPDFXTrueTypeFont::~GMOvCheckPDFXTrueTypeFont() = default;
