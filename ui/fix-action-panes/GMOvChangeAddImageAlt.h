#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QLabel;

// The fix that adds resampled alternates to images: the method, the target resolution, the
// resolution above which images are resampled, kept above the target, and a conversion to RGB.
class GMOvChangeAddImageAlt : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeAddImageAlt(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeAddImageAlt() override;

private slots:
    void Checkbox_ResampleAboveClicked(int inState);
    void DataEntry_ResampleAboveTextChanged();
    void DataEntry_ResamplePpiTextChanged(const QString& inText);

private:
    void StoreThreshold(int32_t threshold);

    QComboBox* mMethod;
    GvvLineEditWithVariable* mResolution;
    QLabel* mResolutionUnit;
    GvvCheckBoxWithVariable* mResampleAbove;
    GvvLineEditWithVariable* mThreshold;
    QLabel* mThresholdUnit;
    GvvCheckBoxWithVariable* mConvertToRGB;
};
