/*
 * Builds the widgets that edit one colour-remap rule and keeps them in line with it. As a rule, a
 * handler checks mUpdating, changes the rule directly or through GMOvColorRemapData, announces
 * valueChanged and lets UpdateFromRule read the rule back into the widgets. Setting widgets there
 * fires the same signals again, and mUpdating turns them away. Popup entries, stacked pages and
 * rule kinds are matched by index, so the order in which they are added is part of the logic.
 * Colours also arrive from the current-colour provider and a lookup callback, and a preference
 * sets the scale of the RGB ranges.
 */
#include "ui/paneframework/widgets/GMOvColorRemapDataPane.h"

#include "core/localization/GStringTable.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "pdf/objects/GAScratchDoc.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvColorRemapData.h"
#include "ui/paneframework/widgets/GMOvColorRemapPanes.h"
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBox.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUILabColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIPreferenceBridge.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"
#include "ui/paneframework/widgets/GovCmykSlidersView.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/services/GOColorPatchContents.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int32_t kRemapDataPaneRemapText = 5205200;
constexpr int32_t kRemapDataPaneToText = 474452;
constexpr int32_t kRemapDataPaneOverprintText = 5205201;
constexpr int32_t kRemapDataPaneColorSpaceText = 5205202;
constexpr int32_t kRemapDataPaneColorText = 5204918;
constexpr int32_t kRemapDataPaneColorRangeText = 5205203;
constexpr int32_t kRemapDataPaneChannelText = 5205204;
constexpr int32_t kRemapDataPaneAllOtherText = 471762;
constexpr int32_t kRemapDataPaneKeepText = 471763;
constexpr int32_t kRemapDataPaneICCBoxText = 471931;
constexpr int32_t kRemapDataPaneTintText = 5203750;
constexpr int32_t kRemapDataPaneFromText = 471750;
constexpr int32_t kRemapDataPaneToRangeText = 471751;
constexpr int32_t kRemapDataPanePercentText = 472031;
// The colour kinds: "User Swatch", the device and calibrated spaces, "Lab", then (source only)
// the two special kinds.
constexpr int32_t kRemapDataPaneKindTexts[9] = {473356, 472614, 472615,  472616, 472617,
                                                472618, 472619, 5205205, 5205206};
// Entry i stands for range space i + 1: OnRangeSpaceChosen adds the 1 and UpdateFromRule takes it
// off again, so the order must not change.
constexpr int32_t kRemapDataPaneRangeSpaceTexts[5] = {472614, 472615, 472616, 472617, 472618};
// Rows of the range grids: gray; red, green, blue; cyan, magenta, yellow, black.
constexpr int32_t kRemapDataPaneRangeRowTexts[8] = {471766,  11010004, 11010005, 11010006,
                                                    5203315, 5203316,  5203317,  5203318};
constexpr const char* kRemapDataPaneRangeRowNames[8] = {"gray", "red",     "green",  "blue",
                                                        "cyan", "magenta", "yellow", "black"};
// The RGB boxes' maximum on the 0 to 255 scale: 100 x 2.55 as a double, just below 255.
constexpr double kRemapDataPaneRGBMaximum = 100.0 * 2.55;
// The rule keeps percent; only the boxes use the other scale. 40 percent is shown as 40 x 2.55 =
// 102, and StoreRanges divides 102 by 2.55 to get 40 back.
constexpr double kRemapDataPaneRGBFactor = 2.55;
// The colour lookup's kinds (any colour, spot colours) and its answer when the user chose one.
constexpr int32_t kRemapDataPaneLookupAny = 0;
constexpr int32_t kRemapDataPaneLookupSpots = 1;
constexpr int32_t kRemapDataPaneLookupChosen = 2;
// Entries of the source colour-kind popup that stand for the special kinds.
constexpr int kRemapDataPaneGrayEntry = 7;
constexpr int kRemapDataPaneBlackEntry = 8;

GADoc RemapDataPaneScratchDoc() {
    if (GODocument* scratch = GODocument::ScratchDocument())
        return scratch->GetPDFDoc();
    return GetSharedScratchDoc();
}

QWidget* RemapDataPaneHeading(int32_t text, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* label = new QLabel(GetLocalizedQString(text), holder);
    QFont font = label->font();
    font.setWeight(75);
    label->setFont(font);
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(label);
    box->addStretch();
    return holder;
}

QFrame* RemapDataPaneLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

bool RemapDataPaneIsICC(const GOColorSpec& colour) {
    return colour.HasColorSpace() &&
           colour.GetColorSpace()->GetType() == GOColorSpaceResource::kICCBased;
}

// The page of a colour stack showing a colour of the rule's colour type: gray (or ICC-based),
// RGB, CMYK, Lab and the colour type 6 page; -1 for a type without a page. The source and the
// target stacks order their last pages differently.
int32_t RemapDataPaneColorPage(int32_t colorType, const GOColorSpec& colour, int32_t iccPage,
                               int32_t type6Page) {
    // A device space and its calibrated counterpart have the same components and so share a page.
    // Type 0 is ambiguous, so the colour decides: an ICC-based one goes to the caller's
    // information page (5 on the source side, 4 on the target side), any other to the tint page 0.
    switch (colorType) {
    case 0:
        return RemapDataPaneIsICC(colour) ? iccPage : 0;
    case 1:
    case 4:
        return 1;
    case 2:
    case 5:
        return 2;
    case 3:
        return 3;
    case 6:
        return type6Page;
    default:
        return -1;
    }
}

GOColorSpec RemapDataPaneGray(double value) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                       std::make_unique<GOTintValue>(value));
}

} // namespace

