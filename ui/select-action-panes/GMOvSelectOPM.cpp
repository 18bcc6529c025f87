#include "ui/select-action-panes/GMOvSelectOPM.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectOPMLead = 433298;
constexpr int32_t kSelectOPMFill = 433299;
constexpr int32_t kSelectOPMStroke = 433300;
constexpr int32_t kSelectOPMIs = 492958;
constexpr int32_t kSelectOPMEqual = 492948;
constexpr int32_t kSelectOPMNotEqual = 492949;
constexpr int32_t kSelectOPMStandard = 492952;
constexpr int32_t kSelectOPMIllustrator = 492953;

} // namespace

GMOvSelectOPM::GMOvSelectOPM(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectOPMFill), this);
    auto* stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectOPMStroke), this);
    auto* comparison = new QComboBox(this);
    comparison->addItem(GetLocalizedQString(kSelectOPMEqual));
    comparison->addItem(GetLocalizedQString(kSelectOPMNotEqual));
    auto* standard = new QRadioButton(GetLocalizedQString(kSelectOPMStandard), this);
    auto* illustrator = new QRadioButton(GetLocalizedQString(kSelectOPMIllustrator), this);
    auto* modes = new QButtonGroup(this);
    modes->addButton(standard, 0);
    modes->addButton(illustrator, 1);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kSelectOPMLead), this), 0, 0);
    grid->addWidget(fill, 0, 1);
    grid->addWidget(stroke, 1, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kSelectOPMIs), this), 0, 2);
    grid->addWidget(comparison, 0, 3);
    auto* row = new QHBoxLayout;
    row->addLayout(grid);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(standard);
    column->addWidget(illustrator);
    column->addStretch(1);

    // Button i stands for overprint mode i.
    GDict<int32_t, int32_t> states;
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("OPMState"), modes,
                                                        MakeIndexValueMap(states, 2, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectFill"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectStroke"), stroke));
    // "equal to" false, "not equal to" true.
    GDict<int32_t, bool> notEqual;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("SelectIfNotEqual"), comparison,
                                          MakeIndexBoolMap(notEqual)));
}

GMOvSelectOPM::~GMOvSelectOPM() = default;
