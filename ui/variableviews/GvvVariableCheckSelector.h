#pragma once

#include "core/containers/GObserverT.h"
#include "core/text/GString.h"
#include "ui/variableviews/GvvVariableCheck.h"
#include "variables/GvVariableTypes.h"

#include <QComboBox>
#include <QIcon>

class GvVariableSet;

// The combo box of a rule line's check: the checks that suit the result type of the chosen
// variable, in index order. A chosen check that does not suit it stays chosen as a problem entry
// with the reason as tool tip. Refills after changes of the set keep the choice.
class GvvVariableCheckSelector : public QComboBox,
                                 public GObserverT<GString>,
                                 public GObserverT<GString, GString>,
                                 public GObserverT<GString, GvVariableTypes::Result> {
    Q_OBJECT
public:
    GvvVariableCheckSelector(GvVariableSet* set, QWidget* parent);
    ~GvvVariableCheckSelector() override;

    // -1 without a current item.
    GvvVariableCheck::ID GetCurrentCheck() const;
    void showPopup() override;

    void Update(GSubjectT<GString>* subject, int32_t code, const GString& name) override;
    void Update(GSubjectT<GString, GString>* subject, int32_t code, const GString& first,
                const GString& second) override;
    void Update(GSubjectT<GString, GvVariableTypes::Result>* subject, int32_t code,
                const GString& name, const GvVariableTypes::Result& result) override;
    using GObserverT<GString>::Changed;
    using GObserverT<GString, GString>::Changed;
    using GObserverT<GString, GvVariableTypes::Result>::Changed;

signals:
    void CheckChanged(const GvvVariableCheck::ID inValue);

public slots:
    void SetFilter(const QString& inVariableName);
    void SetCheck(const GvvVariableCheck::ID inValue);

private:
    void Refill();
    int32_t FilterResultType() const;
    void UpdateToolTip();
    void CurrentChanged();

    GvVariableSet* mSet;
    GString mFilter;
    QIcon mProblemIcon;
    bool mBusy = false;
    int mExtraPopupWidth = 0;
};
