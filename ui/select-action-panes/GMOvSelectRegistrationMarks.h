#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvMarkColorRows.h"

#include <memory>

// Selects registration marks drawn in the chosen colours.
class GMOvSelectRegistrationMarks : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectRegistrationMarks(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectRegistrationMarks() override;

private slots:
    // The colour pane follows "A specific color:".
    void ChangeEnabling();

private:
    std::unique_ptr<GMOvMarkColorRows> mColors;
};
