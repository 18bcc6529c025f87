#pragma once

#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;

// The compression method and, for the JPEG methods, the quality of the images an action makes.
// The owning pane hands its two settings to SetCompression and writes GetMethod and GetQuality
// back on DoWriteVisitor. Method codes: 0 JPEG, 1 ZIP, 2 none, 3 JPEG2000.
class GMOvCompressionOptionsWidget : public QWidget {
    Q_OBJECT

public:
    explicit GMOvCompressionOptionsWidget(QWidget* parent);
    ~GMOvCompressionOptionsWidget() override;

    // The method code of the chosen method.
    int32_t GetMethod() const;
    // JPEG 5, 25, 50, 75, 100; JPEG2000 0, 25, 50, 75, 100 and -1 lossless; 50 without a quality
    // item; ZIP 8; none 0.
    int32_t GetQuality() const;
    // Quality -1 keeps the shown quality (JPEG2000: selects lossless). Every change of a combo
    // box on the way emits DoWriteVisitor.
    void SetCompression(int32_t method, int32_t quality);

signals:
    void DoWriteVisitor();

private:
    void MethodItemChosen(int index);
    void FillQualityItems(int32_t itemCount);
    void SelectByQuality(int32_t quality);
    void KeepQualitySelection(int savedIndex);
    void ShowQuality(bool shown);

    QComboBox* mMethod;
    QComboBox* mQuality;
    QLabel* mQualityLabel;
};
