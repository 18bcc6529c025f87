#pragma once

#include <QWidget>

class GQUICMYKColoredSliderGrid;
class QLineEdit;

// Cyan, magenta, yellow and black (0-1) to red, green and blue (0-1) as the screen should show
// them: through the colour settings' CMYK source and RGB target profiles while colour management
// is on, through the device formula otherwise or when the ICC conversion fails.
void ConvertCMYKForDisplay(const double* cmyk, double* rgb);

// The CMYK slider grid with the colour engine's display conversion.
class GovCmykSlidersView : public QWidget {
    Q_OBJECT

public:
    explicit GovCmykSlidersView(QWidget* parent);
    ~GovCmykSlidersView() override;

    void SetCMYK(double cyan, double magenta, double yellow, double black);
    void GetCMYK(double& cyan, double& magenta, double& yellow, double& black) const;
    void SetSlidersDisabled(bool cyan, bool magenta, bool yellow, bool black);
    void SetLineEdits(QLineEdit* cyan, QLineEdit* magenta, QLineEdit* yellow, QLineEdit* black);

signals:
    void ValueChanged();

private slots:
    void ColorChanged();

private:
    GQUICMYKColoredSliderGrid* mGrid = nullptr;
};
