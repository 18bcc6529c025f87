/*
 * Builds a pane from the shared mark colour rows, which add their own handlers to it, and updates
 * their enabling again whenever the extra colour box changes.
 */
#include "ui/select-action-panes/GMOvSelectRegistrationMarks.h"

#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectRegistrationMarksColorsText = 473426;

} // namespace

GMOvSelectRegistrationMarks::GMOvSelectRegistrationMarks(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    mColors =
        std::make_unique<GMOvMarkColorRows>(this, column, kSelectRegistrationMarksColorsText, 0);
    column->addStretch(1);

    mColors->AddHandlers(this);
    mColors->UpdateEnabling(false);
    // This string-based connection is resolved at run time, so ChangeEnabling must stay a declared
    // slot.
    connect(mColors->ExtraColorBox(), SIGNAL(stateChanged(int)), this, SLOT(ChangeEnabling()));
}

GMOvSelectRegistrationMarks::~GMOvSelectRegistrationMarks() = default;

void GMOvSelectRegistrationMarks::ChangeEnabling() {
    mColors->UpdateEnabling(true);
}
