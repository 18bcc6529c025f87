#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvMarkColorRows.h"

#include <memory>

// Selects trim and bleed marks drawn in the chosen colours, within a position deviation.
class GMOvSelectCropMarks : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectCropMarks(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectCropMarks() override;

private slots:
    // The colour pane follows "A specific color:"; 2 is the checked state.
    void UseExtraColorClicked(int inState);

private:
    std::unique_ptr<GMOvMarkColorRows> mColors;
};
