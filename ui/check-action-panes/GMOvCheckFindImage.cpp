#include "ui/check-action-panes/GMOvCheckFindImage.h"

#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvImageGrabSource.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/profileitempanes/SentenceLayoutBuilder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/fontsimages/GOVCheckFindImage.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

#include <QBuffer>
#include <QByteArray>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A reference image larger than the renderer would render a page is not shown.
constexpr int64_t kMaxReferencePixels = int64_t(1) << 26;

constexpr int32_t kFindLogText = 5300220;
constexpr int32_t kFindLogFoundText = 5300221;
constexpr int32_t kFindLogNotFoundText = 5300222;
constexpr int32_t kFindResolutionText = 5300223;
constexpr int32_t kFindLabelText = 5300224;
constexpr int32_t kFindPreviewText = 5300227;
constexpr int32_t kFindGrabText = 5300230;
constexpr int32_t kFindSimilaritySentence = 5300238;
constexpr int32_t kFindLogAmountText = 5300239;
constexpr int32_t kFindAmountSentence = 5300240;
constexpr int32_t kFindRotationSentence = 5300242;
constexpr int32_t kFindSizeSentence = 5300249;
constexpr int32_t kFindGrabTitle = 5300400;
constexpr int32_t kFindBetweenText = 5300405;
constexpr int32_t kFindNotBetweenText = 5300406;
constexpr int32_t kFindComparisonTexts = 440000;
constexpr int32_t kFindLessThanText = 440000;
constexpr int32_t kFindMoreThanText = 440005;

// The scale bounds the grab source is asked to render within.
constexpr double kGrabMinimum = 0.0;
constexpr double kGrabMaximum = 432.0;

const char* const kSelectionTooSmall = "The selection is too small";
const char* const kSelectionTooBig = "The selection is too big";
const char* const kNotEnoughInformation = "The selection does not contain enough information";
const char* const kNoVisionLibrary = "Check if visual content exists cannot be configured because "
                                     "computer vision library is not present";
const char* const kUnableToGrab = "Unable to grab image";

using AmountRow = SentenceLayoutBuilder<SentenceLead::kLabel, QComboBox, GvvLineEditWithVariable>;
using SizeRow = SentenceLayoutBuilder<SentenceLead::kCheckBox, QComboBox,
                                      GvvUnitSpinBoxWithVariable, GvvUnitSpinBoxWithVariable>;
using RotationRow = SentenceLayoutBuilder<SentenceLead::kCheckBox, GvvLineEditWithVariable>;
using SimilarityRow =
    SentenceLayoutBuilder<SentenceLead::kCheckBox, QComboBox, GvvLineEditWithVariable>;

QFrame* MakeFindImageSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QHBoxLayout* FindImageRowOf(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

template <typename T>
T FindImageSettingOr(const GOVisitorBase* visitor, const char* key, const T& fallback) {
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    return value ? *value : fallback;
}

void ShowGrabError(const char* text) {
    if (GUserMessage* messages = GetUserMessageHandler())
        messages->ShowError(GetLocalizedString(kFindGrabTitle), GString(text));
}

void InsertAfter(QHBoxLayout* row, QWidget* anchor, QWidget* widget) {
    row->insertWidget(row->indexOf(anchor) + 1, widget);
}

} // namespace