GMOvColorRemapDataPane::GMOvColorRemapDataPane(GOColorRemapRule* rule, bool showPickButtons)
    : QWidget(nullptr), mShowPickButtons(showPickButtons),
      mData(std::make_unique<GMOvColorRemapData>(rule)),
      mSourceColorPatch(std::make_unique<GOColorPatchContents>(nullptr)),
      mSourceChannelPatch(std::make_unique<GOColorPatchContents>(nullptr)),
      mTargetChannelPatch(std::make_unique<GOColorPatchContents>(nullptr)),
      mTargetColorPatch(std::make_unique<GOColorPatchContents>(nullptr)) {
    // The provider must exist before the two sides are built, because their cards and sub-panes
    // are told at construction whether there is one. The hook also reports through mOwnsProvider
    // whether the destructor has to delete it.
    if (GCurrentColorHook* hook = GetCurrentColorHook())
        mProvider = hook->CreateProvider(mOwnsProvider);
    mDefaultSeparation =
        GSharedObject<GOColorSpaceResource>(GMOvColorRemapData::CreateDefaultSeparationSpace());
    QWidget* sourceSide = BuildSourceSide();
    QWidget* targetSide = BuildTargetSide();
    mGrayToCMYKPane = new GMOvColorRemapGrayToCMYKPane(mData.get(), this);
    mOverprintPane = new GMOvColorRemapOverprintPane(mData.get(), this);

    auto* grayPage = new QWidget(this);
    auto* grayBox = new QVBoxLayout(grayPage);
    grayBox->setContentsMargins(0, 0, 0, 0);
    grayBox->addWidget(RemapDataPaneLine(grayPage));
    grayBox->addWidget(mGrayToCMYKPane);
    mGrayToCMYKStack = new QStackedLayout;
    mGrayToCMYKStack->setObjectName(QStringLiteral("grayToCMYKStack"));
    mGrayToCMYKStack->addWidget(grayPage);
    // The empty second page takes the place of the gray-to-CMYK options whenever the rule is not
    // such a conversion.
    mGrayToCMYKStack->addWidget(new QWidget(this));

    auto* main = new QVBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(RemapDataPaneHeading(kRemapDataPaneRemapText, this));
    main->addWidget(sourceSide);
    main->addWidget(RemapDataPaneLine(this));
    main->addWidget(RemapDataPaneHeading(kRemapDataPaneToText, this));
    main->addWidget(targetSide);
    main->addLayout(mGrayToCMYKStack);
    main->addWidget(RemapDataPaneLine(this));
    main->addWidget(RemapDataPaneHeading(kRemapDataPaneOverprintText, this));
    main->addWidget(mOverprintPane);
    main->addStretch();
    setLayout(main);

    // Runs once all panes and stacks exist, since it touches each of them, and before the handlers
    // are connected, so the first fill is no user change.
    UpdateFromRule();
    if (mProvider) {
        // Attaching makes Changed run when the current colours change; the state at this moment
        // has to be fetched by hand. The pick buttons are connected only when there is a provider.
        mProvider->Attach(this, 0);
        UpdateGrabActions();
        connect(mSourceColorCard->GetButtons(), &GMOvPickColorButtons::PickButtonClicked, this,
                [this] { PickColor(false); });
        connect(mTargetColorCard->GetButtons(), &GMOvPickColorButtons::PickButtonClicked, this,
                [this] { PickColor(true); });
    }
    ConnectHandlers();
    if (mProvider) {
        connect(mSourceChannelCard->GetButtons(), &GMOvPickColorButtons::PickButtonClicked, this,
                [this] { PickSpot(false); });
        connect(mTargetChannelCard->GetButtons(), &GMOvPickColorButtons::PickButtonClicked, this,
                [this] { PickSpot(true); });
    }
    connect(mICCBox, &QCheckBox::stateChanged, this, &GMOvColorRemapDataPane::OnICCBoxChanged);
    // The overprint and gray-to-CMYK panes pass their signal straight on: what they edit has no
    // effect on the other widgets, so no refresh is needed.
    connect(mOverprintPane, &GMOvColorRemapOverprintPane::valueChanged, this,
            &GMOvColorRemapDataPane::valueChanged);
    connect(mGrayToCMYKPane, &GMOvColorRemapGrayToCMYKPane::valueChanged, this,
            &GMOvColorRemapDataPane::valueChanged);
    // From here on a change of the RGB display preference reaches Changed.
    GQUIPreferenceBridge::Instance().Attach(this, 0);
}

GMOvColorRemapDataPane::~GMOvColorRemapDataPane() {
    if (mProvider) {
        // Detached first, so that a provider which lives on does not notify a destroyed pane. Only
        // an owned provider is deleted.
        mProvider->Detach(this);
        if (mOwnsProvider)
            delete mProvider;
    }
    GQUIPreferenceBridge::Instance().Detach(this);
    // The previews (children) must not keep the patches once they are gone.
    for (GMOvColorExampleCard* card :
         {mSourceColorCard, mSourceChannelCard, mTargetColorCard, mTargetChannelCard})
        card->SetPatch(nullptr);
}

// The page numbers follow the order in which BuildSourceSide fills mSourceStack. A specific colour
// and the special ranges share page 1, where the colour-kind popup tells them apart. For an
// unknown kind -1 leaves the current page showing.
int32_t GMOvColorRemapDataPane::SourcePageIndex(int32_t sourceType) {
    switch (sourceType) {
    case GOColorRemapRule::kSourceColorSpace:
        return 0;
    case GOColorRemapRule::kSourceSpecificColor:
    case GOColorRemapRule::kSourceSpecialRange:
        return 1;
    case GOColorRemapRule::kSourceColorRange:
        return 2;
    case GOColorRemapRule::kSourceChannel:
        return 3;
    case GOColorRemapRule::kSourceAllOther:
        return 4;
    default:
        return -1;
    }
}

double GMOvColorRemapDataPane::RgbToDisplay(double percent) {
    return GQUIPreferenceBridge::Instance().RGBValuesInPercent()
               ? percent
               : percent * kRemapDataPaneRGBFactor;
}

QWidget* GMOvColorRemapDataPane::BuildSourceSide() {
    auto* container = new QWidget(this);
    mSourceTypePopup = new QComboBox(container);
    mSourceTypePopup->setObjectName(QStringLiteral("sourceTypePopup"));
    // The entry order is what SourceTypeOfEntry decodes. There is no entry for the "all other"
    // kind: such a rule hides this popup and shows the label instead.
    for (int32_t id : {kRemapDataPaneColorSpaceText, kRemapDataPaneColorText,
                       kRemapDataPaneColorRangeText, kRemapDataPaneChannelText})
        mSourceTypePopup->addItem(GetLocalizedQString(id));
    mAllOtherLabel = new QLabel(GetLocalizedQString(kRemapDataPaneAllOtherText), container);
    mAllOtherLabel->setObjectName(QStringLiteral("allOtherLabel"));
    // The pages read from and write to the shared mData, so a change made in one of them is
    // visible to the others through the rule.
    mColorSpacePane = new GMOvColorRemapColorSpacePane(mData.get(), mShowPickButtons,
                                                       mProvider != nullptr, container);
    mColorSpacePane->setObjectName(QStringLiteral("sourceColorSpacePane"));
    QWidget* colorPage = BuildSourceColorPage(container);
    QWidget* rangePage = BuildSourceRangePage(container);
    QWidget* channelPage = BuildSourceChannelPage(container);
    mSourceStack = new QStackedLayout;
    mSourceStack->setObjectName(QStringLiteral("sourceStack"));
    mSourceStack->addWidget(mColorSpacePane);
    mSourceStack->addWidget(colorPage);
    mSourceStack->addWidget(rangePage);
    mSourceStack->addWidget(channelPage);
    // Page 4, for the "all other" kind, which has nothing to set.
    mSourceStack->addWidget(new QWidget(container));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 5, 0, 5);
    row->addWidget(mSourceTypePopup);
    auto* box = new QVBoxLayout(container);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(row);
    box->addWidget(mAllOtherLabel);
    box->addLayout(mSourceStack);
    connect(mColorSpacePane, &GMOvColorRemapColorSpacePane::valueChanged, this,
            &GMOvColorRemapDataPane::OnSubPaneChanged);
    return container;
}

