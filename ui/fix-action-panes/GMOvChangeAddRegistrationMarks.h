/*
 * Declares a visitor pane that offers a single choice, the mark style, in a labelled combo box.
 */
#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;
class QLabel;

// Adding registration marks, and their style.
class GMOvChangeAddRegistrationMarks : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeAddRegistrationMarks(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAddRegistrationMarks() override;

private:
    // The label and the combo are children of the pane.
    QLabel* mStyleLabel;
    QComboBox* mStyle;
};
