#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;
class QLabel;

// The rendering-intent check: which objects must or must not use which intent. The pane stores
// the intent by its name itself.
class GMOvCheckRenderingIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckRenderingIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckRenderingIntent() override;

private slots:
    void PopupMenu_ConditionSelectionChanged(int);
    void PopupMenu_RenderingTypeSelectionChanged(int inIndex);

private:
    void UpdateIntentEnabling();

    QComboBox* mObjects;
    QComboBox* mCondition;
    QComboBox* mIntent;
    QLabel* mIntentLabel;
};
