#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QButtonGroup;
class QComboBox;
class QRadioButton;

// Selects pages by the number of selected objects on them: the page object alone or with its
// whole content.
class GMOvSelectPageIfObjSel : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPageIfObjSel(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPageIfObjSel() override;

    QRadioButton* GetPageObjectOnly() const { return mPageObjectOnly; }
    QRadioButton* GetWholePage() const { return mWholePage; }
    QButtonGroup* GetScope() const { return mScope; }
    QComboBox* GetComparison() const { return mComparison; }
    GvvLineEditWithVariable* GetCount() const { return mCount; }

private:
    QRadioButton* mPageObjectOnly;
    QRadioButton* mWholePage;
    QButtonGroup* mScope;
    QComboBox* mComparison;
    GvvLineEditWithVariable* mCount;
};
