#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selection of the texts that hold a key phrase, compared exactly or case-folded. The phrase is
// kept as typed, whatever it holds.
class GMOvSelectFindText : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectFindText(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFindText() override;
};
