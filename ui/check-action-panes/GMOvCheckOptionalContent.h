#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <vector>

class GvvCheckBoxWithVariable;

// The optional-content structure check: seven rules, each a check box, all kept in the one bit
// mask "ChecksToPerform" that the pane writes itself.
class GMOvCheckOptionalContent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckOptionalContent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckOptionalContent() override;

    // The boxes in layout order.
    const std::vector<GvvCheckBoxWithVariable*>& GetRuleBoxes() const { return mRuleBoxes; }

private slots:
    void WriteVisitor();

private:
    std::vector<GvvCheckBoxWithVariable*> mRuleBoxes;
};
