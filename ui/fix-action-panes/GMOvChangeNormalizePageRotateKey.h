#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fix that brings the pages' rotate keys into a normal form: flatten them into the content,
// keep one for landscape pages only (the orientation taken from a page box), or remove them.
class GMOvChangeNormalizePageRotateKey : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeNormalizePageRotateKey(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeNormalizePageRotateKey() override;
};
