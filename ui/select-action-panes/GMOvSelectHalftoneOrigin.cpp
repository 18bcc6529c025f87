#include "ui/select-action-panes/GMOvSelectHalftoneOrigin.h"

#include "ui/paneframework/widgets/GMOvHalftoneOriginLayout.h"

namespace {

// "Select objects with default HTO value", "... with non-default HTO value", "... with a HTO
// value as follows".
const int32_t kGMOvSelectHalftoneOriginMethods[3] = {5301020, 5301021, 5301022};

} // namespace

GMOvSelectHalftoneOrigin::GMOvSelectHalftoneOrigin(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildHalftoneOriginPane(this, "SelectionMethod", kGMOvSelectHalftoneOriginMethods);
}

GMOvSelectHalftoneOrigin::~GMOvSelectHalftoneOrigin() = default;
