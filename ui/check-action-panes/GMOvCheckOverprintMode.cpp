/*
 * Offers fill and stroke as independent check boxes and two modes as radio buttons. Each check box
 * has a handler of its own, while the radio buttons share one that works on their group.
 */
#include "ui/check-action-panes/GMOvCheckOverprintMode.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckOverprintModeLead = 433281;
constexpr int32_t kCheckOverprintModeIs = 433248;
constexpr int32_t kCheckOverprintModeFill = 433299;
constexpr int32_t kCheckOverprintModeStroke = 433300;
constexpr int32_t kCheckOverprintModeStandard = 492952;
constexpr int32_t kCheckOverprintModeIllustrator = 492953;

} // namespace

GMOvCheckOverprintMode::GMOvCheckOverprintMode(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckOverprintModeFill), this);
    auto* stroke =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckOverprintModeStroke), this);
    auto* standard = new QRadioButton(GetLocalizedQString(kCheckOverprintModeStandard), this);
    auto* illustrator = new QRadioButton(GetLocalizedQString(kCheckOverprintModeIllustrator), this);
    // The group makes the buttons exclude each other but places nothing on screen, so they are
    // also added to the column below.
    auto* modes = new QButtonGroup(this);
    // These ids are the keys of the map built at the end. Without explicit ids Qt would number the
    // buttons from -2 downwards, and the map would have no entry for them.
    modes->addButton(standard, 0);
    modes->addButton(illustrator, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(GetLocalizedQString(kCheckOverprintModeLead), this), 0, 0);
    grid->addWidget(fill, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kCheckOverprintModeIs), this), 0, 2);
    // An empty fourth column that takes the spare width through the stretch set below, which keeps
    // the texts and boxes of columns 0 to 2 together.
    grid->addItem(new QSpacerItem(1, 1), 0, 3);
    grid->addWidget(stroke, 1, 1);
    grid->setColumnStretch(3, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addWidget(standard);
    column->addWidget(illustrator);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckFill"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckStroke"), stroke));
    // Button i stands for overprint mode i.
    GDict<int32_t, int32_t> states;
    // Two entries counted from 0: the standard button stores 0 and the Illustrator button 1.
    // Another button would need an id of its own and a larger count here.
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("OPMState"), modes,
                                                        MakeIndexValueMap(states, 2, 0)));
}

GMOvCheckOverprintMode::~GMOvCheckOverprintMode() = default;
