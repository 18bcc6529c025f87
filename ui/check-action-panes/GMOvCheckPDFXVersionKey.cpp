/*
 * Leaves the whole pane to the shared version-key popup builder, passing it the pane and the
 * number 492591.
 */
#include "ui/check-action-panes/GMOvCheckPDFXVersionKey.h"

#include "ui/check-action-panes/GMOvPDFXVersionKeyPopup.h"

GMOvCheckPDFXVersionKey::GMOvCheckPDFXVersionKey(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildPDFXVersionKeyPopup(this, 492591);
}

GMOvCheckPDFXVersionKey::~GMOvCheckPDFXVersionKey() = default;