GMOvCheckFindImage::GMOvCheckFindImage(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* logType = new QComboBox(this);
    for (int32_t text : {kFindLogFoundText, kFindLogNotFoundText, kFindLogAmountText})
        logType->addItem(GetLocalizedQString(text));

    QLabel* amountLead = nullptr;
    QHBoxLayout* amountSentence =
        AmountRow::MakeRow(kFindAmountSentence, amountLead, mAmountComparison, mAmountValue);
    mAmountComparison->addItems(GetLocalizedQStringList(kFindComparisonTexts).mid(0, 6));
    mAmountValue->setFixedWidth(80);
    mAmountValue->setValidator(new GQUIIntValidator(0, 2147483647, mAmountValue));
    mAmountRow = new QWidget(this);
    mAmountRow->setObjectName(QStringLiteral("AmountRow"));
    auto* amountColumn = new QVBoxLayout(mAmountRow);
    amountColumn->setContentsMargins(0, 0, 0, 0);
    amountColumn->addLayout(amountSentence);

    auto* resolution = new GvvLineEditWithVariable(this);
    resolution->setFixedWidth(80);
    resolution->setValidator(new GQUIIntValidator(72, 2147483647, resolution));
    resolution->SetVariablesDisabled(true);
    auto* label = new GvvLineEditWithVariable(this);
    label->setMinimumWidth(120);

    mPreview = new QLabel(GetLocalizedQString(kFindPreviewText), this);
    mPreview->setObjectName(QStringLiteral("Preview"));
    mPreview->setFixedSize(kPreviewSide, kPreviewSide);
    mPreview->setFrameShape(QFrame::Panel);
    mPreview->setFrameShadow(QFrame::Sunken);
    mPreview->setLineWidth(3);
    mPreview->setAlignment(Qt::AlignCenter);
    mPreview->setAutoFillBackground(true);
    mPreview->setStyleSheet(QStringLiteral("QLabel { background-color : #ffffff; }"));
    const bool withAreaHook = GetAreaSelectionHook() != nullptr;
    if (withAreaHook) {
        mGrab = new QPushButton(GetLocalizedQString(kFindGrabText), this);
        mGrab->setObjectName(QStringLiteral("GrabSelection"));
    }

    GvvCheckBoxWithVariable* restrictSize = nullptr;
    QHBoxLayout* sizeRow =
        SizeRow::MakeRow(kFindSizeSentence, restrictSize, mSizeComparison, mMinSize, mMaxSize);
    mSizeComparison->addItem(GetLocalizedQString(kFindBetweenText));
    mSizeComparison->addItem(GetLocalizedQString(kFindNotBetweenText));
    for (GvvUnitSpinBoxWithVariable* size : {mMinSize, mMaxSize}) {
        size->setFixedWidth(80);
        size->setMinimum(0);
    }
    if (withAreaHook) {
        mMinArea = new GMOvSelectAreaWidget(false, this);
        mMinArea->setObjectName(QStringLiteral("MinSizeArea"));
        InsertAfter(sizeRow, mMinSize, mMinArea);
        mMaxArea = new GMOvSelectAreaWidget(false, this);
        mMaxArea->setObjectName(QStringLiteral("MaxSizeArea"));
        InsertAfter(sizeRow, mMaxSize, mMaxArea);
    }
    GvvCheckBoxWithVariable* restrictRotation = nullptr;
    QHBoxLayout* rotationRow =
        RotationRow::MakeRow(kFindRotationSentence, restrictRotation, mRotationRange);
    mRotationRange->setFixedWidth(80);
    GvvCheckBoxWithVariable* restrictThreshold = nullptr;
    QHBoxLayout* similarityRow = SimilarityRow::MakeRow(kFindSimilaritySentence, restrictThreshold,
                                                        mThresholdComparison, mThresholdValue);
    mThresholdComparison->addItem(GetLocalizedQString(kFindLessThanText));
    mThresholdComparison->addItem(GetLocalizedQString(kFindMoreThanText));
    mThresholdValue->setFixedWidth(80);
    mThresholdValue->setValidator(new GQUIIntValidator(0, 100, mThresholdValue));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(
        FindImageRowOf({new QLabel(GetLocalizedQString(kFindLogText), this), logType}));
    column->addWidget(mAmountRow);
    column->addLayout(
        FindImageRowOf({new QLabel(GetLocalizedQString(kFindResolutionText), this), resolution}));
    column->addWidget(MakeFindImageSeparator(this));
    column->addLayout(
        FindImageRowOf({new QLabel(GetLocalizedQString(kFindLabelText), this), label}));
    auto* previewColumn = new QVBoxLayout;
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->addWidget(mPreview);
    auto* grabRow = new QHBoxLayout;
    grabRow->setContentsMargins(0, 0, 0, 0);
    grabRow->addStretch(1);
    if (mGrab)
        grabRow->addWidget(mGrab);
    grabRow->addStretch(1);
    previewColumn->addLayout(grabRow);
    auto* previewRow = new QHBoxLayout;
    previewRow->setContentsMargins(0, 0, 0, 0);
    previewRow->addLayout(previewColumn);
    previewRow->addStretch(1);
    column->addLayout(previewRow);
    column->addWidget(MakeFindImageSeparator(this));
    auto* restrictions = new QVBoxLayout;
    restrictions->setContentsMargins(0, 0, 0, 0);
    restrictions->addLayout(sizeRow);
    restrictions->addLayout(rotationRow);
    restrictions->addLayout(similarityRow);
    restrictions->addStretch(1);
    column->addLayout(restrictions);
    column->addStretch(1);

    GDict<int32_t, GOVCheckFindImage::LogType> logTypes;
    AddHandler(new GalvPopupHandler<GOVCheckFindImage::LogType>(GBuffer("LogType"), logType,
                                                                MakeIndexValueMap(logTypes, 3, 0)));
    GDict<int32_t, int32_t> amountOperators;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("AmountCompareOperator"), mAmountComparison,
                                             MakeIndexValueMap_1to6(amountOperators)));
    AddHandler(new GalvDataEntryHandler(GBuffer("AmountCompareValue"), mAmountValue));
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution"), resolution));
    AddHandler(new GalvDataEntryHandler(GBuffer("Label"), label));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictSize"), restrictSize));
    GDict<int32_t, bool> between;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("BetweenSize"), mSizeComparison,
                                          MakeIndexBoolMapInverted(between)));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MinSize"), mMinSize));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("MaxSize"), mMaxSize));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictRotation"), restrictRotation));
    AddHandler(new GalvDataEntryHandler(GBuffer("RotationRange"), mRotationRange));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RestrictThreshold"), restrictThreshold));
    GDict<int32_t, int32_t> thresholdOperators;
    thresholdOperators.Set(0, 1);
    thresholdOperators.Set(1, 6);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ThresholdOperator"), mThresholdComparison,
                                             thresholdOperators));
    AddHandler(new GalvDataEntryHandler(GBuffer("ThresholdValue"), mThresholdValue));

    ShowReferenceImage();
    TakeGrabSource();
    const GOVisitorBase* held = GetVisitor();
    ShowAmountRow(FindImageSettingOr<GOVCheckFindImage::LogType>(held, "LogType",
                                                                 GOVCheckFindImage::kLogFound) ==
                          GOVCheckFindImage::kLogFoundByAmount
                      ? 2
                      : 0);
    EnableSizeControls(FindImageSettingOr<bool>(held, "RestrictSize", false) ? Qt::Checked
                                                                             : Qt::Unchecked);
    EnableRotationRange(FindImageSettingOr<bool>(held, "RestrictRotation", false) ? Qt::Checked
                                                                                  : Qt::Unchecked);
    EnableThresholdControls(
        FindImageSettingOr<bool>(held, "RestrictThreshold", false) ? Qt::Checked : Qt::Unchecked);
    UpdateGrabButton();

    connect(logType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvCheckFindImage::ShowAmountRow);
    connect(resolution, &GvvLineEditWithVariable::VariableChanged, this,
            &GMOvCheckFindImage::UpdateGrabButton);
    if (mGrab)
        connect(mGrab, &QPushButton::clicked, this, &GMOvCheckFindImage::GrabReferenceImage);
    if (mMinArea)
        connect(mMinArea, &GMOvSelectAreaWidget::areaChanged, this,
                [this] { FillSizeFromArea(mMinArea, mMinSize); });
    if (mMaxArea)
        connect(mMaxArea, &GMOvSelectAreaWidget::areaChanged, this,
                [this] { FillSizeFromArea(mMaxArea, mMaxSize); });
    connect(restrictSize, &QCheckBox::stateChanged, this, &GMOvCheckFindImage::EnableSizeControls);
    connect(restrictRotation, &QCheckBox::stateChanged, this,
            &GMOvCheckFindImage::EnableRotationRange);
    connect(restrictThreshold, &QCheckBox::stateChanged, this,
            &GMOvCheckFindImage::EnableThresholdControls);
}

