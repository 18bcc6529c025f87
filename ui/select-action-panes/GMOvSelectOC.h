#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;

// Selection of content by its optional-content state: one of six states, each a power of two.
class GMOvSelectOC : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectOC(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectOC() override;

    QComboBox* GetSelectType() const { return mSelectType; }

private:
    QComboBox* mSelectType;
};
