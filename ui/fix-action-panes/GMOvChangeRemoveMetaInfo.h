#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The meta-information removal: which kinds of document meta information are removed.
class GMOvChangeRemoveMetaInfo : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRemoveMetaInfo(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRemoveMetaInfo() override;
};
