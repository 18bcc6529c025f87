#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class GovSelectICCProfilePane;

// The default-colour-space fix: the ICC profiles of DefaultGray, DefaultRGB and DefaultCMYK (or
// none), and whether a default is set only where none is.
class GMOvChangeDefaultColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeDefaultColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeDefaultColors() override;

private slots:
    void PopupGraySelectionChanged();
    void PopupRGBSelectionChanged();
    void PopupCMYKSelectionChanged();

private:
    // Writes the chooser's space under its key and commits; an unusable profile is refused.
    void WriteSpaceFrom(int32_t row);

    GovSelectICCProfilePane* mChoosers[3];
};