QWidget* GMOvColorRemapDataPane::BuildSourceColorPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("sourceColorPage"));
    mSourcePage.mPopup = new QComboBox(page);
    mSourcePage.mPopup->setObjectName(QStringLiteral("sourceColorKindPopup"));
    // All nine kinds are offered: entries 0 to 6 equal the colour-space keys, 7 and 8 are the
    // special ranges that only a source can have.
    for (int32_t id : kRemapDataPaneKindTexts)
        mSourcePage.mPopup->addItem(GetLocalizedQString(id));

    auto* tintPage = new QWidget(page);
    mSourcePage.mTintLabel = new QLabel(tintPage);
    mSourcePage.mTintLabel->setObjectName(QStringLiteral("sourceTintLabel"));
    mSourcePage.mTintGrid = new GQUIGrayColoredSliderGrid(
        tintPage, GetLocalizedString(kRemapDataPaneTintText), GQUIGrayColoredSliderGrid::kByName);
    mSourcePage.mTintGrid->setObjectName(QStringLiteral("sourceTintGrid"));
    mSourcePage.mTintGrid->SetValue(1.0);
    auto* tintBox = new QVBoxLayout(tintPage);
    tintBox->setContentsMargins(0, 0, 0, 0);
    tintBox->addWidget(mSourcePage.mTintLabel);
    tintBox->addWidget(mSourcePage.mTintGrid);
    tintBox->addStretch();
    mSourcePage.mGrayGrid =
        new GQUIGrayColoredSliderGrid(page, GString(), GQUIGrayColoredSliderGrid::kByName);
    mSourcePage.mGrayGrid->setObjectName(QStringLiteral("sourceGrayGrid"));
    mSourcePage.mRGBGrid = new GQUIRGBColoredSliderGrid(page);
    mSourcePage.mRGBGrid->setObjectName(QStringLiteral("sourceRGBGrid"));
    mSourcePage.mCMYKView = new GovCmykSlidersView(page);
    mSourcePage.mCMYKView->setObjectName(QStringLiteral("sourceCMYKView"));
    auto* iccBoxPage = new QWidget(page);
    mICCBox = new QCheckBox(GetLocalizedQString(kRemapDataPaneICCBoxText), iccBoxPage);
    mICCBox->setObjectName(QStringLiteral("includeICCTagged"));
    auto* iccBoxLayout = new QVBoxLayout(iccBoxPage);
    iccBoxLayout->setContentsMargins(0, 0, 0, 0);
    iccBoxLayout->addWidget(mICCBox);
    iccBoxLayout->addStretch();
    auto* infoPage = new QWidget(page);
    mSourcePage.mAlternateLabel = new QLabel(infoPage);
    mSourcePage.mAlternateLabel->setObjectName(QStringLiteral("sourceAlternateLabel"));
    mSourcePage.mProfileLabel = new QLabel(infoPage);
    mSourcePage.mProfileLabel->setObjectName(QStringLiteral("sourceProfileLabel"));
    auto* infoBox = new QVBoxLayout(infoPage);
    infoBox->setContentsMargins(0, 0, 0, 0);
    infoBox->addWidget(mSourcePage.mAlternateLabel);
    infoBox->addWidget(mSourcePage.mProfileLabel);
    infoBox->addStretch();
    mSourcePage.mLabGrid = new GQUILabColoredSliderGrid(page);
    mSourcePage.mLabGrid->setObjectName(QStringLiteral("sourceLabGrid"));

    // Page numbers: 0 tint, 1 gray, 2 RGB, 3 CMYK, 4 check box for ICC-based colours, 5 alternate
    // space and profile, 6 Lab. UpdateFromRule and RemapDataPaneColorPage count on this order.
    mSourceColorStack = new QStackedLayout;
    mSourceColorStack->setObjectName(QStringLiteral("sourceColorStack"));
    for (QWidget* widget :
         {tintPage, static_cast<QWidget*>(mSourcePage.mGrayGrid),
          static_cast<QWidget*>(mSourcePage.mRGBGrid), static_cast<QWidget*>(mSourcePage.mCMYKView),
          iccBoxPage, infoPage, static_cast<QWidget*>(mSourcePage.mLabGrid)})
        mSourceColorStack->addWidget(widget);

    mSourceColorPatch->SetColor(RemapDataPaneGray(50.0));
    mSourceColorCard = new GMOvColorExampleCard(mShowPickButtons, mProvider != nullptr, page);
    mSourceColorCard->setObjectName(QStringLiteral("sourceColorCard"));
    // The card gets a plain pointer while this object owns the patch, which is why the destructor
    // takes the patches away from the cards.
    mSourceColorCard->SetPatch(mSourceColorPatch.get());
    page->setLayout(MakeRemapPageLayout(mSourcePage.mPopup, mSourceColorStack, mSourceColorCard));
    // The two flags are fill and target. These connections do not depend on a provider; GrabColor
    // itself returns when there is none.
    connect(mSourceColorCard->GetButtons(), &GMOvPickColorButtons::FillActionTriggered, this,
            [this] { GrabColor(true, false); });
    connect(mSourceColorCard->GetButtons(), &GMOvPickColorButtons::StrokeActionTriggered, this,
            [this] { GrabColor(false, false); });
    return page;
}

QWidget* GMOvColorRemapDataPane::BuildSourceRangePage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("sourceRangePage"));
    mRangePopup = new QComboBox(page);
    mRangePopup->setObjectName(QStringLiteral("rangeSpacePopup"));
    for (int32_t id : kRemapDataPaneRangeSpaceTexts)
        mRangePopup->addItem(GetLocalizedQString(id));
    const bool percent = GQUIPreferenceBridge::Instance().RGBValuesInPercent();
    const auto makeBox = [page, percent](int32_t row, const char* side) {
        auto* box = new GQUIDoubleSpinBox(page);
        box->setObjectName(QStringLiteral("%1%2").arg(
            QLatin1String(kRemapDataPaneRangeRowNames[row]), QLatin1String(side)));
        // With tracking on, typing 50 would first report 5. That value would be stored, and the
        // refresh would tighten the limit of the other box while the user is still typing.
        box->setKeyboardTracking(false);
        box->setDecimals(2);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setMinimum(0);
        // Rows 1 to 3 are red, green and blue. Only they follow the preference; gray and CMYK are
        // in percent whatever it says.
        const bool rgb = row >= 1 && row <= 3;
        box->setMaximum(rgb && !percent ? kRemapDataPaneRGBMaximum : 100.0);
        box->setFixedWidth(50);
        return box;
    };
    mRangeStack = new QStackedLayout;
    mRangeStack->setObjectName(QStringLiteral("rangeStack"));
    // First row and number of rows of each grid: row 0 for gray, 1 to 3 for RGB, 4 to 7 for CMYK.
    // The boxes of all grids lie in the same two arrays under these row numbers, which the
    // handlers and UpdateFromRule use to find them.
    const struct {
        int32_t first;
        int32_t count;
    } grids[3] = {{0, 1}, {1, 3}, {4, 4}};
    for (int32_t g = 0; g < 3; ++g) {
        auto* holder = new QWidget(page);
        auto* grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        for (int32_t r = 0; r < grids[g].count; ++r) {
            const int32_t row = grids[g].first + r;
            mRangeFrom[row] = makeBox(row, "From");
            mRangeTo[row] = makeBox(row, "To");
            auto* unit = new QLabel(holder);
            // Only the RGB unit labels are kept, because Changed rewrites them when the preference
            // switches between percent and the 0 to 255 scale.
            if (g == 1) {
                unit->setText(percent ? GetLocalizedQString(kRemapDataPanePercentText)
                                      : QStringLiteral("/255"));
                unit->setObjectName(
                    QStringLiteral("%1Unit").arg(QLatin1String(kRemapDataPaneRangeRowNames[row])));
                mRGBUnits[r] = unit;
            } else {
                unit->setText(GetLocalizedQString(kRemapDataPanePercentText));
            }
            mRangeFrom[row]->setParent(holder);
            mRangeTo[row]->setParent(holder);
            grid->addWidget(
                new QLabel(GetLocalizedQString(kRemapDataPaneRangeRowTexts[row]), holder), r, 0);
            grid->addWidget(new QLabel(GetLocalizedQString(kRemapDataPaneFromText), holder), r, 1);
            grid->addWidget(mRangeFrom[row], r, 2);
            grid->addWidget(new QLabel(GetLocalizedQString(kRemapDataPaneToRangeText), holder), r,
                            3);
            grid->addWidget(mRangeTo[row], r, 4);
            grid->addWidget(unit, r, 5);
        }
        // The grids for gray and RGB are shorter than the CMYK one; the stretch after their last
        // row and column keeps them in the top left corner.
        if (g < 2) {
            grid->setColumnStretch(6, 1);
            grid->setRowStretch(grids[g].count, 1);
        }
        mRangeStack->addWidget(holder);
    }
    auto* card = new GMOvColorExampleCard(mShowPickButtons, mProvider != nullptr, page);
    // A range has no single colour to preview, so the card stays on page 1, the one the colour
    // page also uses for the special ranges.
    card->setCurrentIndex(1);
    page->setLayout(MakeRemapPageLayout(mRangePopup, mRangeStack, card));
    return page;
}

