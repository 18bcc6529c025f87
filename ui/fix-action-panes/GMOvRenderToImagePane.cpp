/*
 * Lays out the render-to-image options and keeps them in step with the visitor's settings.
 * Resolution, check boxes and the fallback radio buttons are bound through handlers, while
 * ReadPaneSettings and WriteVisitor carry the compression and blend choices. The blend combo and
 * the radio buttons together express two settings, UsePageBlendSpace and OutputSpace, so reading
 * and writing must translate them in matching ways. The constructor builds the widgets, adds the
 * handlers, reads the settings and connects the signals, in that order.
 */
#include "ui/fix-action-panes/GMOvRenderToImagePane.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int32_t kRenderResolutionText = 5203101;
constexpr int32_t kRenderBlendToText = 5203103;
constexpr int32_t kRenderFallbackText = 5203104;
constexpr int32_t kRenderPageBlendSpaceText = 5203105;
constexpr int32_t kRenderAntiAliasingText = 5203106;
constexpr int32_t kRenderGrayText = 5203576;
constexpr int32_t kRenderRGBText = 5203577;
constexpr int32_t kRenderCMYKText = 5203578;

// Output spaces.
constexpr int32_t kRenderGray = 2;
constexpr int32_t kRenderRGB = 3;
constexpr int32_t kRenderCMYK = 4;

// Blend items.
constexpr int kBlendPageSpace = 0;
// These values are combo indexes and must follow the order in which the constructor adds the
// items.
constexpr int kBlendGray = 1;
constexpr int kBlendRGB = 2;
constexpr int kBlendCMYK = 3;

// Without a compression type the pane shows no compression and quality 0.
constexpr int32_t kRenderDefaultMethod = 2;

// T decides the type of the stored value, and ReadRenderSetting must ask for the same T to get it
// back; that is why the calls name int32_t and bool explicitly.
template <typename T>
void StoreRenderSetting(GOVisitorBase* visitor, const char* key, const T& value) {
    visitor->SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

template <typename T>
T ReadRenderSetting(const GOVisitorBase* visitor, const char* key, const T& fallback) {
    // The local handle keeps the value alive while the raw pointer below is read.
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    return value ? *value : fallback;
}

} // namespace

GMOvRenderToImagePane::GMOvRenderToImagePane(
    GOVisitorBase* visitor, QWidget* parent,
    std::initializer_list<std::pair<int32_t, const char*>> checkBoxes)
    : GMOvVisitorPane(visitor, parent), mCompression(new GMOvCompressionOptionsWidget(this)),
      mFallback(new QGroupBox(GetLocalizedQString(kRenderFallbackText), this)),
      mBlend(new QComboBox(this)), mGray(new QRadioButton(GetLocalizedQString(kRenderGrayText))),
      mRGB(new QRadioButton(GetLocalizedQString(kRenderRGBText))),
      mCMYK(new QRadioButton(GetLocalizedQString(kRenderCMYKText))) {
    auto* resolution = new GvvLineEditWithVariable(this);
    resolution->setFixedWidth(80);
    auto* validator = new GQUIIntValidator(resolution);
    validator->SetMinimum(1);
    resolution->setValidator(validator);
    std::vector<std::pair<GvvCheckBoxWithVariable*, const char*>> boxes;
    // Widgets and keys are collected once, so the layout and the handlers further down go through
    // them in the same order.
    for (const auto& [text, key] : checkBoxes)
        boxes.emplace_back(new GvvCheckBoxWithVariable(GetLocalizedQString(text), this), key);
    auto* antiAliasing =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRenderAntiAliasingText), this);
    for (int32_t text :
         {kRenderPageBlendSpaceText, kRenderGrayText, kRenderRGBText, kRenderCMYKText})
        mBlend->addItem(GetLocalizedQString(text));
    mBlend->setObjectName(QStringLiteral("BlendTo"));
    mFallback->setObjectName(QStringLiteral("BlendFallback"));
    auto* spaces = new QButtonGroup(mFallback);
    // These ids are the keys of the outputSpaces map below: the RGB button has id 1, which maps to
    // output space 3.
    spaces->addButton(mGray, 0);
    spaces->addButton(mRGB, 1);
    spaces->addButton(mCMYK, 2);

    auto* resolutionRow = new QHBoxLayout;
    resolutionRow->addWidget(new QLabel(GetLocalizedQString(kRenderResolutionText), this));
    resolutionRow->addWidget(resolution);
    resolutionRow->addStretch(1);
    auto* blendRow = new QHBoxLayout;
    blendRow->addWidget(new QLabel(GetLocalizedQString(kRenderBlendToText), this));
    blendRow->addWidget(mBlend);
    blendRow->addStretch(1);
    auto* radios = new QVBoxLayout;
    radios->addWidget(mGray);
    radios->addWidget(mRGB);
    radios->addWidget(mCMYK);
    auto* fallbackRow = new QHBoxLayout(mFallback);
    fallbackRow->setSpacing(15);
    // The radio buttons were created without a parent. Adding their layout to one already
    // installed on the group box makes them its children, so they are shown and hidden with it.
    fallbackRow->addLayout(radios);
    fallbackRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(resolutionRow);
    column->addWidget(mCompression);
    for (const auto& box : boxes)
        column->addWidget(box.first);
    column->addWidget(antiAliasing);
    column->addLayout(blendRow);
    column->addWidget(mFallback);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("RenderPPI"), resolution));
    for (const auto& [box, key] : boxes)
        AddHandler(new GalvCheckBoxHandler(GBuffer(key), box));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UseAntiAliasing"), antiAliasing));
    GDict<int32_t, int32_t> outputSpaces;
    outputSpaces.Set(0, kRenderGray);
    outputSpaces.Set(1, kRenderRGB);
    outputSpaces.Set(2, kRenderCMYK);
    // OutputSpace is reached in two ways: radio buttons are bound to it here, while WriteVisitor
    // stores it after a blend or compression change.
    AddHandler(
        new GalvRadioButtonGroupHandler<int32_t>(GBuffer("OutputSpace"), spaces, outputSpaces));
    // Needs the combo items to be in place, because setting an index the combo does not have
    // clears its selection.
    ReadPaneSettings();

    // Only now, so that reading wrote nothing back.
    connect(mCompression, &GMOvCompressionOptionsWidget::DoWriteVisitor, this,
            &GMOvRenderToImagePane::WriteVisitor);
    connect(mBlend, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvRenderToImagePane::BlendingChanged);
}

