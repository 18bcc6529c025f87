/*
 * Moves a string setting between a visitor and a combo box that also takes typed text. Connect
 * hooks up the variable support and lets both an index change and a text edit ask the pane for an
 * update. Reading searches mValues for the stored value to find an entry index; writing goes the
 * other way, from the current index to the stored value.
 */
#include "ui/paneframework/GalvPopupWithCustomHandler.h"

#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvVariableHookup.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"

GalvPopupWithCustomHandler::GalvPopupWithCustomHandler(const GBuffer& key,
                                                       GMOvMutatorComboBoxWithCustomValue* widget,
                                                       const GDict<int32_t, GBuffer>& values)
    : GalvPaneHandler(key, widget), mWidget(widget), mValues(values) {}

GalvPopupWithCustomHandler::~GalvPopupWithCustomHandler() = default;

void GalvPopupWithCustomHandler::Connect(GMOvVisitorPane* pane) {
    ConnectVariableWidget(pane, GetKey(), mWidget, mWidget, mWidget);
    QObject::connect(mWidget, SIGNAL(currentIndexChanged(int)), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
    QObject::connect(mWidget, SIGNAL(textChanged(const QString&)), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvPopupWithCustomHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    const GBuffer stored = ReadChoiceSetting<GBuffer>(visitor, GetKey());
    // The walk ends when Next turns negative. If two entries share a stored value the first one
    // met is selected, and a negative key is passed over because it cannot be a combo box index.
    for (int32_t i = mValues.Next(0); i >= 0; i = mValues.Next(i + 1)) {
        if (mValues.ValueAt(i) == stored && mValues.KeyAt(i) >= 0) {
            mWidget->SetCurrentIndex(mValues.KeyAt(i));
            return;
        }
    }
    mWidget->SetValue(GStringFromQString(QStringFromGBuffer(stored), false));
}

void GalvPopupWithCustomHandler::WriteToVisitor(GOVisitorBase* visitor) {
    GBuffer value;
    // Asked before the dictionary lookup, so that typed text is stored as it stands and not
    // replaced by an entry's value.
    if (mWidget->IsCustom()) {
        GString text;
        mWidget->GetValue(text);
        value = GBufferFromQString(QStringFromGString(text));
    } else if (const GBuffer* listed = mValues.Find(mWidget->GetCurrentIndex())) {
        value = *listed;
    } else {
        // An entry the caller gave no stored value writes nothing, as with the plain popups.
        return;
    }
    WriteChoiceSetting(visitor, GetKey(), value);
}
