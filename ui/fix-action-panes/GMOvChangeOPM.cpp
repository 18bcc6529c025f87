/*
 * Offers two radio buttons in a column and binds their group to the setting "State" through a
 * single handler. The ids given to the group and the entries of the value map have to stay in
 * step.
 */
#include "ui/fix-action-panes/GMOvChangeOPM.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeOPMStandard = 492952;
constexpr int32_t kChangeOPMIllustrator = 492953;

} // namespace

GMOvChangeOPM::GMOvChangeOPM(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* standard = new QRadioButton(GetLocalizedQString(kChangeOPMStandard), this);
    auto* illustrator = new QRadioButton(GetLocalizedQString(kChangeOPMIllustrator), this);
    // Swapping the ids 0 and 1 would swap the modes the two buttons stand for, while the pane
    // looked the same.
    auto* modes = new QButtonGroup(this);
    modes->addButton(standard, 0);
    modes->addButton(illustrator, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(standard);
    column->addWidget(illustrator);
    column->addStretch(1);
    // Button i stands for overprint mode i.
    GDict<int32_t, int32_t> states;
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("State"), modes,
                                                        MakeIndexValueMap(states, 2, 0)));
}

GMOvChangeOPM::~GMOvChangeOPM() = default;