GMOvCheckFindImage::~GMOvCheckFindImage() {
    if (mOwnsGrabSource)
        delete mHookObject;
    mHookObject = nullptr;
    mGrabSource = nullptr;
}

GOVCheckFindImage* GMOvCheckFindImage::FindVisitor() const {
    return dynamic_cast<GOVCheckFindImage*>(GetVisitor());
}

void GMOvCheckFindImage::TakeGrabSource() {
    GOVPaneObjectHook* hook = GetPreviewWidgetHook();
    if (!hook)
        return;
    bool owned = false;
    auto* made = static_cast<GMOvSelectionSource*>(hook->MakeObject(owned));
    if (made == mHookObject)
        return;
    if (mOwnsGrabSource)
        delete mHookObject;
    mHookObject = made;
    mOwnsGrabSource = made && owned;
    // The hook's object is a selection source; only one that can grab images serves here.
    mGrabSource = dynamic_cast<GMOvImageGrabSource*>(made);
    if (mGrabSource)
        mGrabSource->Attach(this, 0);
}

void GMOvCheckFindImage::ShowReferenceImage() {
    const GOVCheckFindImage* find = FindVisitor();
    if (!find || find->GetVisualContent().IsEmpty())
        return;
    const GBuffer& bytes = find->GetVisualContent();
    QByteArray data = QByteArray::fromRawData(bytes.Data(), int(bytes.Length()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // The stored image comes with the action list: one whose header claims more pixels than a
    // preview could ever want is not decoded at all.
    const QSize claimed = reader.size();
    if (!claimed.isValid() || int64_t(claimed.width()) * claimed.height() > kMaxReferencePixels)
        return;
    QImage image;
    if (!reader.read(&image))
        return;
    const QSize room = mPreview->contentsRect().size();
    if (image.width() <= room.width() && image.height() <= room.height())
        mPreview->setPixmap(QPixmap::fromImage(image));
    else
        mPreview->setPixmap(
            QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void GMOvCheckFindImage::ShowAmountRow(int index) {
    mAmountRow->setVisible(index == 2);
}

void GMOvCheckFindImage::UpdateGrabButton() {
    if (mGrab)
        mGrab->setEnabled(mGrabSource && mGrabSource->CanGrab());
}

void GMOvCheckFindImage::Changed(Subject* subject) {
    if (mGrab && mGrabSource && subject == mGrabSource)
        mGrab->setEnabled(mGrabSource->CanGrab());
}

void GMOvCheckFindImage::GrabReferenceImage() {
    if (!mGrabSource)
        return;
    try {
        const GSharedObject<GValueImp> held = GetVisitor()->GetSetting(GBuffer("Resolution"));
        const int32_t* resolution = GetValueAs<int32_t>(held.Get());
        if (!resolution)
            throw GSimpleException(GException::kGeneral);
        GBuffer image;
        GRectBase<double> area;
        switch (mGrabSource->GrabSelection(*resolution, kGrabMinimum, kGrabMaximum, image, area)) {
        case GMOvImageGrabSource::kGrabbed:
            break;
        case GMOvImageGrabSource::kSelectionTooSmall:
            ShowGrabError(kSelectionTooSmall);
            return;
        case GMOvImageGrabSource::kSelectionTooBig:
            ShowGrabError(kSelectionTooBig);
            return;
        default:
            return;
        }
        GOVCheckFindImage* find = FindVisitor();
        if (!find)
            return;
        switch (find->SetVisualContent(image, area)) {
        case GOVCheckFindImage::kContentSet:
            ShowReferenceImage();
            CommitVisitorSettings();
            break;
        case GOVCheckFindImage::kContentRefused:
            ShowGrabError(kNotEnoughInformation);
            break;
        case GOVCheckFindImage::kNoEngine:
            ShowGrabError(kNoVisionLibrary);
            break;
        default:
            break;
        }
    } catch (const GException&) {
        ShowGrabError(kUnableToGrab);
    }
}

void GMOvCheckFindImage::FillSizeFromArea(GMOvSelectAreaWidget* areaWidget,
                                          GvvUnitSpinBoxWithVariable* field) {
    GRectBase<double> area;
    try {
        if (!areaWidget->GetArea(area, GMOvSelectAreaWidget::kAsGiven))
            return;
    } catch (const GException&) {
        return;
    }
    const double side = area.IsInfinite() ? std::numeric_limits<double>::infinity()
                                          : std::max(area.Width(), area.Height());
    field->setValue(side);
}

void GMOvCheckFindImage::EnableSizeControls(int state) {
    const bool on = state == Qt::Checked;
    for (QWidget* widget : {static_cast<QWidget*>(mSizeComparison), static_cast<QWidget*>(mMinSize),
                            static_cast<QWidget*>(mMaxSize), static_cast<QWidget*>(mMinArea),
                            static_cast<QWidget*>(mMaxArea)})
        if (widget)
            widget->setEnabled(on);
}

void GMOvCheckFindImage::EnableRotationRange(int state) {
    mRotationRange->setEnabled(state == Qt::Checked);
}

void GMOvCheckFindImage::EnableThresholdControls(int state) {
    const bool on = state == Qt::Checked;
    mThresholdComparison->setEnabled(on);
    mThresholdValue->setEnabled(on);
}
