/*
 * Leaves the controls to a GMOvCloseToPageEdgeGroups object that it owns, and has that object
 * refresh its labels whenever one of three controls changes.
 */
#include "ui/select-action-panes/GMOvSelectCloseToPageEdge.h"

#include "ui/add-action-panes/GMOvCloseToPageEdgeGroups.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectCloseToPageEdgeHeading = 494360;
constexpr int32_t kSelectCloseToPageEdgeSubpaths = 494367;

} // namespace

GMOvSelectCloseToPageEdge::GMOvSelectCloseToPageEdge(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mGroups = std::make_unique<GMOvCloseToPageEdgeGroups>(
        this,
        GMOvCloseToPageEdgeGroups::Texts{kSelectCloseToPageEdgeHeading,
                                         kSelectCloseToPageEdgeSubpaths},
        false);
    // Called once by hand, because the signals that trigger later refreshes aren't connected yet.
    UpdateLabels();
    connect(mGroups->GetCloseToTrimMirror(), SIGNAL(stateChanged(int)), this,
            SLOT(UpdateOnSelection()));
    connect(mGroups->GetReferenceBox(), SIGNAL(currentIndexChanged(int)), this,
            SLOT(UpdateOnSelection()));
    connect(mGroups->GetExtendBeyondTrimMirror(), SIGNAL(stateChanged(int)), this,
            SLOT(UpdateOnSelection()));
}

// Defined here, where the group class can be complete, because unique_ptr can't delete a type that
// is merely declared.
GMOvSelectCloseToPageEdge::~GMOvSelectCloseToPageEdge() = default;

// Qt lets a slot drop the signal's argument, so this one serves both tick boxes and the popup.
void GMOvSelectCloseToPageEdge::UpdateOnSelection() {
    UpdateLabels();
}

void GMOvSelectCloseToPageEdge::UpdateLabels() {
    mGroups->UpdateLabels();
}
