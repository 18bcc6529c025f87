/*
 * A menu action that is itself a client of the enabler it flips: triggering it calls SetEnabled,
 * which reports back through SetVariablesEnabled and so renews the text.
 */
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/variableviews/GvvVariablesEnabler.h"

GvvVariablesEnablerToggleAction::GvvVariablesEnablerToggleAction(GvvVariablesEnabler* enabler,
                                                                 QObject* parent)
    : QAction(parent) {
    setIcon(GetArtworkIcon(QStringLiteral("SetVariableButton.png")));
    setIconVisibleInMenu(false);
    setCheckable(false);
    connect(this, &QAction::triggered, this,
            &GvvVariablesEnablerToggleAction::ToggleVariablesEnabled);
    // Attaching reports the current state at once, which gives the action its first text.
    SetEnabler(enabler);
}

GvvVariablesEnablerToggleAction::~GvvVariablesEnablerToggleAction() = default;

void GvvVariablesEnablerToggleAction::SetVariablesEnabled(bool enabled) {
    setText(GetLocalizedQString(enabled ? kMsgDisableVariableNames : kMsgEnableVariableNames));
}

void GvvVariablesEnablerToggleAction::ToggleVariablesEnabled() {
    // The enabler is null once it has been destroyed before the action; triggering then does
    // nothing.
    if (GvvVariablesEnabler* enabler = GetEnabler())
        enabler->SetEnabled(!enabler->IsEnabled());
}
