#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class GAFilter;
class GvvCheckBoxWithVariable;
class QComboBox;
class QGroupBox;
class QLabel;

// The filters images are re-encoded with: colour, grayscale, 1-bit and soft-mask images each by
// a check box, a method and (but for 1-bit images) a quality, and an optional ASCII encoding. The
// check boxes are bound by their handlers; the pane builds and writes the five filter
// descriptors itself, all five on every change.
class GMOvChangeImageCompression : public GMOvVisitorPane {
    Q_OBJECT

public:
    // Throws GSimpleException 2450 when a filter setting holds no filter descriptor.
    GMOvChangeImageCompression(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeImageCompression() override;

private slots:
    void CheckBox_ColorCompressionClicked(int inState);
    void CheckBox_GrayScaleCompressionClicked(int inState);
    void CheckBox_SoftMaskCompressionClicked(int inState);
    void PopupMenu_ColorCompressionSelectionChanged(int inIndex);
    void PopupMenu_GrayScaleCompressionSelectionChanged(int inIndex);
    void PopupMenu_SoftMaskCompressionSelectionChanged(int inIndex);
    void WriteVisitor();

private:
    // A compression kind: 0 JPEG, 1 JPEG 2000, 2 ZIP, 3 CCITT Group 3, 4 CCITT Group 4,
    // 5 RunLength, 6 ASCII hex, 7 ASCII 85, 8 none, 9 LZW.
    int32_t GetCompressionKind(const QComboBox* popup) const;
    static void FillQualityPopup(QComboBox* popup, QLabel* label, int32_t kind);
    static int32_t GetQualityParameter(int32_t kind, int32_t qualityIndex);
    static GAFilter MakeCompressionFilter(int32_t kind, int32_t parameter);
    void WriteFilterSetting(const char* key, int32_t kind, int32_t parameter);
    void ReadFilterSettings();
    static void ShowFilterQuality(QComboBox* popup, QLabel* label, const GAFilter& filter);
    void CheckBoxChanged(int inState, QComboBox* method, QComboBox* quality, QLabel* label);
    void MethodChanged(QComboBox* method, QComboBox* quality, QLabel* label);

    QGroupBox* mColorGroup;
    QGroupBox* mGrayGroup;
    QGroupBox* mSingleBitGroup;
    QGroupBox* mSoftMaskGroup;
    GvvCheckBoxWithVariable* mColorCheck;
    GvvCheckBoxWithVariable* mGrayCheck;
    GvvCheckBoxWithVariable* mSingleBitCheck;
    GvvCheckBoxWithVariable* mSoftMaskCheck;
    QComboBox* mColorMethod;
    QComboBox* mGrayMethod;
    QComboBox* mSingleBitMethod;
    QComboBox* mSoftMaskMethod;
    QLabel* mColorQualityLabel;
    QLabel* mGrayQualityLabel;
    QLabel* mSoftMaskQualityLabel;
    QComboBox* mColorQuality;
    QComboBox* mGrayQuality;
    QComboBox* mSoftMaskQuality;
    QLabel* mASCIILabel;
    QComboBox* mASCIIMethod;
};