QWidget* GMOvColorRemapDataPane::BuildSourceChannelPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("sourceChannelPage"));
    mSourceChannelPopup = new QComboBox(page);
    mSourceChannelPopup->setObjectName(QStringLiteral("sourceChannelPopup"));
    // The separators make entry numbers differ from channel numbers, so the entries are filled,
    // selected and read only through the channel popup functions, each time with the same side.
    FillChannelPopup(mSourceChannelPopup, kColorRemapSourceSide);
    SetUniformComboItemSizes(mSourceChannelPopup);
    mSourceSpotLabel = new QLabel(page);
    mSourceSpotLabel->setObjectName(QStringLiteral("sourceSpotLabel"));
    mSourceChannelPatch->SetColor(RemapDataPaneGray(100.0));
    auto* labelBox = new QVBoxLayout;
    labelBox->setContentsMargins(0, 0, 0, 0);
    labelBox->addWidget(mSourceSpotLabel);
    labelBox->addStretch();
    mSourceChannelCard = new GMOvColorExampleCard(mShowPickButtons, mProvider != nullptr, page);
    mSourceChannelCard->setObjectName(QStringLiteral("sourceChannelCard"));
    mSourceChannelCard->SetPatch(mSourceChannelPatch.get());
    page->setLayout(MakeRemapPageLayout(mSourceChannelPopup, labelBox, mSourceChannelCard));
    connect(mSourceChannelCard->GetButtons(), &GMOvPickColorButtons::FillActionTriggered, this,
            [this] { GrabSpot(true, false); });
    connect(mSourceChannelCard->GetButtons(), &GMOvPickColorButtons::StrokeActionTriggered, this,
            [this] { GrabSpot(false, false); });
    return page;
}

QWidget* GMOvColorRemapDataPane::BuildTargetSide() {
    auto* container = new QWidget(this);
    mTargetTypePopup = new QComboBox(container);
    mTargetTypePopup->setObjectName(QStringLiteral("targetTypePopup"));
    // The entries are keep, convert and replace. Their order has to match both kTypes in
    // OnTargetTypeChosen and the first three pages of mTargetStack.
    for (int32_t id :
         {kRemapDataPaneKeepText, kRemapDataPaneColorSpaceText, kRemapDataPaneColorText})
        mTargetTypePopup->addItem(GetLocalizedQString(id));
    mToColorSpacePane =
        new GMOvColorRemapToColorspacePane(mData.get(), mShowPickButtons, mProvider, container);
    mToColorSpacePane->setObjectName(QStringLiteral("targetColorSpacePane"));
    QWidget* colorPage = BuildTargetColorPage(container);
    QWidget* channelPage = BuildTargetChannelPage(container);
    mTargetStack = new QStackedLayout;
    mTargetStack->setObjectName(QStringLiteral("targetStack"));
    // Page 0 is empty since keeping the colour needs no settings; the channel page comes last as
    // page 3, for which the type popup has no entry.
    mTargetStack->addWidget(new QWidget(container));
    mTargetStack->addWidget(mToColorSpacePane);
    mTargetStack->addWidget(colorPage);
    mTargetStack->addWidget(channelPage);
    mTargetChannelPopup = new QComboBox(container);
    mTargetChannelPopup->setObjectName(QStringLiteral("targetChannelPopup"));
    FillChannelPopup(mTargetChannelPopup, kColorRemapTargetSide);
    SetUniformComboItemSizes(mTargetChannelPopup);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 5, 0, 0);
    row->addWidget(mTargetTypePopup);
    // Both popups share the row, but UpdateFromRule shows just one of them: the channel popup for
    // a channel source, the type popup otherwise.
    row->addWidget(mTargetChannelPopup);
    auto* box = new QVBoxLayout(container);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(row);
    box->addLayout(mTargetStack);
    box->addStretch();
    connect(mToColorSpacePane, &GMOvColorRemapToColorspacePane::valueChanged, this,
            &GMOvColorRemapDataPane::OnSubPaneChanged);
    return container;
}

QWidget* GMOvColorRemapDataPane::BuildTargetColorPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("targetColorPage"));
    mTargetPage.mPopup = new QComboBox(page);
    mTargetPage.mPopup->setObjectName(QStringLiteral("targetColorKindPopup"));
    // The target stops at key 6: the two special ranges describe a set of colours to look for and
    // cannot be a result.
    for (int32_t i = 0; i < 7; ++i)
        mTargetPage.mPopup->addItem(GetLocalizedQString(kRemapDataPaneKindTexts[i]));
    auto* tintPage = new QWidget(page);
    mTargetPage.mTintLabel = new QLabel(tintPage);
    mTargetPage.mTintLabel->setObjectName(QStringLiteral("targetTintLabel"));
    mTargetPage.mTintGrid = new GQUIGrayColoredSliderGrid(
        tintPage, GetLocalizedString(kRemapDataPaneTintText), GQUIGrayColoredSliderGrid::kByName);
    mTargetPage.mTintGrid->setObjectName(QStringLiteral("targetTintGrid"));
    mTargetPage.mTintGrid->SetValue(1.0);
    auto* tintBox = new QVBoxLayout(tintPage);
    tintBox->setContentsMargins(0, 0, 0, 0);
    tintBox->addWidget(mTargetPage.mTintLabel);
    tintBox->addWidget(mTargetPage.mTintGrid);
    tintBox->addStretch(1);
    mTargetPage.mGrayGrid =
        new GQUIGrayColoredSliderGrid(page, GString(), GQUIGrayColoredSliderGrid::kByName);
    mTargetPage.mGrayGrid->setObjectName(QStringLiteral("targetGrayGrid"));
    mTargetPage.mRGBGrid = new GQUIRGBColoredSliderGrid(page);
    mTargetPage.mRGBGrid->setObjectName(QStringLiteral("targetRGBGrid"));
    mTargetPage.mCMYKView = new GovCmykSlidersView(page);
    mTargetPage.mCMYKView->setObjectName(QStringLiteral("targetCMYKView"));
    auto* infoPage = new QWidget(page);
    mTargetPage.mAlternateLabel = new QLabel(infoPage);
    mTargetPage.mAlternateLabel->setObjectName(QStringLiteral("targetAlternateLabel"));
    mTargetPage.mProfileLabel = new QLabel(infoPage);
    mTargetPage.mProfileLabel->setObjectName(QStringLiteral("targetProfileLabel"));
    auto* infoBox = new QVBoxLayout(infoPage);
    infoBox->setContentsMargins(0, 0, 0, 0);
    infoBox->addWidget(mTargetPage.mAlternateLabel);
    infoBox->addWidget(mTargetPage.mProfileLabel);
    infoBox->addStretch();
    mTargetPage.mLabGrid = new GQUILabColoredSliderGrid(page);
    mTargetPage.mLabGrid->setObjectName(QStringLiteral("targetLabGrid"));
    // Without the ICC check box page of the source side the last pages move up: 4 is alternate
    // space and profile, 5 is Lab.
    mTargetColorStack = new QStackedLayout;
    mTargetColorStack->setObjectName(QStringLiteral("targetColorStack"));
    for (QWidget* widget :
         {tintPage, static_cast<QWidget*>(mTargetPage.mGrayGrid),
          static_cast<QWidget*>(mTargetPage.mRGBGrid), static_cast<QWidget*>(mTargetPage.mCMYKView),
          infoPage, static_cast<QWidget*>(mTargetPage.mLabGrid)})
        mTargetColorStack->addWidget(widget);
    mTargetColorPatch->SetColor(RemapDataPaneGray(50.0));
    mTargetColorCard = new GMOvColorExampleCard(mShowPickButtons, mProvider != nullptr, page);
    mTargetColorCard->setObjectName(QStringLiteral("targetColorCard"));
    mTargetColorCard->SetPatch(mTargetColorPatch.get());
    page->setLayout(MakeRemapPageLayout(mTargetPage.mPopup, mTargetColorStack, mTargetColorCard));
    connect(mTargetColorCard->GetButtons(), &GMOvPickColorButtons::FillActionTriggered, this,
            [this] { GrabColor(true, true); });
    connect(mTargetColorCard->GetButtons(), &GMOvPickColorButtons::StrokeActionTriggered, this,
            [this] { GrabColor(false, true); });
    return page;
}

