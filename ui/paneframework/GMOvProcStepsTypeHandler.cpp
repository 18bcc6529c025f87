/*
 * Keeps a type chooser in step with two settings of a visitor: reading takes both group and type,
 * writing stores the type alone. A TypeChanged from the widget runs the pane's VisitorNeedsUpdate
 * slot.
 */
#include "ui/paneframework/GMOvProcStepsTypeHandler.h"

#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/paneframework/widgets/GMOvProcStepsType.h"

// The base gets the type key, so GetKey() names the type setting here; the group key is held
// separately.
GMOvProcStepsTypeHandler::GMOvProcStepsTypeHandler(const GBuffer& groupKey, const GBuffer& typeKey,
                                                   GMOvProcStepsType* type)
    : GalvPaneHandler(typeKey, type), mType(type), mGroupKey(groupKey) {}

GMOvProcStepsTypeHandler::~GMOvProcStepsTypeHandler() = default;

void GMOvProcStepsTypeHandler::Connect(GMOvVisitorPane* pane) {
    ConnectVariableWidget(pane, GetKey(), mType, mType, mType);
    QObject::connect(mType, SIGNAL(TypeChanged()), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GMOvProcStepsTypeHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    // Both settings are checked before the chooser changes.
    const GBuffer group = ReadChoiceSetting<GBuffer>(visitor, mGroupKey);
    const GBuffer type = ReadChoiceSetting<GBuffer>(visitor, GetKey());
    // Group goes in before type, so SetType acts on a chooser already switched to that group.
    mType->SetGroup(group, false);
    mType->SetType(type);
}

void GMOvProcStepsTypeHandler::WriteToVisitor(GOVisitorBase* visitor) {
    GBuffer type;
    mType->GetType(type);
    WriteChoiceSetting(visitor, GetKey(), type);
}
