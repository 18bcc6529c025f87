#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvMarkColorRows.h"

#include <memory>

// Sets the trim and bleed boxes of a page from the marks found on it, in the chosen colours.
class GMOvChangeSetBoxFromMarks : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeSetBoxFromMarks(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeSetBoxFromMarks() override;

private slots:
    // The colour pane follows "A specific color:"; 2 is the checked state.
    void UseExtraColorClicked(int inState);

private:
    std::unique_ptr<GMOvMarkColorRows> mColors;
};