QWidget* GMOvColorRemapDataPane::BuildTargetChannelPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("targetChannelPage"));
    mTargetSpotLabel = new QLabel(page);
    mTargetSpotLabel->setObjectName(QStringLiteral("targetSpotLabel"));
    mTargetChannelPatch->SetColor(RemapDataPaneGray(100.0));
    auto* labelBox = new QVBoxLayout;
    labelBox->setContentsMargins(0, 0, 0, 0);
    labelBox->addWidget(mTargetSpotLabel);
    labelBox->addStretch();
    mTargetChannelCard = new GMOvColorExampleCard(mShowPickButtons, mProvider != nullptr, page);
    mTargetChannelCard->setObjectName(QStringLiteral("targetChannelCard"));
    mTargetChannelCard->SetPatch(mTargetChannelPatch.get());
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(labelBox, 0, 0);
    // The card spans both rows while the label takes only the first, so the label can be hidden
    // without moving the card.
    grid->addLayout(mTargetChannelCard, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    connect(mTargetChannelCard->GetButtons(), &GMOvPickColorButtons::FillActionTriggered, this,
            [this] { GrabSpot(true, true); });
    connect(mTargetChannelCard->GetButtons(), &GMOvPickColorButtons::StrokeActionTriggered, this,
            [this] { GrabSpot(false, true); });
    return page;
}

void GMOvColorRemapDataPane::ConnectHandlers() {
    // The handlers take no argument and ask the popup for its index themselves; Qt drops the
    // surplus signal argument. The overload is named because the signal may exist in more than one
    // form.
    const auto onIndex = [this](QComboBox* popup, void (GMOvColorRemapDataPane::*handler)()) {
        connect(popup, QOverload<int>::of(&QComboBox::currentIndexChanged), this, handler);
    };
    onIndex(mSourceTypePopup, &GMOvColorRemapDataPane::OnSourceTypeChosen);
    onIndex(mSourcePage.mPopup, &GMOvColorRemapDataPane::OnSourceKindChosen);
    connect(mSourcePage.mTintGrid, &GQUIGrayColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnSourceSlidersChanged);
    connect(mSourcePage.mGrayGrid, &GQUIGrayColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnSourceSlidersChanged);
    connect(mSourcePage.mRGBGrid, &GQUIRGBColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnSourceSlidersChanged);
    connect(mSourcePage.mLabGrid, &GQUILabColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnSourceSlidersChanged);
    connect(mSourcePage.mCMYKView, &GovCmykSlidersView::ValueChanged, this,
            &GMOvColorRemapDataPane::OnSourceSlidersChanged);
    onIndex(mRangePopup, &GMOvColorRemapDataPane::OnRangeSpaceChosen);
    // All sixteen boxes lead to one handler, which stores the complete set for the current range
    // space and so need not know the box that changed.
    for (int32_t row = 0; row < 8; ++row) {
        for (GQUIDoubleSpinBox* box : {mRangeFrom[row], mRangeTo[row]})
            connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                    &GMOvColorRemapDataPane::OnRangeBoxChanged);
    }
    onIndex(mSourceChannelPopup, &GMOvColorRemapDataPane::OnSourceChannelChosen);
    onIndex(mTargetTypePopup, &GMOvColorRemapDataPane::OnTargetTypeChosen);
    onIndex(mTargetPage.mPopup, &GMOvColorRemapDataPane::OnTargetKindChosen);
    connect(mTargetPage.mTintGrid, &GQUIGrayColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnTargetSlidersChanged);
    connect(mTargetPage.mGrayGrid, &GQUIGrayColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnTargetSlidersChanged);
    connect(mTargetPage.mRGBGrid, &GQUIRGBColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnTargetSlidersChanged);
    connect(mTargetPage.mLabGrid, &GQUILabColoredSliderGrid::ValueChanged, this,
            &GMOvColorRemapDataPane::OnTargetSlidersChanged);
    connect(mTargetPage.mCMYKView, &GovCmykSlidersView::ValueChanged, this,
            &GMOvColorRemapDataPane::OnTargetSlidersChanged);
    onIndex(mTargetChannelPopup, &GMOvColorRemapDataPane::OnTargetChannelChosen);
}

// The last step of a change to the rule. Listeners are told first, then the widgets are set from
// the rule, which may have taken over more than the user touched, such as a remembered colour or a
// reset target.
void GMOvColorRemapDataPane::Done() {
    emit valueChanged();
    UpdateFromRule();
}

int32_t GMOvColorRemapDataPane::SourceTypeOfEntry(int entry) const {
    switch (entry) {
    case 0:
        return GOColorRemapRule::kSourceColorSpace;
    case 1: {
        // The "Color" entry covers two rule kinds. The colour-kind popup keeps its entry while
        // another source page is showing, so returning to "Color" with entry 7 or 8 still selected
        // gives a special range and not a specific colour.
        const int kind = mSourcePage.mPopup->currentIndex();
        return kind == kRemapDataPaneGrayEntry || kind == kRemapDataPaneBlackEntry
                   ? GOColorRemapRule::kSourceSpecialRange
                   : GOColorRemapRule::kSourceSpecificColor;
    }
    case 2:
        return GOColorRemapRule::kSourceColorRange;
    case 3:
        return GOColorRemapRule::kSourceChannel;
    default:
        return -1;
    }
}

void GMOvColorRemapDataPane::OnSourceTypeChosen() {
    if (mUpdating)
        return;
    const int32_t type = SourceTypeOfEntry(mSourceTypePopup->currentIndex());
    // An unchanged kind stops here, so that no valueChanged is sent for it.
    if (type < 0 || type == mData->GetSourceType())
        return;
    mData->SetSourceType(type);
    Done();
}

