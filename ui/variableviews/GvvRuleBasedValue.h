#pragma once

#include "core/containers/GObserverT.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/variableviews/GvvVariableCheck.h"
#include "variables/GvValue.h"
#include "variables/GvVariableTypes.h"

#include <QMetaObject>
#include <QSize>
#include <QWidget>

class GvVariableSet;
class GvvRuleBasedRange;
class GvvVariableResultPane;
class QStackedLayout;

// The value editor of a rule line. Its form follows the result type of a variable and, on check
// lines, the check: the variable result pane, or the two bounds of "is in between". It retypes
// itself when the set reports changes of its variable.
class GvvRuleBasedValue : public QWidget,
                          public GObserverT<GString>,
                          public GObserverT<GString, bool>,
                          public GObserverT<GString, GString>,
                          public GObserverT<GString, GName>,
                          public GObserverT<GString, GvVariableTypes::Result> {
    Q_OBJECT
public:
    // With followRenames the editor keeps following its variable under a new name.
    GvvRuleBasedValue(GvVariableSet* set, bool followRenames, QWidget* parent);
    ~GvvRuleBasedValue() override;

    QSize sizeHint() const override { return mPreferredSize; }
    // A negative component keeps the current one.
    void SetPreferredSize(int width, int height);
    GvValue GetCurrentValue() const;
    bool IsRangeShown() const;
    GvvVariableResultPane* GetResultPane() const { return mResultPane; }
    GvvRuleBasedRange* GetRange() const { return mRange; }
    const GString& GetVariableName() const { return mName; }

    void Update(GSubjectT<GString>* subject, int32_t code, const GString& name) override;
    void Update(GSubjectT<GString, bool>* subject, int32_t code, const GString& name,
                const bool& flag) override;
    void Update(GSubjectT<GString, GString>* subject, int32_t code, const GString& first,
                const GString& second) override;
    void Update(GSubjectT<GString, GName>* subject, int32_t code, const GString& name,
                const GName& sourceType) override;
    void Update(GSubjectT<GString, GvVariableTypes::Result>* subject, int32_t code,
                const GString& name, const GvVariableTypes::Result& result) override;
    using GObserverT<GString>::Changed;
    using GObserverT<GString, bool>::Changed;
    using GObserverT<GString, GString>::Changed;
    using GObserverT<GString, GName>::Changed;
    using GObserverT<GString, GvVariableTypes::Result>::Changed;

signals:
    void ValueChanged(const GvValue& inValue);

public slots:
    void SetValue(const GvValue& inValue);
    void SetTypeFromVariable(const QString& inVariableName);
    void SetTypeFromCheck(const GvvVariableCheck::ID inCheck);

private:
    void Retype();
    void PassValueOn();
    void ConnectShownPage();

    GvVariableSet* mSet;
    GString mName;
    GvvVariableCheck::ID mCheck = 0;
    QStackedLayout* mStack;
    GvvVariableResultPane* mResultPane;
    GvvRuleBasedRange* mRange;
    QMetaObject::Connection mPageConnection;
    bool mBusy = false;
    QSize mPreferredSize;
    bool mFollowRenames;
};
