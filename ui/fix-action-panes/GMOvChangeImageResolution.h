#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;

// The resampling fix: the method, the target resolution and the resolution above which images are
// resampled, kept above the target.
class GMOvChangeImageResolution : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeImageResolution(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeImageResolution() override;

private slots:
    void DataEntry_SamplingTextChanged(const QString& inText);
    void CheckBox_ResampleAboveClicked(int inState);
    void DataEntry_ResampleAboveTextChanged();

private:
    void StoreThreshold(int32_t threshold);

    QComboBox* mMethod;
    GvvLineEditWithVariable* mResolution;
    GvvCheckBoxWithVariable* mResampleAbove;
    GvvLineEditWithVariable* mThreshold;
};