void GMOvColorRemapDataPane::OnSourceKindChosen() {
    if (mUpdating)
        return;
    const int entry = mSourcePage.mPopup->currentIndex();
    if (entry < 0)
        return;
    // The popup sits on the "Color" page, entry 1 of the source types, and already holds the new
    // choice, so this yields the kind that belongs to it.
    const int32_t type = SourceTypeOfEntry(1);
    if (type != mData->GetSourceType())
        mData->SetSourceType(type);
    // The kind has to be switched before this. Going from the gray range to CMYK, SetSourceType
    // first selects key 0, as a special range has no earlier space, and this call then puts the
    // remembered colour of key 3 in its place.
    if (type == GOColorRemapRule::kSourceSpecificColor)
        mData->SelectSourceColorSpace(entry);
    else
        mData->GetRule()->SetSpecialRange(entry == kRemapDataPaneGrayEntry
                                              ? GOColorRemapRule::kGrayRange
                                              : GOColorRemapRule::kBlackRange);
    Done();
}

void GMOvColorRemapDataPane::OnSourceSlidersChanged() {
    // The sliders belong to a specific colour; under any other kind their signals must not
    // overwrite the rule's source.
    if (mUpdating || mData->GetSourceType() != GOColorRemapRule::kSourceSpecificColor)
        return;
    // The current colour is needed for key 0, where the slider gives only a tint and the space has
    // to come from the colour in the rule.
    GOColorSpec current;
    mData->GetRule()->GetSourceColor(current);
    GOColorSpec colour;
    ColorFromSliders(mData->GetRule()->GetSourceColorType(), mSourcePage, current,
                     mDefaultSeparation.Get(), colour);
    // ColorFromSliders leaves the colour empty for a key it does not know. Passing it on would
    // turn the source into the default separation.
    if (!colour.HasColorSpace())
        return;
    mData->SetSourceColor(colour);
    Done();
}

void GMOvColorRemapDataPane::OnTargetSlidersChanged() {
    // The target page has sliders only for a replacement colour. The sequence is that of the
    // source side, with the target's colour, type and page.
    if (mUpdating || mData->GetTargetType() != GOColorRemapRule::kTargetReplace)
        return;
    GOColorSpec current;
    mData->GetRule()->GetTargetColor(current);
    GOColorSpec colour;
    ColorFromSliders(mData->GetRule()->GetTargetColorType(), mTargetPage, current,
                     mDefaultSeparation.Get(), colour);
    if (!colour.HasColorSpace())
        return;
    mData->SetTargetColor(colour);
    Done();
}

void GMOvColorRemapDataPane::OnRangeSpaceChosen() {
    if (mUpdating)
        return;
    const int entry = mRangePopup->currentIndex();
    // Entry 0 is range space 1. A popup without a selection also gives 1, because 0 is not a range
    // space and would be ignored.
    mData->SetRangeColorSpace(entry < 0 ? 1 : entry + 1);
    Done();
}

void GMOvColorRemapDataPane::OnRangeBoxChanged() {
    if (mUpdating)
        return;
    // StoreRanges sends valueChanged itself. The refresh afterwards moves the limits, so that a
    // From box ends where its To box now stands.
    StoreRanges();
    UpdateFromRule();
}

void GMOvColorRemapDataPane::StoreRanges() {
    const int32_t space = mData->GetRule()->GetRangeColorType();
    // Minimum and maximum alternate, two slots per component. Slots of components the space does
    // not have are stored as 0; for gray, 10 to 90 becomes 10, 90 and six zeros.
    double values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The value a box holds is the one it shows, rounded to its two decimals.
    const auto shown = [](const GQUIDoubleSpinBox* box) { return box->value(); };
    if (space == 1 || space == 4) {
        values[0] = shown(mRangeFrom[0]);
        values[1] = shown(mRangeTo[0]);
    } else if (space == 2 || space == 5) {
        // The boxes hold what is displayed, so the division must depend on the same preference as
        // RgbToDisplay. On the 0 to 255 scale a box with 51 stands for 51 / 2.55 = 20 percent.
        const bool percent = GQUIPreferenceBridge::Instance().RGBValuesInPercent();
        for (int32_t c = 0; c < 3; ++c) {
            values[2 * c] = shown(mRangeFrom[1 + c]);
            values[2 * c + 1] = shown(mRangeTo[1 + c]);
            if (!percent) {
                values[2 * c] /= kRemapDataPaneRGBFactor;
                values[2 * c + 1] /= kRemapDataPaneRGBFactor;
            }
        }
    } else if (space == 3) {
        // The CMYK boxes start at row 4, so black (c = 3) is read from row 7 into slots 6 and 7.
        for (int32_t c = 0; c < 4; ++c) {
            values[2 * c] = shown(mRangeFrom[4 + c]);
            values[2 * c + 1] = shown(mRangeTo[4 + c]);
        }
    } else {
        // For a type that is no range space no boxes apply, so nothing is stored or announced.
        return;
    }
    mData->SetRanges(space, values);
    emit valueChanged();
}

void GMOvColorRemapDataPane::OnSourceChannelChosen() {
    // An empty selection has no channel to read, so the rule keeps the one it has.
    if (mUpdating || mSourceChannelPopup->currentIndex() < 0)
        return;
    mData->GetRule()->SetSourceChannel(
        ChannelFromPopup(mSourceChannelPopup, kColorRemapSourceSide));
    Done();
}

void GMOvColorRemapDataPane::OnTargetChannelChosen() {
    if (mUpdating || mTargetChannelPopup->currentIndex() < 0)
        return;
    // Only the channel is written. The spot colour in the rule stays, and the refresh shows its
    // name again when the spot entry is chosen.
    mData->GetRule()->SetTargetChannel(
        ChannelFromPopup(mTargetChannelPopup, kColorRemapTargetSide));
    Done();
}

void GMOvColorRemapDataPane::OnTargetTypeChosen() {
    if (mUpdating)
        return;
    // Indexed by popup entry, so the conversion comes before the replacement here although the
    // texts are called colour space and colour.
    static constexpr int32_t kTypes[3] = {GOColorRemapRule::kTargetKeep,
                                          GOColorRemapRule::kTargetConvert,
                                          GOColorRemapRule::kTargetReplace};
    const int entry = mTargetTypePopup->currentIndex();
    if (entry < 0 || entry > 2)
        return;
    mData->SetTargetType(kTypes[entry]);
    Done();
}

void GMOvColorRemapDataPane::OnTargetKindChosen() {
    if (mUpdating)
        return;
    const int entry = mTargetPage.mPopup->currentIndex();
    if (entry < 0)
        return;
    // Entry and colour-space key are the same number here; the target has no special entries to
    // sort out first, as the source has.
    mData->SelectTargetColorSpace(entry);
    Done();
}

void GMOvColorRemapDataPane::OnICCBoxChanged() {
    if (mUpdating)
        return;
    mData->GetRule()->SetIncludeICCBased(mICCBox->isChecked());
    // No other widget depends on this switch, so the change is announced without a refresh.
    emit valueChanged();
}

void GMOvColorRemapDataPane::OnSubPaneChanged() {
    // The sub-pane has already changed the rule by itself. The refresh brings the rest into line,
    // for example the gray-to-CMYK options, which depend on the choices of both colour-space
    // panes.
    UpdateFromRule();
    emit valueChanged();
}

void GMOvColorRemapDataPane::GrabColor(bool fill, bool target) {
    if (!mProvider)
        return;
    const GOColorSpec* grabbed = fill ? mProvider->GetFillColor() : mProvider->GetStrokeColor();
    // The provider can be without a fill or stroke colour; the rule then stays as it is and
    // nothing is announced.
    if (!grabbed)
        return;
    // The grabbed colour belongs to the provider, so a clone made for the scratch document goes
    // into the rule. GrabSpot has no such step because SpotOf clones the Separation itself.
    GOCloneStrategyDeepRes strategy(RemapDataPaneScratchDoc(), false);
    GOColorSpec clone;
    clone.CloneInto(*grabbed, strategy);
    if (target)
        mData->SetTargetColor(clone);
    else
        mData->SetSourceColor(clone);
    Done();
}

