/*
 * Builds a pane with a group chooser above a type chooser and ties both to the visitor's settings
 * through handlers. The choosers are connected to each other first, then the group handler is
 * added and after it the type handler, which is given the group key as well as its own.
 */
#include "ui/fix-action-panes/GMOvChangeLayerProcessingStep.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvProcStepsGroupHandler.h"
#include "ui/paneframework/GMOvProcStepsTypeHandler.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/paneframework/widgets/GMOvProcStepsType.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int32_t kChangeProcessingStepsText = 5204241;
constexpr int32_t kProcessingStepGroupText = 5203800;
constexpr int32_t kProcessingStepTypeText = 5203802;

} // namespace

GMOvChangeLayerProcessingStep::GMOvChangeLayerProcessingStep(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mGroup = new GMOvProcStepsGroup(this);
    mType = new GMOvProcStepsType(this);
    // Wired before the handlers read, so that the stored group brings the type chooser with it.
    ConnectProcStepsChoosers(mGroup, mType);
    AddHandler(new GMOvProcStepsGroupHandler(GBuffer("Group"), mGroup));
    // Added after the group handler, so that the type chooser already follows the stored group
    // when the stored type is dealt with.
    AddHandler(new GMOvProcStepsTypeHandler(GBuffer("Group"), GBuffer("Type"), mType));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kChangeProcessingStepsText), this), 0, 0, 1, 3);
    grid->addWidget(new QLabel(GetLocalizedQString(kProcessingStepGroupText), this), 1, 0);
    grid->addWidget(mGroup, 1, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kProcessingStepTypeText), this), 2, 0);
    grid->addWidget(mType, 2, 1);
    grid->setColumnStretch(1, 1);
    // Row 3 holds no widget; its stretch takes the spare height and keeps the rows above it
    // together at the top.
    grid->setRowStretch(3, 1);
}

GMOvChangeLayerProcessingStep::~GMOvChangeLayerProcessingStep() = default;
