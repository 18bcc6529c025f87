/*
 * Collects the settings for turning a selection into images: resolution, compression, blending,
 * how many images result and where a copy goes. Most widgets are tied to a visitor setting by a
 * handler, but the compression widget is read and written by ReadCompression and WriteCompression,
 * since it covers two settings. The constructor first adds the handlers, then loads the
 * compression and the visibility of the fallback group, and connects the signals last. After that
 * the slots keep the dependent check boxes consistent by ticking and clearing one another, which
 * ends once no state changes.
 */
#include "ui/fix-action-panes/GMOvChangeRasteriseSelection.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRasteriseResolutionText = 5204950;
constexpr int32_t kRasteriseAntiAliasingText = 5204951;
constexpr int32_t kRasteriseBlendToText = 5204952;
constexpr int32_t kRasteriseWarningTip = 5204953;
constexpr int32_t kRasteriseIgnoreBlendText = 5204954;
constexpr int32_t kRasteriseSingleImageText = 5204955;
constexpr int32_t kRasteriseIgnoreLayersText = 5204956;
constexpr int32_t kRasteriseKeepOriginalText = 5204957;
constexpr int32_t kRasteriseFrontOfPageText = 5204958;
constexpr int32_t kRasteriseBackOfPageText = 5204959;
constexpr int32_t kRasteriseInFrontOfOriginalText = 5204960;
constexpr int32_t kRasteriseBehindOriginalText = 5204961;
constexpr int32_t kRasteriseIndexedText = 5204962;
constexpr int32_t kRasteriseSeparateImagesText = 5204963;
constexpr int32_t kRasteriseFallbackText = 5203104;
constexpr int32_t kRasterisePageBlendSpaceText = 5203105;
// The three colour space texts are used twice, for the combo box and for the radio buttons of the
// fallback group, so a change of wording shows in both.
constexpr int32_t kRasteriseGrayText = 5203576;
constexpr int32_t kRasteriseRGBText = 5203577;
constexpr int32_t kRasteriseCMYKText = 5203578;

// Without a compression type the pane shows no compression and quality 0.
constexpr int32_t kRasteriseDefaultMethod = 2;

using BlendToType = GOVChangeRasteriseSelection::BlendToType;
using InsertCopyType = GOVChangeRasteriseSelection::InsertCopyType;

QFrame* MakeRasteriseSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

// Each call makes a new label, because a widget can sit in only one place of a layout and several
// rows need the icon.
QLabel* MakeWarningIcon(QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("RasteriseWarning"));
    icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    icon->setToolTip(GetLocalizedQString(kRasteriseWarningTip));
    icon->setToolTipDuration(0);
    return icon;
}

// The widgets keep the order of the list and are pushed to the left by the stretch. The row has no
// parent until the caller adds it to a layout.
QHBoxLayout* RasteriseRowOf(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

// Returns the fallback when GetValueAs yields no T for the setting. The shared object is kept in a
// local variable so that the value stays alive until it has been copied into the result.
template <typename T>
T RasteriseSettingOr(const GOVisitorBase* visitor, const char* key, const T& fallback) {
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    return value ? *value : fallback;
}

// A partly checked box does not count as checked. The slots get the raw state as an int, where Qt
// uses 0 for unchecked, 1 for partly checked and 2 for checked.
bool IsRasteriseChecked(int state) {
    return state == Qt::Checked;
}

} // namespace

