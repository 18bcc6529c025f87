#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"
#include "variables/GvVariableTypes.h"

#include <QList>
#include <QMetaObject>
#include <QWidget>

class GvVariable;
class GvVariableSetEditorTool;
class GvvRuleBasedModelItem;
class GvvRuleBasedValue;
class GvvVariableCheckSelector;
class GvvVariableNameSelector;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;

// The widgets of one rule line: connector labels, variable and check choosers, the value editor
// and three buttons for a check line; a label, the value editor and three buttons for a value
// line; a heading with the choice between a failure and a value for the otherwise line. The
// buttons change meaning while Shift is held.
class GvvRuleBasedViewItem : public QWidget, public GObserverT<GString, GvVariableTypes::Result> {
    Q_OBJECT
public:
    GvvRuleBasedViewItem(const GSmartPtr<GvVariableSetEditorTool>& tool,
                         const GSmartPtr<GvVariable>& variable, GvvRuleBasedModelItem* item,
                         QWidget* parent);
    ~GvvRuleBasedViewItem() override;

    // Shows another line of the model in this widget.
    void Bind(GvvRuleBasedModelItem* item);
    // The line left the model: the widget lets go of it and is deleted soon.
    void Retire();
    GvvRuleBasedModelItem* GetItem() const { return mItem; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    void Update(GSubjectT<GString, GvVariableTypes::Result>* subject, int32_t code,
                const GString& name, const GvVariableTypes::Result& result) override;
    using GObserverT<GString, GvVariableTypes::Result>::Changed;

    void SetTypeTexts(const GString& name);

    static int ButtonWidth();
    static int ConnectorWidth();

public slots:
    void Button1Clicked();
    void Button2Clicked();
    void Button3Clicked();

private:
    void Rebuild(int32_t kind);
    void BuildCheckLine();
    void BuildValueLine();
    void BuildOtherwiseLine();
    QPushButton* NewButton(int number);
    QLabel* NewConnectorLabel();
    void UpdateButtons(bool shift);
    bool IsShiftHeld() const;

    GSmartPtr<GvVariableSetEditorTool> mTool;
    GSmartPtr<GvVariable> mVariable;
    GvvRuleBasedModelItem* mItem = nullptr;
    int32_t mKind = -1;
    QHBoxLayout* mConnectorLayout = nullptr;
    QList<QLabel*> mLabels;
    GvvVariableNameSelector* mNameSelector = nullptr;
    GvvVariableCheckSelector* mCheckSelector = nullptr;
    GvvRuleBasedValue* mValue = nullptr;
    QLabel* mValueLabel = nullptr;
    QRadioButton* mFailChoice = nullptr;
    QRadioButton* mValueChoice = nullptr;
    QPushButton* mButtons[3] = {nullptr, nullptr, nullptr};
    QList<QMetaObject::Connection> mItemConnections;
};
