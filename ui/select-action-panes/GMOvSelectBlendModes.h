#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The blend-mode select: objects that use only the ticked modes, or modes other than those.
class GMOvSelectBlendModes : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectBlendModes(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectBlendModes() override;
};
