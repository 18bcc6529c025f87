/*
 * Binds one composite pane to three settings, each under its own key. The pane's ValueChanged
 * signal leads to a write of all three. The line edits of the X and Y boxes and the popup are also
 * told apart, so that the pane can find the key a variable is meant for.
 */
#include "ui/paneframework/GalvHTOValuePaneHandler.h"

#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>

// The base gets an empty key, so SettingType and RequireType, which look under that key, do not
// serve here; the choice-setting functions take the real keys.
GalvHTOValuePaneHandler::GalvHTOValuePaneHandler(const GBuffer& xKey, const GBuffer& yKey,
                                                 const GBuffer& coordinateSystemKey,
                                                 GMOvHTOValuePane* pane)
    : GalvPaneHandler(GBuffer(), pane), mXKey(xKey), mYKey(yKey),
      mCoordinateSystemKey(coordinateSystemKey), mPane(pane) {}

GalvHTOValuePaneHandler::~GalvHTOValuePaneHandler() = default;

bool GalvHTOValuePaneHandler::HandlesWidget(const QObject* sender) const {
    return sender &&
           (sender == mPane || sender == mPane->GetXBox()->lineEdit() ||
            sender == mPane->GetYBox()->lineEdit() || sender == mPane->GetCoordinateSystemPopup());
}

// The pane itself gives false although HandlesWidget accepts it: it stands for three settings, so
// no single key would fit.
bool GalvHTOValuePaneHandler::GetKeyForWidget(const QObject* sender, GBuffer& key) const {
    key = GBuffer();
    if (!sender)
        return false;
    if (sender == mPane->GetXBox()->lineEdit())
        key = mXKey;
    else if (sender == mPane->GetYBox()->lineEdit())
        key = mYKey;
    else if (sender == mPane->GetCoordinateSystemPopup())
        key = mCoordinateSystemKey;
    else
        return false;
    return true;
}

void GalvHTOValuePaneHandler::Connect(GMOvVisitorPane* pane) {
    QObject::connect(mPane, SIGNAL(ValueChanged()), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
    ConnectVariableLineEdit(mPane->GetXBox()->GetLineEditWithVariable(), pane, mXKey);
    ConnectVariableLineEdit(mPane->GetYBox()->GetLineEditWithVariable(), pane, mYKey);
}

void GalvHTOValuePaneHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    // All three reads finish before the pane is touched, so if one throws, the pane keeps what it
    // showed.
    const double y = ReadChoiceSetting<double>(visitor, mYKey);
    const double x = ReadChoiceSetting<double>(visitor, mXKey);
    const int32_t coordinateSystem = ReadChoiceSetting<int32_t>(visitor, mCoordinateSystemKey);
    mPane->SetValues(x, y);
    mPane->SetCoordinateSystem(coordinateSystem);
}

void GalvHTOValuePaneHandler::WriteToVisitor(GOVisitorBase* visitor) {
    double x = 0;
    double y = 0;
    mPane->GetValues(x, y);
    int32_t coordinateSystem = 0;
    // A stored system that no entry stands for goes back as it was.
    if (!mPane->GetCoordinateSystem(coordinateSystem))
        coordinateSystem = ReadChoiceSetting<int32_t>(visitor, mCoordinateSystemKey);
    // The visitor is reloaded only after this method returns, so it loads the three values
    // together.
    WriteChoiceSetting(visitor, mXKey, x);
    WriteChoiceSetting(visitor, mYKey, y);
    WriteChoiceSetting(visitor, mCoordinateSystemKey, coordinateSystem);
}
