#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The font substitution by name: its table from old to new font name, shown only, with the
// advice to use a select followed by the font change instead.
class GMOvChangeFontSubstitute : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFontSubstitute(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFontSubstitute() override;
};
