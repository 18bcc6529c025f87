#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QComboBox;

// The page-count check. "An odd number of" and "an even number of" need no number: the field is
// then empty and disabled, and the stored number stays for when a comparison needs it again.
class GMOvCheckNumPages : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckNumPages(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckNumPages() override;

    QComboBox* GetComparison() const { return mComparison; }
    GvvLineEditWithVariable* GetNumberField() const { return mNumberField; }

private slots:
    void CompareOperatorChanged(int);
    void NumOfPagesChanged();

private:
    void ShowNumberFor(int index);

    QComboBox* mComparison;
    GvvLineEditWithVariable* mNumberField;
    int mRememberedPages = 0;
};
