/*
 * Leaves the widgets and the writing of the comparison to layernametestlayout, keeping just the
 * combo box and passing each changed index on.
 */
#include "ui/select-action-panes/GMOvSelectContentsByLayerName.h"

#include "ui/select-action-panes/GMOvLayerNameTestLayout.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectObjectsInLayersWhereNameText = 494216;

} // namespace

// Build takes this pane as an argument, so it runs after the base class is constructed; the combo
// box it returns is what the slot is connected to.
GMOvSelectContentsByLayerName::GMOvSelectContentsByLayerName(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mComparison(layernametestlayout::Build(this, visitor, kSelectObjectsInLayersWhereNameText)) {
    // Connected only now, so that showing the stored comparison writes nothing.
    connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_EqualsSelectionChanged(int)));
}

GMOvSelectContentsByLayerName::~GMOvSelectContentsByLayerName() = default;

void GMOvSelectContentsByLayerName::PopupMenu_EqualsSelectionChanged(int inIndex) {
    layernametestlayout::WriteComparison(this, inIndex);
}
