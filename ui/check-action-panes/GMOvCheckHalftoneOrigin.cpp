#include "ui/check-action-panes/GMOvCheckHalftoneOrigin.h"

#include "ui/paneframework/widgets/GMOvHalftoneOriginLayout.h"

namespace {

// "Log objects with default HTO value", "... with non-default HTO value", "... with a HTO
// value as follows".
const int32_t kGMOvCheckHalftoneOriginMethods[3] = {5301040, 5301041, 5301042};

} // namespace

GMOvCheckHalftoneOrigin::GMOvCheckHalftoneOrigin(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildHalftoneOriginPane(this, "LogMethod", kGMOvCheckHalftoneOriginMethods);
}

GMOvCheckHalftoneOrigin::~GMOvCheckHalftoneOrigin() = default;
