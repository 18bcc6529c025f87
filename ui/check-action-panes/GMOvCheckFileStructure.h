#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The file-structure check: the standard whose structure rules the file must follow.
class GMOvCheckFileStructure : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFileStructure(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFileStructure() override;
};
