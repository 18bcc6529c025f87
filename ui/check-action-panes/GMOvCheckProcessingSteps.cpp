/*
 * Combines a group chooser, a check box and a type chooser, and binds them to the settings
 * "Group", "SelectType" and "Type". The choosers are connected to each other first, then the check
 * box is connected to the type chooser, and the handlers follow. The layout is built last, since
 * the order on screen does not depend on the order of the handlers.
 */
#include "ui/check-action-panes/GMOvCheckProcessingSteps.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvProcStepsGroupHandler.h"
#include "ui/paneframework/GMOvProcStepsTypeHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/paneframework/widgets/GMOvProcStepsType.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kStepsMustBePresentText = 5204300;
constexpr int32_t kCheckStepsGroupText = 5203800;
constexpr int32_t kAlsoCheckTypeText = 5204301;

} // namespace

GMOvCheckProcessingSteps::GMOvCheckProcessingSteps(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mGroup = new GMOvProcStepsGroup(this);
    mType = new GMOvProcStepsType(this);
    // Wired before the handlers read, so that the stored group brings the type chooser with it.
    ConnectProcStepsChoosers(mGroup, mType);
    // The connector below ties the type chooser to this box, while the group chooser stays
    // independent of it.
    auto* selectType = new GvvCheckBoxWithVariable(GetLocalizedQString(kAlsoCheckTypeText), this);
    (new GalvCheckPaneConnector(this, selectType))->AddPane(mType);
    AddHandler(new GMOvProcStepsGroupHandler(GBuffer("Group"), mGroup));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SelectType"), selectType));
    // Takes the group key as well as its own, because a type is chosen within a group. It is added
    // after the group handler.
    AddHandler(new GMOvProcStepsTypeHandler(GBuffer("Group"), GBuffer("Type"), mType));

    auto* groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(new QLabel(GetLocalizedQString(kCheckStepsGroupText), this));
    // The stretch factor lets the group chooser take the free width of its row.
    groupRow->addWidget(mGroup, 1);
    auto* typeRow = new QHBoxLayout;
    typeRow->setContentsMargins(0, 0, 0, 0);
    // Indents the type chooser so that it reads as belonging to the check box above it.
    typeRow->addSpacing(16);
    typeRow->addWidget(mType);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kStepsMustBePresentText), this));
    column->addLayout(groupRow);
    column->addWidget(selectType);
    column->addLayout(typeRow);
    column->addStretch(1);
}

GMOvCheckProcessingSteps::~GMOvCheckProcessingSteps() = default;
