#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The fix that removes PDF 2.0 file-specification keys: a text and no setting.
class GMOvChangeRemoveFilespecKeys : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveFilespecKeys(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveFilespecKeys() override;
};