void GMOvColorRemapDataPane::GrabSpot(bool fill, bool target) {
    if (!mProvider)
        return;
    const GOColorSpec* grabbed = fill ? mProvider->GetFillColor() : mProvider->GetStrokeColor();
    if (!grabbed)
        return;
    GOColorRemapRule& rule = *mData->GetRule();
    // The setters give no answer when they ignore a colour without a Separation. Comparing the
    // colour space before and after shows whether a spot was taken, and only then is the change
    // announced.
    GOColorSpec before;
    target ? rule.GetTargetColor(before) : rule.GetSourceColor(before);
    target ? mData->SetTargetSpotFrom(*grabbed) : mData->SetSourceSpotFrom(*grabbed);
    GOColorSpec after;
    target ? rule.GetTargetColor(after) : rule.GetSourceColor(after);
    if (after.GetColorSpace() != before.GetColorSpace())
        Done();
}

void GMOvColorRemapDataPane::PickColor(bool target) {
    std::unique_ptr<GOVLibraryColor> picked;
    // The rule is touched only if the user really chose something and the answer holds a valid
    // colour; a cancelled lookup ends here.
    if (CallColorLookupCallback(kRemapDataPaneLookupAny, picked) != kRemapDataPaneLookupChosen ||
        !picked || !picked->IsValid())
        return;
    if (target)
        mData->SetTargetColor(picked->GetColorSpec());
    else
        mData->SetSourceColor(picked->GetColorSpec());
    Done();
}

void GMOvColorRemapDataPane::PickSpot(bool target) {
    std::unique_ptr<GOVLibraryColor> picked;
    // Same procedure as PickColor, but the lookup is asked for spot colours, and of the answer
    // only the Separation is used.
    if (CallColorLookupCallback(kRemapDataPaneLookupSpots, picked) != kRemapDataPaneLookupChosen ||
        !picked || !picked->IsValid())
        return;
    if (target)
        mData->SetTargetSpotFrom(picked->GetColorSpec());
    else
        mData->SetSourceSpotFrom(picked->GetColorSpec());
    Done();
}

void GMOvColorRemapDataPane::UpdateGrabActions() {
    if (!mProvider)
        return;
    const bool fill = mProvider->GetFillState() == 1;
    const bool stroke = mProvider->GetStrokeState() == 1;
    const auto isSpot = [](const GOColorSpec* colour) {
        return colour && colour->HasColorSpace() &&
               colour->GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation;
    };
    // The colour is asked for only when its state allows grabbing. With an RGB fill and a
    // Separation stroke, the colour cards get both actions, while the cards for spots get only the
    // stroke action.
    const bool fillSpot = fill && isSpot(mProvider->GetFillColor());
    const bool strokeSpot = stroke && isSpot(mProvider->GetStrokeColor());
    mSourceColorCard->GetButtons()->SetGrabActionsEnabled(fill, stroke);
    mTargetColorCard->GetButtons()->SetGrabActionsEnabled(fill, stroke);
    // These three cards take a Separation and nothing else, so an action for an ordinary colour
    // would have no effect there.
    for (GMOvColorExampleCard* card :
         {mToColorSpacePane->GetCard(), mSourceChannelCard, mTargetChannelCard})
        card->GetButtons()->SetGrabActionsEnabled(fillSpot, strokeSpot);
}

void GMOvColorRemapDataPane::Changed(Subject* subject) {
    // Two subjects report here. A change of the current colour affects only which grab actions are
    // enabled and leaves the rule and the other widgets alone.
    if (mProvider && subject == mProvider) {
        UpdateGrabActions();
        return;
    }
    if (subject != &GQUIPreferenceBridge::Instance())
        return;
    const bool percent = GQUIPreferenceBridge::Instance().RGBValuesInPercent();
    for (QLabel* unit : mRGBUnits)
        unit->setText(percent ? GetLocalizedQString(kRemapDataPanePercentText)
                              : QStringLiteral("/255"));
    for (int32_t row = 1; row <= 3; ++row) {
        for (GQUIDoubleSpinBox* box : {mRangeFrom[row], mRangeTo[row]}) {
            // Lowering the maximum clips the value and would send valueChanged, and mUpdating is
            // not set here. A box showing 204 for 80 percent would be cut to 100, and
            // OnRangeBoxChanged would store that as the new range.
            const QSignalBlocker blocker(box);
            box->setMaximum(percent ? 100.0 : kRemapDataPaneRGBMaximum);
        }
    }
    // The boxes still hold numbers on the old scale; this sets them again from the percent values
    // in the rule.
    UpdateFromRule();
}

