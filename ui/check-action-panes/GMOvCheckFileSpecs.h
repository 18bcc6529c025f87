#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The file-specification check: file or URL specifications, embedded, non-embedded or either.
class GMOvCheckFileSpecs : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckFileSpecs(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckFileSpecs() override;
};
