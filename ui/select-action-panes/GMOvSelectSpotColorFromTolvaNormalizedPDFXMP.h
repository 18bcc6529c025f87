#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// The ink filter of normalized documents: inks matching their colour book, printing method and
// ink attribute, each filter switched on by its box.
class GMOvSelectSpotColorFromTolvaNormalizedPDFXMP : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectSpotColorFromTolvaNormalizedPDFXMP(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectSpotColorFromTolvaNormalizedPDFXMP() override;
};
