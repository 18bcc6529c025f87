/*
 * Hosts a shared group of controls, built by a helper object, and keeps its labels in step with
 * what the user picks. Three controls of the group report to one slot, which has the helper redo
 * its labels.
 */
#include "ui/fix-action-panes/GMOvChangeCloseToPageEdge.h"

#include "ui/add-action-panes/GMOvCloseToPageEdgeGroups.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangeCloseToPageEdgeHeading = 494372;
constexpr int32_t kChangeCloseToPageEdgeSubpaths = 494366;

} // namespace

GMOvChangeCloseToPageEdge::GMOvChangeCloseToPageEdge(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mGroups = std::make_unique<GMOvCloseToPageEdgeGroups>(
        this,
        GMOvCloseToPageEdgeGroups::Texts{kChangeCloseToPageEdgeHeading,
                                         kChangeCloseToPageEdgeSubpaths},
        true);
    // Sets the labels for the initial state, as no signal has been received yet.
    UpdateText();
    connect(mGroups->GetCloseToTrimMirror(), SIGNAL(stateChanged(int)), this, SLOT(UpdateText()));
    connect(mGroups->GetExtendBeyondTrimMirror(), SIGNAL(stateChanged(int)), this,
            SLOT(UpdateText()));
    connect(mGroups->GetReferenceBox(), SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateText()));
}

// Defined here because the header only declares the helper's type, and unique_ptr needs the full
// type to delete it.
GMOvChangeCloseToPageEdge::~GMOvChangeCloseToPageEdge() = default;

void GMOvChangeCloseToPageEdge::UpdateText() {
    mGroups->UpdateLabels();
}
