/*
 * Lets the user pick an image compression method and a quality level in two combo boxes, and turns
 * the chosen items into codes and numbers for the owner. A choice in the method box and a call
 * from the owner both end in SetCompression, which refills, selects and hides the quality box to
 * suit the method. Changing an index there fires the combo signals, so SetCompression can run
 * nested within itself and DoWriteVisitor can go out before the final state is reached.
 */
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"

#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvGraphicElementTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace {

// Method items in combo order with their codes.
constexpr int32_t kCompressionMethodCodes[] = {0, 3, 1, 2};
constexpr int32_t kCompressionMethodTexts[] = {kGeTextJpeg, kGeTextJpeg2000, kGeTextZip,
                                               kGeTextNone};
constexpr int32_t kJpegMethod = 0;
constexpr int32_t kZipMethod = 1;
constexpr int32_t kNoneMethod = 2;
constexpr int32_t kJpeg2000Method = 3;

// JPEG lists the first five texts and JPEG2000 all six, so a text's position must match that of
// its value in the two quality tables below.
constexpr int32_t kCompressionQualityTexts[] = {kGeTextMinimum, kGeTextLow,     kGeTextMedium,
                                                kGeTextHigh,    kGeTextMaximum, kGeTextLossless};
constexpr int32_t kJpegQualities[] = {5, 25, 50, 75, 100};
constexpr int32_t kJpeg2000Qualities[] = {0, 25, 50, 75, 100, -1};
constexpr int32_t kQualityWithoutItem = 50;
constexpr int32_t kZipQuality = 8;

} // namespace

GMOvCompressionOptionsWidget::GMOvCompressionOptionsWidget(QWidget* parent)
    : QWidget(parent), mMethod(new QComboBox(this)), mQuality(new QComboBox(this)),
      mQualityLabel(new QLabel(GetLocalizedQString(kGeTextQuality), this)) {
    mMethod->setObjectName(QStringLiteral("CompressionMethod"));
    mQuality->setObjectName(QStringLiteral("CompressionQuality"));
    for (int32_t text : kCompressionMethodTexts)
        mMethod->addItem(GetLocalizedQString(text));
    mQuality->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(GetLocalizedQString(kGeTextCompression), this), 0, 0);
    grid->addWidget(mMethod, 0, 1);
    grid->addWidget(mQualityLabel, 1, 0);
    grid->addWidget(mQuality, 1, 1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(grid);
    row->addStretch(1);

    // Connected only after the method items are in, because the first addItem makes item 0 current
    // and would already fire the signal.
    connect(mMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvCompressionOptionsWidget::MethodItemChosen);
    connect(mQuality, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvCompressionOptionsWidget::DoWriteVisitor);
    style()->polish(this);
}

GMOvCompressionOptionsWidget::~GMOvCompressionOptionsWidget() = default;

int32_t GMOvCompressionOptionsWidget::GetMethod() const {
    const int index = mMethod->currentIndex();
    // Index 3 is the none item and -1 means no item; both end in the same code.
    if (index >= 0 && index <= 2)
        return kCompressionMethodCodes[index];
    return kNoneMethod;
}

int32_t GMOvCompressionOptionsWidget::GetQuality() const {
    const int32_t method = GetMethod();
    const int quality = mQuality->currentIndex();
    if (method == kJpegMethod)
        return quality >= 0 && quality < 5 ? kJpegQualities[quality] : kQualityWithoutItem;
    if (method == kJpeg2000Method)
        return quality >= 0 && quality < 6 ? kJpeg2000Qualities[quality] : kQualityWithoutItem;
    return method == kZipMethod ? kZipQuality : 0;
}

void GMOvCompressionOptionsWidget::SetCompression(int32_t method, int32_t quality) {
    // Read first, since changing the method below runs MethodItemChosen and FillQualityItems
    // clears the box; either can lose the index.
    const int savedIndex = mQuality->currentIndex();
    switch (method) {
    case kJpegMethod:
        mMethod->setCurrentIndex(0);
        FillQualityItems(5);
        ShowQuality(true);
        if (quality == -1)
            KeepQualitySelection(savedIndex);
        else
            SelectByQuality(quality);
        break;
    case kJpeg2000Method:
        mMethod->setCurrentIndex(1);
        FillQualityItems(6);
        ShowQuality(true);
        if (quality == -1)
            mQuality->setCurrentIndex(5);
        else
            SelectByQuality(quality);
        break;
    case kZipMethod:
        mMethod->setCurrentIndex(2);
        ShowQuality(false);
        // GetQuality ignores the hidden box for ZIP; its index only matters as the level a later
        // switch to JPEG starts from.
        if (quality == -1)
            KeepQualitySelection(savedIndex);
        else
            mQuality->setCurrentIndex(quality == kZipQuality ? 1 : 0);
        break;
    default:
        mMethod->setCurrentIndex(3);
        ShowQuality(false);
        if (quality == -1)
            KeepQualitySelection(savedIndex);
        break;
    }
}

void GMOvCompressionOptionsWidget::MethodItemChosen(int index) {
    if (index < 0 || index > 3)
        return;
    // The nested setCurrentIndex finds the method index unchanged and emits nothing, which ends
    // the recursion.
    SetCompression(kCompressionMethodCodes[index], -1);
    emit DoWriteVisitor();
}

void GMOvCompressionOptionsWidget::FillQualityItems(int32_t itemCount) {
    mQuality->clear();
    for (int32_t i = 0; i < itemCount; ++i)
        mQuality->addItem(GetLocalizedQString(kCompressionQualityTexts[i]));
}

void GMOvCompressionOptionsWidget::SelectByQuality(int32_t quality) {
    // Rounds down to a level: 60 selects index 2, which GetQuality reads back as 50. Index 5,
    // lossless, is never chosen here.
    int index = 0;
    if (quality >= 100)
        index = 4;
    else if (quality >= 75)
        index = 3;
    else if (quality >= 50)
        index = 2;
    else if (quality >= 25)
        index = 1;
    mQuality->setCurrentIndex(index);
}

void GMOvCompressionOptionsWidget::KeepQualitySelection(int savedIndex) {
    // Coming from JPEG2000 lossless, index 5 is saved; with five JPEG items last is 4, so maximum
    // is selected.
    const int last = mQuality->count() - 1;
    mQuality->setCurrentIndex(savedIndex != -1 && savedIndex < last ? savedIndex : last);
}

void GMOvCompressionOptionsWidget::ShowQuality(bool shown) {
    mQuality->setVisible(shown);
    mQualityLabel->setVisible(shown);
}
