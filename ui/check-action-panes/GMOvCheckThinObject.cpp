#include "ui/check-action-panes/GMOvCheckThinObject.h"

#include "ui/check-action-panes/GMOvThinObjectFields.h"

namespace {

// "Stroke" (0) and "Filled rectangle" (1) are the items of the object popup.
constexpr GMOvThinObjectTexts kGMOvCheckThinObjectTexts = {5300000, 5300001, 5300002, 5300004, 5300003};

} // namespace

GMOvCheckThinObject::GMOvCheckThinObject(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildThinObjectFields(this, kGMOvCheckThinObjectTexts);
}

GMOvCheckThinObject::~GMOvCheckThinObject() = default;
