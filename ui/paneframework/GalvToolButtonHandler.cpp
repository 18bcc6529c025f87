/*
 * Carries a bool between a button's checked state and the visitor setting under the handler's key,
 * with each toggle asking the pane for an update once Connect has run.
 */
#include "ui/paneframework/GalvToolButtonHandler.h"

#include "core/memory/GConcreteValueImp.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QAbstractButton>

GalvToolButtonHandler::GalvToolButtonHandler(const GBuffer& key, QAbstractButton* button)
    : GalvPaneHandler(key, button), mButton(button) {}

GalvToolButtonHandler::~GalvToolButtonHandler() = default;

void GalvToolButtonHandler::Connect(GMOvVisitorPane* pane) {
    QObject::connect(mButton, SIGNAL(toggled(bool)), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvToolButtonHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    // Has to come first: the next line dereferences the result of GetValueAs without a test of its
    // own.
    RequireType(visitor, GConcreteValueImp<bool>::kType);
    // After Connect, a read that changes the checked state emits toggled and so reaches
    // VisitorNeedsUpdate too.
    mButton->setChecked(*GetValueAs<bool>(visitor->GetSetting(GetKey()).Get()));
}

void GalvToolButtonHandler::WriteToVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    visitor->SetSetting(
        GetKey(), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mButton->isChecked())));
}