GMOvRenderToImagePane::~GMOvRenderToImagePane() = default;

// Uses the visitor without a test, so the pane must be created with one. For example,
// UsePageBlendSpace false with OutputSpace 3 checks the RGB button, selects combo index 2 and
// hides the fallback group.
void GMOvRenderToImagePane::ReadPaneSettings() {
    const GOVisitorBase* visitor = GetVisitor();
    int32_t method = kRenderDefaultMethod;
    const GSharedObject<GValueImp> type = visitor->GetSetting(GBuffer("CompressionType"));
    if (const auto* held = GetValueAs<GOVImageCompressionType>(type.Get()))
        method = int32_t(*held);
    mCompression->SetCompression(method,
                                 ReadRenderSetting<int32_t>(visitor, "CompressionQuality", 0));
    const bool pageBlend = ReadRenderSetting<bool>(visitor, "UsePageBlendSpace", false);
    // Without a stored value this is 0, which matches no output space: no radio button is switched
    // on here, and the combo goes to CMYK unless the page blend space is in use.
    const int32_t output = ReadRenderSetting<int32_t>(visitor, "OutputSpace", 0);
    mGray->setChecked(output == kRenderGray);
    mRGB->setChecked(output == kRenderRGB);
    mCMYK->setChecked(output == kRenderCMYK);
    if (pageBlend) {
        mBlend->setCurrentIndex(kBlendPageSpace);
        mFallback->setVisible(true);
    } else {
        mBlend->setCurrentIndex(output == kRenderGray  ? kBlendGray
                                : output == kRenderRGB ? kBlendRGB
                                                       : kBlendCMYK);
        mFallback->setVisible(false);
    }
}

// The signal also fires when code changes the index, so once the constructor has connected it,
// such a change stores the settings as well. The fallback group matters just for the page blend
// space and is hidden for a fixed one.
void GMOvRenderToImagePane::BlendingChanged(int) {
    mFallback->setVisible(mBlend->currentIndex() == kBlendPageSpace);
    WriteVisitor();
}

// Stores the four settings first and commits once at the end, so the commit comes when compression
// and blend values already fit together.
void GMOvRenderToImagePane::WriteVisitor() {
    GOVisitorBase* visitor = GetVisitor();
    const int blend = mBlend->currentIndex();
    StoreRenderSetting(visitor, "CompressionType",
                       GOVImageCompressionType(mCompression->GetMethod()));
    StoreRenderSetting<int32_t>(visitor, "CompressionQuality", mCompression->GetQuality());
    StoreRenderSetting<bool>(visitor, "UsePageBlendSpace", blend == kBlendPageSpace);
    // CMYK covers what the tests below leave over: the CMYK item, or the page blend space with
    // neither gray nor RGB checked. A fixed blend item ignores the radio buttons: index 2 stores 3
    // whatever they show, while index 0 with RGB checked stores 3 as the fallback.
    int32_t output = kRenderCMYK;
    if (blend == kBlendGray || (blend == kBlendPageSpace && mGray->isChecked()))
        output = kRenderGray;
    else if (blend == kBlendRGB || (blend == kBlendPageSpace && mRGB->isChecked()))
        output = kRenderRGB;
    StoreRenderSetting<int32_t>(visitor, "OutputSpace", output);
    CommitVisitorSettings();
}
