#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The text found on the pages and what replaces it (nothing deletes it), and whether the search
// compares case exactly. Both texts are kept as typed, whatever they hold.
class GMOvChangeFindAndReplaceText : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeFindAndReplaceText(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeFindAndReplaceText() override;
};
