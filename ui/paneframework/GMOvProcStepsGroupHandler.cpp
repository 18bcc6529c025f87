/*
 * Moves a group string between a visitor's setting and the chooser widget. Connect hooks the
 * widget to the pane, and after that GroupChanged runs the pane's VisitorNeedsUpdate slot.
 */
#include "ui/paneframework/GMOvProcStepsGroupHandler.h"

#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"

GMOvProcStepsGroupHandler::GMOvProcStepsGroupHandler(const GBuffer& key, GMOvProcStepsGroup* group)
    : GalvPaneHandler(key, group), mGroup(group) {}

GMOvProcStepsGroupHandler::~GMOvProcStepsGroupHandler() = default;

void GMOvProcStepsGroupHandler::Connect(GMOvVisitorPane* pane) {
    ConnectVariableWidget(pane, GetKey(), mGroup, mGroup, mGroup);
    // Signal and slot are matched by their text at run time, so renaming either one still compiles
    // but loses the update.
    QObject::connect(mGroup, SIGNAL(GroupChanged()), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GMOvProcStepsGroupHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    mGroup->SetGroup(ReadChoiceSetting<GBuffer>(visitor, GetKey()));
}

void GMOvProcStepsGroupHandler::WriteToVisitor(GOVisitorBase* visitor) {
    GBuffer group;
    mGroup->GetGroup(group);
    WriteChoiceSetting(visitor, GetKey(), group);
}
