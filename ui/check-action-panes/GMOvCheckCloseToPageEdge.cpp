/*
 * Builds the page-edge check's pane by handing its controls to a GMOvCloseToPageEdgeGroups, then
 * keeps the wording in step with them: a change of either mirror box or of the reference box ends
 * in UpdateText, which has the group update its labels.
 */
#include "ui/check-action-panes/GMOvCheckCloseToPageEdge.h"

#include "ui/add-action-panes/GMOvCloseToPageEdgeGroups.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckCloseToPageEdgeHeading = 494360;
constexpr int32_t kCheckCloseToPageEdgeSubpaths = 494367;

} // namespace

GMOvCheckCloseToPageEdge::GMOvCheckCloseToPageEdge(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mGroups = std::make_unique<GMOvCloseToPageEdgeGroups>(
        this,
        GMOvCloseToPageEdgeGroups::Texts{kCheckCloseToPageEdgeHeading,
                                         kCheckCloseToPageEdgeSubpaths},
        false);
    // Sets the labels once before a signal can arrive. mGroups has to exist by now, as UpdateText
    // goes straight through it.
    UpdateText();
    connect(mGroups->GetCloseToTrimMirror(), SIGNAL(stateChanged(int)), this, SLOT(UpdateText()));
    connect(mGroups->GetExtendBeyondTrimMirror(), SIGNAL(stateChanged(int)), this,
            SLOT(UpdateText()));
    connect(mGroups->GetReferenceBox(), SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateText()));
}

GMOvCheckCloseToPageEdge::~GMOvCheckCloseToPageEdge() = default;

void GMOvCheckCloseToPageEdge::UpdateText() {
    mGroups->UpdateLabels();
}
