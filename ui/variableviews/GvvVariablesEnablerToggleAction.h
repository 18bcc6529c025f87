#pragma once

#include "ui/variableviews/GvvVariablesEnablerClient.h"

#include <QAction>

// The pane menu's "Enable Variable Names" / "Disable Variable Names" entry; its text follows the
// enabler's state.
class GvvVariablesEnablerToggleAction : public QAction, public GvvVariablesEnablerClient {
    Q_OBJECT

public:
    GvvVariablesEnablerToggleAction(GvvVariablesEnabler* enabler, QObject* parent);
    ~GvvVariablesEnablerToggleAction() override;

    void SetVariablesEnabled(bool enabled) override;

    static constexpr int kMsgEnableVariableNames = 4400140;
    static constexpr int kMsgDisableVariableNames = 4400141;

public slots:
    void ToggleVariablesEnabled();
};
