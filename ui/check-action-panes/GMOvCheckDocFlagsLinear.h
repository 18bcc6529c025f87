#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// The fast-web-view check: whether the document must or must not be optimized for Fast Web View.
class GMOvCheckDocFlagsLinear : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocFlagsLinear(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocFlagsLinear() override;

    QComboBox* GetState() const { return mState; }

private:
    QComboBox* mState;
};
