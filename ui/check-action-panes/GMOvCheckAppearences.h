#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The appearance check: the PDF/A or PDF/X level form and annotation appearances must meet.
class GMOvCheckAppearences : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckAppearences(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckAppearences() override;
};