void GMOvColorRemapDataPane::UpdateFromRule() {
    // The earlier state is put back at the end instead of false, so that a nested call does not
    // open the handlers while an outer refresh is still running.
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    const GOColorRemapRule& rule = *mData->GetRule();
    const int32_t sourceType = rule.GetSourceKind();
    const int32_t targetType = rule.GetTargetKind();
    const bool channelSource = sourceType == GOColorRemapRule::kSourceChannel;
    // A channel can only be mapped to a channel, so with such a source the choice of target type
    // gives way to the channel popup.
    mTargetChannelPopup->setVisible(channelSource);
    mTargetTypePopup->setVisible(!channelSource);
    mAllOtherLabel->setVisible(sourceType == GOColorRemapRule::kSourceAllOther);
    mSourceTypePopup->setVisible(sourceType != GOColorRemapRule::kSourceAllOther);
    GOColorSpec sourceColour;
    rule.GetSourceColor(sourceColour);

    switch (sourceType) {
    case GOColorRemapRule::kSourceColorSpace:
        mSourceTypePopup->setCurrentIndex(0);
        // The colour-space pane is refreshed only while it is in use, unlike the target's pane
        // further down.
        mColorSpacePane->UpdateFromRule();
        break;
    case GOColorRemapRule::kSourceSpecificColor:
        // Card page 0 shows the patch, which ShowColorOnPage fills with the rule's colour.
        mSourceColorCard->setCurrentIndex(0);
        mSourceTypePopup->setCurrentIndex(1);
        ShowColorOnPage(rule.GetSourceColorType(), sourceColour, mSourceColorPatch.get(),
                        mSourcePage);
        break;
    case GOColorRemapRule::kSourceColorRange: {
        mSourceTypePopup->setCurrentIndex(2);
        // The space selects the rows of the two box arrays: 1 and 4 use row 0, 2 and 5 use rows 1
        // to 3, 3 uses rows 4 to 7. Any other value leaves count at 0, and no box is touched.
        const int32_t space = rule.GetRangeColorType();
        double ranges[8];
        rule.GetRanges(ranges);
        int32_t first = -1;
        int32_t count = 0;
        bool rgb = false;
        if (space == 1 || space == 4) {
            first = 0;
            count = 1;
        } else if (space == 2 || space == 5) {
            first = 1;
            count = 3;
            rgb = true;
        } else if (space == 3) {
            first = 4;
            count = 4;
        }
        if (space >= 1 && space <= 5)
            mRangePopup->setCurrentIndex(space - 1);
        const bool percent = GQUIPreferenceBridge::Instance().RGBValuesInPercent();
        for (int32_t c = 0; c < count; ++c) {
            GQUIDoubleSpinBox* from = mRangeFrom[first + c];
            GQUIDoubleSpinBox* to = mRangeTo[first + c];
            const double top = rgb && !percent ? kRemapDataPaneRGBMaximum : 100.0;
            // Limits left from another state must not clip the stored values.
            from->setRange(0, top);
            to->setRange(0, top);
            from->setValue(rgb ? RgbToDisplay(ranges[2 * c]) : ranges[2 * c]);
            to->setValue(rgb ? RgbToDisplay(ranges[2 * c + 1]) : ranges[2 * c + 1]);
            // Tightened only after both values are set. For 20 to 60 the From box then accepts 0
            // to 60 and the To box 20 to 100, so the user cannot turn a range upside down.
            from->setMaximum(to->value());
            to->setMinimum(from->value());
        }
        break;
    }
    case GOColorRemapRule::kSourceSpecialRange:
        mICCBox->setChecked(rule.GetIncludeICCBased());
        mSourceTypePopup->setCurrentIndex(1);
        mSourceColorCard->setCurrentIndex(1);
        // The popup entry matters beyond the display: SourceTypeOfEntry later reads it to tell a
        // special range from a specific colour.
        if (rule.GetSpecialRange() == GOColorRemapRule::kGrayRange)
            mSourcePage.mPopup->setCurrentIndex(kRemapDataPaneGrayEntry);
        else if (rule.GetSpecialRange() == GOColorRemapRule::kBlackRange)
            mSourcePage.mPopup->setCurrentIndex(kRemapDataPaneBlackEntry);
        break;
    case GOColorRemapRule::kSourceChannel:
        mSourceTypePopup->setCurrentIndex(3);
        SelectChannelInPopup(mSourceChannelPopup, rule.GetSourceChannel(), kColorRemapSourceSide);
        // The source colour of a channel rule need not be a Separation; without one the label and
        // the patch keep what they showed last.
        if (sourceColour.HasColorSpace() &&
            sourceColour.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation)
            ShowSeparationName(sourceColour.GetColorSpace(), mSourceSpotLabel,
                               mSourceChannelPatch.get());
        break;
    default:
        break;
    }
    const int32_t sourcePage = SourcePageIndex(sourceType);
    if (sourcePage >= 0)
        mSourceStack->setCurrentIndex(sourcePage);

    if (sourceType == GOColorRemapRule::kSourceSpecificColor ||
        sourceType == GOColorRemapRule::kSourceSpecialRange) {
        // A special range has no sliders and shows page 4 with the check box for ICC-based
        // colours; a specific colour gets the page of its type, with 5 and 6 as the numbers for
        // ICC-based and Lab.
        const int32_t page =
            sourceType == GOColorRemapRule::kSourceSpecialRange
                ? 4
                : RemapDataPaneColorPage(rule.GetSourceColorType(), sourceColour, 5, 6);
        if (page >= 0)
            mSourceColorStack->setCurrentIndex(page);
    } else if (sourceType == GOColorRemapRule::kSourceColorRange) {
        // The five entries repeat after three: gray 0, RGB 1, CMYK 2, calibrated gray 3 and
        // calibrated RGB 4 become grids 0, 1, 2, 0, 1.
        mRangeStack->setCurrentIndex(mRangePopup->currentIndex() % 3);
    } else if (channelSource) {
        const int32_t channel = rule.GetSourceChannel();
        // Channels 0 to 3 are the process colours and need neither a name nor a preview; only the
        // spot channel shows both.
        if (channel >= 0 && channel <= 3) {
            mSourceSpotLabel->hide();
            mSourceChannelCard->setCurrentIndex(1);
        } else if (channel == GOColorRemapRule::kSpotChannel) {
            mSourceSpotLabel->show();
            mSourceChannelCard->setCurrentIndex(0);
        }
    }

    // Done for each target type, not just for a conversion, so the pane is already up to date when
    // the user switches to it.
    mToColorSpacePane->UpdateFromRule();
    GOColorSpec targetColour;
    rule.GetTargetColor(targetColour);
    switch (targetType) {
    case GOColorRemapRule::kTargetKeep:
        mTargetTypePopup->setCurrentIndex(0);
        break;
    case GOColorRemapRule::kTargetReplace:
        mTargetTypePopup->setCurrentIndex(2);
        mTargetColorCard->setCurrentIndex(0);
        ShowColorOnPage(rule.GetTargetColorType(), targetColour, mTargetColorPatch.get(),
                        mTargetPage);
        break;
    case GOColorRemapRule::kTargetConvert:
        mTargetTypePopup->setCurrentIndex(1);
        break;
    case GOColorRemapRule::kTargetChannel:
        SelectChannelInPopup(mTargetChannelPopup, rule.GetTargetChannel(), kColorRemapTargetSide);
        if (rule.GetTargetChannel() == GOColorRemapRule::kSpotChannel)
            mTargetChannelCard->setCurrentIndex(0);
        // As on the source side, the name and the patch change only if the rule really holds a
        // Separation.
        if (targetColour.HasColorSpace() &&
            targetColour.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation)
            ShowSeparationName(targetColour.GetColorSpace(), mTargetSpotLabel,
                               mTargetChannelPatch.get());
        break;
    default:
        break;
    }
    if (channelSource) {
        // The target popup has one choice more than the source: all process channels together,
        // which like a single one needs no spot name.
        const int32_t channel = rule.GetTargetChannel();
        if (channel == GOColorRemapRule::kSpotChannel) {
            mTargetSpotLabel->show();
            mTargetChannelCard->setCurrentIndex(0);
        } else if ((channel >= 0 && channel <= 3) ||
                   channel == GOColorRemapRule::kProcessChannels) {
            mTargetSpotLabel->hide();
            mTargetChannelCard->setCurrentIndex(1);
        }
    }
    // The entry set above doubles as page number: 0 keep, 1 convert, 2 replace. A channel target
    // has no entry in that popup, so its page 3 is named directly.
    mTargetStack->setCurrentIndex(
        targetType == GOColorRemapRule::kTargetChannel ? 3 : mTargetTypePopup->currentIndex());
    if (targetType == GOColorRemapRule::kTargetReplace) {
        // The target stack lacks the check box page, hence 4 and 5 here where the source passes 5
        // and 6.
        const int32_t page =
            RemapDataPaneColorPage(rule.GetTargetColorType(), targetColour, 4, 5);
        if (page >= 0)
            mTargetColorStack->setCurrentIndex(page);
    }
    // The extra options apply only when DeviceGray (source type 1) is converted to DeviceCMYK
    // (target type 3); calibrated gray, type 4, does not bring them up.
    const bool grayToCMYK =
        sourceType == GOColorRemapRule::kSourceColorSpace && rule.GetSourceColorType() == 1 &&
        targetType == GOColorRemapRule::kTargetConvert && rule.GetTargetColorType() == 3;
    mGrayToCMYKStack->setCurrentIndex(grayToCMYK ? 0 : 1);
    {
        // mUpdating guards only this pane's own handlers. The sub-pane's valueChanged is passed on
        // unguarded, so its check box is silenced while the rule's value is put in.
        const QSignalBlocker blocker(mGrayToCMYKPane->GetCheckBox());
        mGrayToCMYKPane->GetCheckBox()->setChecked(rule.GetGrayToBlack());
    }
    mOverprintPane->ShowMode(rule.GetOverprint());
    // Stays the last step: each widget set above may call a handler, and one that ran unguarded
    // would write a half-refreshed state into the rule.
    mUpdating = wasUpdating;
}