// Widgets that the slots or the compression methods need later are members; the others are locals
// that live on as children of the pane. The order of the steps in the body matters: the maps rely
// on the order in which items and buttons were added, and the signals must be connected after the
// first load.
GMOvChangeRasteriseSelection::GMOvChangeRasteriseSelection(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mCompression(new GMOvCompressionOptionsWidget(this)),
      mBlendTo(new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseBlendToText), this)),
      mBlendSpace(new QComboBox(this)),
      mFallback(new QGroupBox(GetLocalizedQString(kRasteriseFallbackText), this)),
      mIgnoreBlend(
          new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseIgnoreBlendText), this)),
      mIgnoreLayers(
          new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseIgnoreLayersText), this)),
      mSingleImage(
          new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseSingleImageText), this)),
      mSeparateImages(
          new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseSeparateImagesText), this)) {
    auto* resolution = new GvvLineEditWithVariable(this);
    resolution->setFixedWidth(80);
    // Accepts whole numbers from 1 up to the largest 32-bit signed integer, so 0 is not a valid
    // resolution.
    resolution->setValidator(new GQUIIntValidator(1, 2147483647, resolution));
    auto* antiAliasing =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseAntiAliasingText), this);
    auto* indexed = new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseIndexedText), this);
    for (int32_t text :
         {kRasterisePageBlendSpaceText, kRasteriseGrayText, kRasteriseRGBText, kRasteriseCMYKText})
        mBlendSpace->addItem(GetLocalizedQString(text));
    mFallback->setObjectName(QStringLiteral("BlendFallback"));
    auto* fallbackSpaces = new QButtonGroup(mFallback);
    auto* radios = new QVBoxLayout;
    int id = 0;
    // The ids run 0, 1, 2 for gray, RGB and CMYK and serve as keys of the alternatives map. This
    // group has no entry for the page's own space, as it is the substitute for exactly that
    // choice.
    for (int32_t text : {kRasteriseGrayText, kRasteriseRGBText, kRasteriseCMYKText}) {
        auto* radio = new QRadioButton(GetLocalizedQString(text), mFallback);
        fallbackSpaces->addButton(radio, id++);
        radios->addWidget(radio);
    }
    auto* fallbackRow = new QHBoxLayout(mFallback);
    fallbackRow->addSpacing(15);
    fallbackRow->addLayout(radios);
    fallbackRow->addStretch(1);
    auto* keepOriginal =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRasteriseKeepOriginalText), this);
    auto* placement = new QComboBox(this);
    for (int32_t text : {kRasteriseFrontOfPageText, kRasteriseBackOfPageText,
                         kRasteriseInFrontOfOriginalText, kRasteriseBehindOriginalText})
        placement->addItem(GetLocalizedQString(text));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(RasteriseRowOf(
        {new QLabel(GetLocalizedQString(kRasteriseResolutionText), this), resolution}));
    column->addWidget(mCompression);
    column->addWidget(antiAliasing);
    column->addWidget(indexed);
    column->addWidget(MakeRasteriseSeparator(this));
    column->addLayout(RasteriseRowOf({mBlendTo, mBlendSpace, MakeWarningIcon(this)}));
    column->addWidget(mFallback);
    column->addLayout(RasteriseRowOf({mIgnoreBlend, MakeWarningIcon(this)}));
    column->addLayout(RasteriseRowOf({mIgnoreLayers, MakeWarningIcon(this)}));
    column->addLayout(RasteriseRowOf({mSingleImage, MakeWarningIcon(this)}));
    column->addWidget(mSeparateImages);
    column->addWidget(MakeRasteriseSeparator(this));
    column->addLayout(RasteriseRowOf({keepOriginal, placement}));
    column->addStretch(1);

    // The two maps use different offsets so that a colour space has the same value in both. CMYK
    // is combo item 3 and stores 3 + 0 = 3; as a radio button it has id 2 and stores 2 + 1 = 3.
    // Adding a space means changing both item lists, both counts and the enum together.
    GDict<int32_t, BlendToType> blendSpaces;
    MakeIndexValueMap(blendSpaces, 4, 0);
    GDict<int32_t, BlendToType> alternatives;
    MakeIndexValueMap(alternatives, 3, 1);
    GDict<int32_t, InsertCopyType> placements;
    MakeIndexValueMap(placements, 4, 0);
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution"), resolution));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AntiAliasing"), antiAliasing));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IndexImages"), indexed));
    AddHandler(new GalvCheckBoxHandler(GBuffer("BlendTo"), mBlendTo));
    AddHandler(new GalvPopupHandler<BlendToType>(GBuffer("BlendToType"), mBlendSpace, blendSpaces));
    AddHandler(new GalvRadioButtonGroupHandler<BlendToType>(GBuffer("BlendToAlternativeType"),
                                                            fallbackSpaces, alternatives));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreBlendAndOverprint"), mIgnoreBlend));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreOptionalContent"), mIgnoreLayers));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ForceIntoSingleImage"), mSingleImage));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ForceIntoSeparateImages"), mSeparateImages));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CreateCopy"), keepOriginal));
    AddHandler(new GalvPopupHandler<InsertCopyType>(GBuffer("InsertCopy"), placement, placements));
    (new GalvCheckPaneConnector(this, mBlendTo))->AddPane(mBlendSpace);
    (new GalvCheckPaneConnector(this, keepOriginal))->AddPane(placement);

    // The compression widget has no handler in this pane, so its values are loaded here by hand.
    ReadCompression();
    // The first visibility is worked out from the visitor's settings and not from the widgets. The
    // group shows only if blending is on and the target is the page's space. With neither setting
    // present, blending counts as off and the group starts hidden.
    mFallback->setVisible(
        RasteriseSettingOr<bool>(visitor, "BlendTo", false) &&
        RasteriseSettingOr<BlendToType>(visitor, "BlendToType",
                                        GOVChangeRasteriseSelection::kBlendToPageSpace) ==
            GOVChangeRasteriseSelection::kBlendToPageSpace);

    // Only now, so that reading wrote nothing back.
    connect(mCompression, &GMOvCompressionOptionsWidget::DoWriteVisitor, this,
            &GMOvChangeRasteriseSelection::WriteCompression);
    connect(mBlendTo, &QCheckBox::stateChanged, this,
            &GMOvChangeRasteriseSelection::BlendToChanged);
    // The overload is named because currentIndexChanged can exist in more than one form. The slot
    // takes no argument and asks the combo box for its index instead, so BlendToChanged can call
    // it too.
    connect(mBlendSpace, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvChangeRasteriseSelection::ShowFallbackForCombo);
    connect(mIgnoreBlend, &QCheckBox::stateChanged, this,
            &GMOvChangeRasteriseSelection::IgnoreChanged);
    connect(mIgnoreLayers, &QCheckBox::stateChanged, this,
            &GMOvChangeRasteriseSelection::IgnoreChanged);
    connect(mSingleImage, &QCheckBox::stateChanged, this,
            &GMOvChangeRasteriseSelection::SingleImageChanged);
    connect(mSeparateImages, &QCheckBox::stateChanged, this,
            &GMOvChangeRasteriseSelection::SeparateImagesChanged);
}

