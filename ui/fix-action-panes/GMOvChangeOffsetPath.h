#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;
class QLabel;

// The offset distance of paths, the join of the offset outline as three picture buttons, the
// miter limit (only for the miter join) and whether a copy is made.
class GMOvChangeOffsetPath : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeOffsetPath(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeOffsetPath() override;

private slots:
    void JoinTypeMiterToggled(bool inChecked);

private:
    QLabel* mMiterLimitLabel;
    GvvLineEditWithVariable* mMiterLimit;
};
