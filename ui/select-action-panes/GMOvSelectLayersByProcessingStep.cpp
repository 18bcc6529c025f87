#include "ui/select-action-panes/GMOvSelectLayersByProcessingStep.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GMOvNameComparison.h"
#include "ui/paneframework/GMOvProcStepsGroupHandler.h"
#include "ui/paneframework/GMOvProcStepsTypeHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/paneframework/widgets/GMOvProcStepsType.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAnyStepsText = 5203804;
constexpr int32_t kSpecificStepsText = 5203805;
constexpr int32_t kSelectStepsGroupText = 5203800;
constexpr int32_t kRestrictToTypeText = 5203801;

} // namespace

GMOvSelectLayersByProcessingStep::GMOvSelectLayersByProcessingStep(GOVisitorBase* visitor,
                                                                   QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* any = new QRadioButton(GetLocalizedQString(kAnyStepsText), this);
    any->setObjectName(QStringLiteral("AnySteps"));
    auto* specific = new QRadioButton(GetLocalizedQString(kSpecificStepsText), this);
    specific->setObjectName(QStringLiteral("SpecificSteps"));
    auto* choice = new QButtonGroup(this);
    choice->addButton(any, 0);
    choice->addButton(specific, 1);
    mSpecific = new QWidget(this);
    mSpecific->setObjectName(QStringLiteral("SpecificStepsContainer"));
    mGroup = new GMOvProcStepsGroup(mSpecific);
    auto* selectType =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRestrictToTypeText), mSpecific);
    mType = new GMOvProcStepsType(mSpecific);
    ConnectProcStepsChoosers(mGroup, mType);

    // The "any" button gets a placeholder of its own outside every layout, so that toggling
    // either button re-evaluates the container.
    auto* placeholder = new QWidget(this);
    placeholder->hide();
    auto* radios = new GalvRadioPaneConnector(this);
    radios->AddPane(any, placeholder);
    radios->AddPane(specific, mSpecific);
    (new GalvCheckPaneConnector(this, selectType))->AddPane(mType);

    GDict<int32_t, bool> selectGroup(5);
    selectGroup.Set(0, false);
    selectGroup.Set(1, true);
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("SelectGroup"), choice, selectGroup));
    AddHandler(new GMOvProcStepsGroupHandler(GBuffer("Group"), mGroup));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectType"), selectType));
    AddHandler(new GMOvProcStepsTypeHandler(GBuffer("Group"), GBuffer("Type"), mType));
    mSpecific->setEnabled(namecomparison::ReadBoolSetting(visitor, GBuffer("SelectGroup")));

    auto* groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(new QLabel(GetLocalizedQString(kSelectStepsGroupText), mSpecific));
    groupRow->addWidget(mGroup, 1);
    auto* typeRow = new QHBoxLayout;
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addSpacing(16);
    typeRow->addWidget(mType, 1);
    auto* inner = new QVBoxLayout(mSpecific);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(groupRow);
    inner->addWidget(selectType);
    inner->addLayout(typeRow);
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    indented->addSpacing(20);
    indented->addWidget(mSpecific, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(any);
    column->addWidget(specific);
    column->addLayout(indented);
    column->addStretch(1);
}

GMOvSelectLayersByProcessingStep::~GMOvSelectLayersByProcessingStep() = default;