GMOvChangeRasteriseSelection::~GMOvChangeRasteriseSelection() = default;

// Type and quality are looked up independently: a missing type gives method 2 and a missing
// quality gives 0, so a quality stored without a type is still shown. The type is converted to a
// plain number for the widget, and WriteCompression converts it back, so both directions must use
// the same numbering.
void GMOvChangeRasteriseSelection::ReadCompression() {
    const GOVisitorBase* visitor = GetVisitor();
    int32_t method = kRasteriseDefaultMethod;
    const GSharedObject<GValueImp> type = visitor->GetSetting(GBuffer("CompressionType"));
    if (const auto* held = GetValueAs<GOVImageCompressionType>(type.Get()))
        method = int32_t(*held);
    mCompression->SetCompression(method,
                                 RasteriseSettingOr<int32_t>(visitor, "CompressionQuality", 0));
}

// Runs when the compression widget asks for its values to be written. Both settings are replaced
// before the single commit, so the commit never sees a new type beside an old quality.
void GMOvChangeRasteriseSelection::WriteCompression() {
    GOVisitorBase* visitor = GetVisitor();
    visitor->SetSetting(GBuffer("CompressionType"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GOVImageCompressionType>(
                            GOVImageCompressionType(mCompression->GetMethod()))));
    visitor->SetSetting(
        GBuffer("CompressionQuality"),
        GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCompression->GetQuality())));
    CommitVisitorSettings();
}

// Index 0 is the page's own blend space, the one choice that needs a substitute. The blend check
// box is not looked at here, so the group's state depends on the combo box alone.
void GMOvChangeRasteriseSelection::ShowFallbackForCombo() {
    mFallback->setVisible(mBlendSpace->currentIndex() == 0);
}

// Clearing the box also clears the single image option, which requires blending. That in turn
// calls SingleImageChanged with an unchecked state, which returns at once. On ticking, the
// fallback group comes back only if the combo box is at index 0.
void GMOvChangeRasteriseSelection::BlendToChanged(int state) {
    if (IsRasteriseChecked(state)) {
        ShowFallbackForCombo();
    } else {
        mFallback->setVisible(false);
        mSingleImage->setChecked(false);
    }
}

// Shared by both ignore boxes, as the rule is the same for either: a single image needs both, and
// separate images allow neither. Clearing one is enough to clear the single image option, but the
// other ignore box stays as it is. A partly checked state matches neither branch and changes
// nothing.
void GMOvChangeRasteriseSelection::IgnoreChanged(int state) {
    if (state == Qt::Unchecked)
        mSingleImage->setChecked(false);
    else if (IsRasteriseChecked(state))
        mSeparateImages->setChecked(false);
}

// Ticking this option brings its requirements along, while clearing it leaves them as they are.
// Each setChecked that changes a box runs that box's own slot before the next line; ticking an
// ignore box, for instance, already clears separate images through IgnoreChanged. The last line is
// still needed for the case where both ignore boxes were ticked before, since then they send no
// signal.
void GMOvChangeRasteriseSelection::SingleImageChanged(int state) {
    if (!IsRasteriseChecked(state))
        return;
    mBlendTo->setChecked(true);
    mIgnoreBlend->setChecked(true);
    mIgnoreLayers->setChecked(true);
    mSeparateImages->setChecked(false);
}

// The counterpart of SingleImageChanged. Starting with a single image, ticking this clears the
// first ignore box, whose slot clears the single image option, and then the second ignore box.
// Blending stays ticked, because separate images do not rule it out. Clearing this option changes
// no other box.
void GMOvChangeRasteriseSelection::SeparateImagesChanged(int state) {
    if (!IsRasteriseChecked(state))
        return;
    mIgnoreBlend->setChecked(false);
    mIgnoreLayers->setChecked(false);
    mSingleImage->setChecked(false);
}
