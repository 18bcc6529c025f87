#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QLabel;

// The document-information select: an entry of the document information, where it is read from
// and how it compares with a text. "is empty" needs no text; the regular-expression option only
// applies to the equality operators.
class GMOvSelectByDocInfo : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectByDocInfo(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectByDocInfo() override;

public slots:
    void PopupMenu_OperatorMethodSelectionChanged(int inIndex);

private:
    void UpdateOperatorDependents();

    QLabel* mCompareLabel;
    GvvLineEditWithVariable* mCompareString;
    GvvCheckBoxWithVariable* mExactMatch;
    GvvCheckBoxWithVariable* mRegularExpression;
};
