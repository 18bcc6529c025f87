#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvMarkColorRows.h"

#include <memory>

// Checks for trim and bleed marks drawn in the chosen colours, within a position deviation.
class GMOvCheckCropMarks : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckCropMarks(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckCropMarks() override;

private slots:
    // The colour pane follows "A specific color:"; 2 is the checked state.
    void UseExtraColorClicked(int inState);

private:
    std::unique_ptr<GMOvMarkColorRows> mColors;
};
