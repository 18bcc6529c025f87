#pragma once

#include "core/text/GBuffer.h"
#include "ui/variableviews/GvvVariableChooser.h"
#include "ui/variableviews/GvvVariablesEnablerClient.h"

#include <QString>
#include <QWidget>

class GMOvMutatorComboBoxWithCustomValue;
class GMOvProcStepsGroup;
class QStackedLayout;

// The processing-steps type within a group: one page per group (the predefined types of
// "Structural" and "Positions", free text for the others) and a page of free text for any other
// group. A variable picked on one page is copied into every page, so that the binding survives a
// change of group.
class GMOvProcStepsType : public QWidget,
                          public GvvVariableChooser,
                          public GvvVariablesEnablerClient {
    Q_OBJECT

public:
    explicit GMOvProcStepsType(QWidget* parent);
    ~GMOvProcStepsType() override;

    // A custom group, or a group that is none of the seven names (compared byte for byte), shows
    // the free-text page.
    void SetGroup(const GBuffer& group, bool groupIsCustom);
    // UTF-8, of the current page.
    void GetType(GBuffer& type) const;
    void SetType(const GBuffer& type);

    void SetVariable(const QString& name) override;
    void SetVariablesEnabled(bool on) override;

    int GetCurrentPageIndex() const;
    GMOvMutatorComboBoxWithCustomValue* GetPage(int index) const;

signals:
    void TypeChanged();
    void VariableChanged(const QString& inVariableName);

private:
    GMOvMutatorComboBoxWithCustomValue* CurrentPage() const;
    // The bound name while variables are on and the current page is custom, else empty.
    QString AnnouncedVariable() const;
    void AnnounceVariable();

    QStackedLayout* mPages;
    bool mVariablesEnabled = false;
    QString mVariableName;
};

// What a pane holding both choosers does: every change of the group shows the type page of the
// new group.
void ConnectProcStepsChoosers(GMOvProcStepsGroup* group, GMOvProcStepsType* type);
