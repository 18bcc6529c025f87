#include "ui/select-action-panes/GMOvSelectThinObject.h"

#include "ui/check-action-panes/GMOvThinObjectFields.h"

namespace {

// "Stroke" (0) and "Filled rectangle" (1) are the items of the object popup.
constexpr GMOvThinObjectTexts kGMOvSelectThinObjectTexts = {473786, 473782, 473783, 494082, 473784};

} // namespace

GMOvSelectThinObject::GMOvSelectThinObject(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    BuildThinObjectFields(this, kGMOvSelectThinObjectTexts);
}

GMOvSelectThinObject::~GMOvSelectThinObject() = default;
