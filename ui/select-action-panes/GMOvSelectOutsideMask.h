#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// Selects objects outside their clip mask, with the invisible objects of forms if asked.
class GMOvSelectOutsideMask : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectOutsideMask(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectOutsideMask() override;
};
