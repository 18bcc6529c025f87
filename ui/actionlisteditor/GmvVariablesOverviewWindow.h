#pragma once

#include "actiontool/GmtVariableEngine.h"
#include "ui/GQUIWindow.h"

class GmvVariablesOverviewPane;
class GvVariableEngine;
class QCheckBox;
class QDialogButtonBox;
class QLabel;

// The question asked before a run whose variables lack values: the overview of the variables
// with their values and errors, where the user types the missing values. OK is offered only
// once nothing is missing.
class GmvVariablesOverviewWindow : public GQUIWindow {
public:
    // The action tool's variable callbacks: ask with this window.
    class tCallbacks : public GmtVariableEngine::tCallbacks {
    public:
        // True exactly when the user accepted; values typed before a cancel stay in the engine.
        bool ProvideValues(const GTable<GString>& names, GvVariableEngine& engine) override;
    };

    GmvVariablesOverviewWindow(const GTable<GString>& usedNames, GvVariableEngine& engine,
                               QWidget* parent = nullptr);
    ~GmvVariablesOverviewWindow() override;

    GmvVariablesOverviewPane* GetPane() const { return mPane; }
    QCheckBox* GetShowAllBox() const { return mShowAll; }
    QDialogButtonBox* GetButtons() const { return mButtons; }
    QLabel* GetErrorText() const { return mErrorText; }

private:
    void OnHasMissingValuesChanged(bool missing);
    void OnShowAllVariablesChanged(int state);

    GmvVariablesOverviewPane* mPane = nullptr;
    QCheckBox* mShowAll = nullptr;
    QLabel* mErrorIcon = nullptr;
    QLabel* mErrorText = nullptr;
    QDialogButtonBox* mButtons = nullptr;
};
