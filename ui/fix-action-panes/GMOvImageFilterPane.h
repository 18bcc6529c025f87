#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>
#include <vector>

class GvvLineEditWithVariable;
class QSlider;

// What the image-filter panes share: one row per value, a label, "-", a slider, "+" and a field
// kept in step by a slider synchronizer; a slider is disabled while its field stands for a
// variable with variables on.
// It declares no signals or slots, so the panes' meta-objects follow on the visitor pane's.
class GMOvImageFilterPane : public GMOvVisitorPane {
public:
    struct Row {
        int32_t textId;
        const char* key;
        double minimum;
        double maximum;
        int32_t decimals;
        double exponent;
        // Whether the field gets a number validator of its own before the synchronizer.
        bool ownValidator;
    };

    ~GMOvImageFilterPane() override;

protected:
    GMOvImageFilterPane(GOVisitorBase* visitor, QWidget* parent);
    // Builds the rows, binds their fields and connects the slider enabling.
    void BuildRows(const std::vector<Row>& rows);

private:
    void UpdateSliderEnabling();

    std::vector<QSlider*> mSliders;
    std::vector<GvvLineEditWithVariable*> mFields;
};

// Brightness and contrast.
class GMOvChangeImageBrightnessContrast : public GMOvImageFilterPane {
    Q_OBJECT

public:
    GMOvChangeImageBrightnessContrast(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeImageBrightnessContrast() override;
};

// The radius of a Gaussian blur.
class GMOvChangeImageGaussianBlur : public GMOvImageFilterPane {
    Q_OBJECT

public:
    GMOvChangeImageGaussianBlur(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeImageGaussianBlur() override;
};

// Amount, radius and threshold of an unsharp mask.
class GMOvChangeImageUnsharpMask : public GMOvImageFilterPane {
    Q_OBJECT

public:
    GMOvChangeImageUnsharpMask(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeImageUnsharpMask() override;
};
