#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class GovSelectICCProfilePane;

// The PDF/X device-colours fix: the ICC profiles given as default spaces to the device gray, RGB
// and CMYK colours that do not fit the output intent, and the standard whose output intent counts.
class GMOvChangePDFX3DeviceColors : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangePDFX3DeviceColors(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangePDFX3DeviceColors() override;

private slots:
    void PopupGraySelectionChanged();
    void PopupRGBSelectionChanged();
    void PopupCMYKSelectionChanged();

private:
    void WriteSpaceFrom(int32_t row);

    GovSelectICCProfilePane* mChoosers[3];
};
