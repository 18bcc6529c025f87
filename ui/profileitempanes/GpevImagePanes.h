#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

#include <QWidget>

class GQUIExpandCollapseWidget;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QLabel;

// The panes of the image checks: resolution, compression kinds and JPEG ratio, bit depth,
// placement, OPI and alternates.

// A resolution number field with an optional "ppi" unit label after it.
class GpevResolutionEditor : public QWidget {
    Q_OBJECT
public:
    explicit GpevResolutionEditor(bool withUnit, QWidget* parent = nullptr);
    ~GpevResolutionEditor() override;

    GvvLineEditWithVariable* GetField() const { return mField; }

private:
    GvvLineEditWithVariable* mField;
};

// Which images, the comparison of their resolution against one value or a range, the images left
// out, and the resampling fix. The fix part shows only for the comparisons resampling can meet.
class GpevImagesResolution : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kSectionKey = 26027,
        kImageKindKey = 26028,
        kComparisonKey = 26029,
        kValueKey = 26030,
        kLowerKey = 26031,
        kUpperKey = 26032,
        kFixKey = 26033,
        kTargetKey = 26034,
        kMethodKey = 26035,
        kSmallImagesKey = 26037,
        kSmallSizeKey = 26038,
        kSingleImageKey = 26039,
        kSoftMaskKey = 26040,
    };

    GpevImagesResolution(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesResolution() override;

    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    QComboBox* GetComparisonPopup() const { return mComparison; }
    GpevResolutionEditor* GetValueEditor() const { return mValueEditor; }
    QWidget* GetRangeBox() const { return mRangeBox; }

public slots:
    void Popup_AboveBelowOrBetweenIndexChanged(int inIndex);

private:
    GQUIExpandCollapseWidget* mSection;
    QComboBox* mComparison;
    GpevResolutionEditor* mValueEditor;
    QWidget* mRangeBox;
};

// The compressions of colour and grayscale images reported, and the recompression fix with its
// method and quality. The lossless quality is offered for JPEG 2000 only.
class GpevImagesColorGrayCmpr : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 26013, kMethodKey = 26014, kQualityKey = 26015 };

    GpevImagesColorGrayCmpr(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesColorGrayCmpr() override;

    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QComboBox* GetMethodPopup() const { return mMethod; }
    QComboBox* GetQualityPopup() const { return mQuality; }

public slots:
    void EnableDisableFixWidgets();
    void UpdateFixEnabling();

private:
    GvvCheckBoxWithVariable* mKinds[6];
    GvvCheckBoxWithVariable* mFixBox;
    QComboBox* mMethod;
    QComboBox* mQuality;
};

// The compressions of 1-bit images reported, and the recompression fix with its method.
class GpevImagesBlackWhiteCmpr : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 26016, kMethodKey = 26017 };

    GpevImagesBlackWhiteCmpr(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesBlackWhiteCmpr() override;

    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QComboBox* GetMethodPopup() const { return mMethod; }

public slots:
    void UpdateFixEnabling();
    void EnableDisableFixWidgets();

private:
    GvvCheckBoxWithVariable* mKinds[6];
    GvvCheckBoxWithVariable* mFixBox;
    QComboBox* mMethod;
};

// The JPEG compression limit, shown as the ratio 100 / stored value; the field writes the
// setting itself.
class GpevImageJPEGCompRatio : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kRatioKey = 26000 };

    GpevImageJPEGCompRatio(GpetProfileItem& item, QWidget* parent);
    ~GpevImageJPEGCompRatio() override;

    GvvLineEditWithVariable* GetRatioField() const { return mField; }

private:
    void WriteRatio(const QString& text);

    GvvLineEditWithVariable* mField;
};

// A check part of one describing label (or label and controls), fix part as the pane builds it.
class GpevImageLabelPane : public GpevProfileItemPane {
    Q_OBJECT
public:
    ~GpevImageLabelPane() override;

protected:
    GpevImageLabelPane(GpetProfileItem& item, QWidget* parent, int32_t labelText, int32_t checkTip);
};

class GpevImages16BitsPerChannel : public GpevImageLabelPane {
    Q_OBJECT
public:
    GpevImages16BitsPerChannel(GpetProfileItem& item, QWidget* parent);
    ~GpevImages16BitsPerChannel() override;
};

class GpevImagesFlipped : public GpevImageLabelPane {
    Q_OBJECT
public:
    GpevImagesFlipped(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesFlipped() override;
};

class GpevImagesSkewed : public GpevImageLabelPane {
    Q_OBJECT
public:
    GpevImagesSkewed(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesSkewed() override;
};

class GpevImagesOPIMissing : public GpevImageLabelPane {
    Q_OBJECT
public:
    GpevImagesOPIMissing(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesOPIMissing() override;
};

// The OPI version the objects with OPI information must have.
class GpevImagesIncompatibleOPI : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kVersionKey = 26019 };

    GpevImagesIncompatibleOPI(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesIncompatibleOPI() override;

    QComboBox* GetVersionPopup() const { return mVersion; }

private:
    QComboBox* mVersion;
};

// OPI in use, with the fix that removes it.
class GpevImagesOPI : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kFixKey = 26018 };

    GpevImagesOPI(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesOPI() override;

    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

private:
    GvvCheckBoxWithVariable* mFixBox;
};

// Alternate images, whether one is the printing default, and the fix that keeps one of them.
class GpevImagesAlternateImages : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kPrintingDefaultOnlyKey = 26020, kFixKey = 26021, kKeepKey = 26022 };

    GpevImagesAlternateImages(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesAlternateImages() override;

    GvvCheckBoxWithVariable* GetDefaultBox() const { return mDefaultBox; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }
    QComboBox* GetKeepPopup() const { return mKeep; }

private:
    GvvCheckBoxWithVariable* mDefaultBox;
    GvvCheckBoxWithVariable* mFixBox;
    QComboBox* mKeep;
};

// Images rotated off a multiple of 90 degrees, optionally only by less than an angle.
class GpevImagesRotatedImage : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kLimitOnKey = 26023, kLimitKey = 26024 };

    GpevImagesRotatedImage(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesRotatedImage() override;

    GvvCheckBoxWithVariable* GetLimitBox() const { return mLimitBox; }
    GvvLineEditWithVariable* GetLimitField() const { return mLimitField; }

private:
    GvvCheckBoxWithVariable* mLimitBox;
    GvvLineEditWithVariable* mLimitField;
};

// Images scaled non-proportionally, optionally only beyond a difference in percent.
class GpevImagesScaled : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kLimitOnKey = 26025, kLimitKey = 26026 };

    GpevImagesScaled(GpetProfileItem& item, QWidget* parent);
    ~GpevImagesScaled() override;

    GvvCheckBoxWithVariable* GetLimitBox() const { return mLimitBox; }
    GvvLineEditWithVariable* GetLimitField() const { return mLimitField; }

private:
    GvvCheckBoxWithVariable* mLimitBox;
    GvvLineEditWithVariable* mLimitField;
};
