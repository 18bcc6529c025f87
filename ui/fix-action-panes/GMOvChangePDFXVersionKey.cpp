/*
 * Leaves the whole pane to the shared PDF/X version popup builder, giving it only the text id.
 */
#include "ui/fix-action-panes/GMOvChangePDFXVersionKey.h"

#include "ui/check-action-panes/GMOvPDFXVersionKeyPopup.h"

GMOvChangePDFXVersionKey::GMOvChangePDFXVersionKey(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildPDFXVersionKeyPopup(this, 492601);
}

GMOvChangePDFXVersionKey::~GMOvChangePDFXVersionKey() = default;
