#include "ui/select-action-panes/GMOvSelectLayersByName.h"

#include "ui/select-action-panes/GMOvLayerNameTestLayout.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectLayersWhereNameText = 494217;

} // namespace

GMOvSelectLayersByName::GMOvSelectLayersByName(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mComparison(layernametestlayout::Build(this, visitor, kSelectLayersWhereNameText)) {
    // Connected only now, so that showing the stored comparison writes nothing.
    connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_EqualsSelectionChanged(int)));
}

GMOvSelectLayersByName::~GMOvSelectLayersByName() = default;

void GMOvSelectLayersByName::PopupMenu_EqualsSelectionChanged(int inIndex) {
    layernametestlayout::WriteComparison(this, inIndex);
}
