/*
 * Holds one current colour and keeps a popup, stacked slider pages and a rendered patch in step
 * with it. User input arrives through slots that change mCurrent, redraw with UpdateWidgets and
 * emit ValueChanged; SetValue does the same from code. UpdateWidgets picks the popup entry and
 * page from the type of the colour space and leaves types without an entry of their own to
 * ShowUserSwatch, which also remembers the colour in mUserSwatch. Redrawing moves the same widgets
 * the user moves, so mAcceptingInput is false meanwhile and the popup, slider and pick slots
 * return at once.
 */
#include "ui/paneframework/widgets/GMOvColorPane.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOTintValue.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAScratchDoc.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"
#include "ui/paneframework/widgets/GovCmykSlidersView.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/services/GOColorPatchContents.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The popup's entries, in popup order.
constexpr int32_t kColorPanePopupTexts[6] = {473356, 472614, 472615, 472616, 472617, 472618};
constexpr int32_t kColorPaneTintText = 5203750;
constexpr int32_t kColorPaneSwatchName = 400433;
constexpr int32_t kColorPaneProfileText = 473367;
constexpr int32_t kColorPaneAlternateText = 473368;
// The kind of colour the pick button asks the colour lookup for: any colour.
constexpr int32_t kColorPaneAnyColorLookup = 0;
// The lookup's answer when the user chose a colour.
constexpr int32_t kColorPaneLookupChosen = 2;
// The page the popup's entry shows (the user swatch keeps the page of its colour).
constexpr int32_t kColorPanePageOfEntry[6] = {-1, 1, 2, 3, 1, 2};

// Calibrated spaces and grabbed colours are created in this document. The application's scratch
// document comes first; the shared one serves when there is none.
GADoc ColorPaneScratchDoc() {
    if (GODocument* scratch = GODocument::ScratchDocument())
        return scratch->GetPDFDoc();
    return GetSharedScratchDoc();
}

// The first component of the colour's value; 0 without one.
double ColorPaneFirstComponent(const GOColorSpec& colour) {
    GTable<double> components;
    if (colour.GetValue())
        colour.GetValue()->GetComponents(components);
    return components.GetCount() > 0 ? components[0] : 0.0;
}

} // namespace

// Separation and DeviceN describe themselves with their colorants; the other types map to a fixed
// localized text.
QString DescribeAlternateSpace(GOColorSpaceResource* alternate) {
    if (!alternate)
        return QString();
    // Stays in force for every type the switch does not list.
    int32_t id = 473379;
    switch (alternate->GetType()) {
    case GOColorSpaceResource::kIndexed:
        id = 473378;
        break;
    case GOColorSpaceResource::kSeparation: {
        GString text;
        alternate->GetSeparationDescription(text, true);
        return QStringFromGString(text);
    }
    case GOColorSpaceResource::kDeviceN: {
        GString text;
        alternate->GetDeviceNDescription(text);
        return QStringFromGString(text);
    }
    case GOColorSpaceResource::kDeviceRGB:
        id = 473370;
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        id = 473371;
        break;
    case GOColorSpaceResource::kDeviceGray:
        id = 473369;
        break;
    case GOColorSpaceResource::kCalRGB:
        id = 473373;
        break;
    case GOColorSpaceResource::kLab:
        id = 473374;
        break;
    case GOColorSpaceResource::kCalGray:
        id = 473372;
        break;
    case GOColorSpaceResource::kICCBased:
        id = 473375;
        break;
    default:
        break;
    }
    return GetLocalizedQString(id);
}

// The order matters: the provider must be known before BuildWidgets, which tells the buttons
// whether there is one, and the default swatch space must exist before GetDefaultSwatchColor wraps
// it. UpdateWidgets is virtual, but called from here it runs this class's version, so an override
// in a subclass has to be called by that subclass.
GMOvColorPane::GMOvColorPane(QWidget* parent) : QWidget(parent) {
    if (GCurrentColorHook* hook = GetCurrentColorHook())
        mProvider = hook->CreateProvider(mOwnsProvider);
    GBuffer colorant;
    // The colorant is the localized swatch name in UTF-8; ShowUserSwatch decodes it again for the
    // label.
    GetLocalizedString(kColorPaneSwatchName).EncodeInto(colorant, GUtf8EncodingGet());
    mDefaultSwatchSpace = GSharedObject<GOColorSpaceResource>(
        GOObjectFactory::CreateSeparationSpace(GetSharedScratchDoc(), colorant, 0, 0, 0, 1.0));
    // Gives the User Swatch entry a colour to return to before any swatch has been shown.
    mUserSwatch = GetDefaultSwatchColor();
    BuildWidgets();
    UpdateWidgets();
    if (mProvider) {
        // Attached only after BuildWidgets, because Changed ends in UpdateGrabActions, which uses
        // mButtons. The explicit update then replaces the disabled state the buttons were built
        // with.
        mProvider->Attach(this, 0);
        UpdateGrabActions();
    }
    connect(mButtons, SIGNAL(PickButtonClicked()), this, SLOT(PickClicked()));
    connect(mButtons, SIGNAL(FillActionTriggered()), this, SLOT(GrabFill()));
    connect(mButtons, SIGNAL(StrokeActionTriggered()), this, SLOT(GrabStroke()));
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UserDefinedSelection(int)));
    connect(mTintGrid, SIGNAL(ValueChanged()), this, SLOT(ColorChanged()));
    connect(mRGBGrid, SIGNAL(ValueChanged()), this, SLOT(ColorChanged()));
    connect(mCMYKView, SIGNAL(ValueChanged()), this, SLOT(ColorChanged()));
    connect(mGrayGrid, SIGNAL(ValueChanged()), this, SLOT(ColorChanged()));
}

// Members are destroyed before the QWidget base deletes its children, so mRenderedPane outlives
// mPatch and would be left with a dangling pointer.
GMOvColorPane::~GMOvColorPane() {
    // The rendered pane (a child) must not keep the patch once it is gone.
    if (mRenderedPane)
        mRenderedPane->SetColorPatchContents(nullptr);
    if (mProvider) {
        // Detaching comes before the delete, and also happens for a provider the hook keeps, which
        // would otherwise go on notifying a destroyed pane.
        mProvider->Detach(this);
        if (mOwnsProvider)
            delete mProvider;
    }
}

void GMOvColorPane::BuildWidgets() {
    mPopup = new QComboBox(this);
    mPopup->setObjectName(QStringLiteral("colorKindPopup"));
    // Adding the texts in array order makes the popup index equal to the entry constants, from
    // kUserSwatch at 0 to kCalibratedRGB at 5.
    for (int32_t id : kColorPanePopupTexts)
        mPopup->addItem(GetLocalizedQString(id));

    auto* separationPage = new QWidget(this);
    separationPage->setObjectName(QStringLiteral("separationPage"));
    mSeparationLabel = new QLabel(separationPage);
    mSeparationLabel->setObjectName(QStringLiteral("separationLabel"));
    mTintGrid = new GQUIGrayColoredSliderGrid(
        separationPage, GetLocalizedString(kColorPaneTintText), GQUIGrayColoredSliderGrid::kByName);
    mTintGrid->setObjectName(QStringLiteral("tintGrid"));
    // Matches the full tint of the default swatch colour.
    mTintGrid->SetValue(1.0);
    auto* separationBox = new QVBoxLayout(separationPage);
    separationBox->setContentsMargins(0, 0, 0, 0);
    separationBox->addWidget(mSeparationLabel);
    separationBox->addWidget(mTintGrid);
    separationBox->addStretch();

    mButtons = new GMOvPickColorButtons(HasColorLookupCallback(), mProvider != nullptr, this);
    // Until the provider says which colours it has.
    mButtons->SetGrabActionsEnabled(false, false);
    mButtons->setObjectName(QStringLiteral("pickColorButtons"));

    auto* iccPage = new QWidget(this);
    iccPage->setObjectName(QStringLiteral("iccPage"));
    mAlternateLabel = new QLabel(iccPage);
    mAlternateLabel->setObjectName(QStringLiteral("alternateLabel"));
    mProfileLabel = new QLabel(iccPage);
    mProfileLabel->setObjectName(QStringLiteral("profileLabel"));
    auto* iccBox = new QVBoxLayout(iccPage);
    iccBox->addWidget(mAlternateLabel);
    iccBox->addWidget(mProfileLabel);
    iccBox->addStretch();

    mRGBGrid = new GQUIRGBColoredSliderGrid(this);
    mRGBGrid->setObjectName(QStringLiteral("rgbGrid"));
    mCMYKView = new GovCmykSlidersView(this);
    mCMYKView->setObjectName(QStringLiteral("cmykView"));
    mGrayGrid = new GQUIGrayColoredSliderGrid(this, GString(), GQUIGrayColoredSliderGrid::kByName);
    mGrayGrid->setObjectName(QStringLiteral("grayGrid"));
    mRenderedPane = new GMOvRenderedPane(this);
    mRenderedPane->setObjectName(QStringLiteral("renderedPane"));
    // The patch starts without a colour; the first UpdateWidgets sets it.
    mPatch = std::make_unique<GOColorPatchContents>(nullptr);
    mRenderedPane->SetColorPatchContents(mPatch.get());

    mStack = new QStackedLayout;
    mStack->setObjectName(QStringLiteral("pageStack"));
    // The order of these calls fixes the page numbers: they must follow kSeparationPage to
    // kICCPage, since UpdateWidgets selects pages by those constants and by kColorPanePageOfEntry.
    mStack->addWidget(separationPage);
    mStack->addWidget(mGrayGrid);
    mStack->addWidget(mRGBGrid);
    mStack->addWidget(mCMYKView);
    mStack->addWidget(iccPage);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(mPopup, 0, 0);
    grid->addLayout(mStack, 1, 0);
    auto* side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(mButtons);
    buttonRow->addStretch();
    side->addLayout(buttonRow);
    side->addWidget(mRenderedPane);
    side->addStretch();
    // The side column spans both rows, next to the popup and the pages, while the stretch gives
    // spare width to the sliders' column.
    grid->addLayout(side, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
}

// Announces the value even when it equals the old one. An empty colour is accepted and stays empty
// in mCurrent; only the display substitutes a gray.
void GMOvColorPane::SetValue(const GOColorSpec& colour) {
    mCurrent = colour;
    UpdateWidgets();
    emit ValueChanged();
}

// Device and calibrated entries share a grid, so the gray edit serves both gray entries and the
// red, green and blue edits both RGB entries.
void GMOvColorPane::SetLineEdits(QLineEdit* gray, QLineEdit* red, QLineEdit* green, QLineEdit* blue,
                                 QLineEdit* cyan, QLineEdit* magenta, QLineEdit* yellow,
                                 QLineEdit* black, QLineEdit* tint) {
    mGrayGrid->SetLineEdit(gray);
    mRGBGrid->SetLineEdits(red, green, blue);
    mCMYKView->SetLineEdits(cyan, magenta, yellow, black);
    mTintGrid->SetLineEdit(tint);
}

// As with the line edits, disabling gray or an RGB component affects the device entry and the
// calibrated entry alike.
void GMOvColorPane::SetComponentsDisabled(bool gray, bool red, bool green, bool blue, bool cyan,
                                          bool magenta, bool yellow, bool black, bool tint) {
    mGrayGrid->SetSliderDisabled(gray);
    mRGBGrid->SetSlidersDisabled(red, green, blue);
    mCMYKView->SetSlidersDisabled(cyan, magenta, yellow, black);
    mTintGrid->SetSliderDisabled(tint);
}

void GMOvColorPane::EnsureColorSpace(GOColorSpec& colour) const {
    if (colour.HasColorSpace())
        return;
    // The colour takes the shared default swatch space but gets a tint value of its own, so later
    // changes to its tint leave other swatch colours alone.
    const GOColorSpec swatch = GetDefaultSwatchColor();
    colour.Assign(swatch.GetColorSpace(), std::make_unique<GOTintValue>(1.0));
}

GOColorSpec GMOvColorPane::GetDefaultSwatchColor() const {
    return GOColorSpec(mDefaultSwatchSpace.Get(), std::make_unique<GOTintValue>(1.0));
}

// Does more than show: it makes the colour both the current one and the remembered swatch, so that
// after a switch to, say, Device RGB the User Swatch entry can bring it back unconverted. It may
// throw while reading names or profiles; UpdateWidgets catches that.
int32_t GMOvColorPane::ShowUserSwatch(const GOColorSpec& colour) {
    // The copy can be completed with a space, so the switch below can use the space pointer
    // without a null check.
    GOColorSpec copy = colour;
    EnsureColorSpace(copy);
    mCurrent = copy;
    mUserSwatch = mCurrent;
    GOColorSpaceResource* space = mCurrent.GetColorSpace();
    switch (space->GetType()) {
    case GOColorSpaceResource::kSeparation: {
        GBuffer name;
        GString decoded;
        space->GetSeparationName(name);
        DecodeUTF8OrPlatform(name, decoded);
        mSeparationLabel->setText(QStringFromGString(decoded));
        // Shown again explicitly, because a colour of another kind may have hidden the label and
        // the tint grid.
        mSeparationLabel->show();
        if (mCurrent.GetValue()) {
            mTintGrid->SetValue(ColorPaneFirstComponent(mCurrent));
            mTintGrid->show();
        }
        return kSeparationPage;
    }
    case GOColorSpaceResource::kICCBased: {
        GString description;
        GetICCSpaceDescription(*space, description);
        mProfileLabel->setText(
            GetLocalizedQString(kColorPaneProfileText).arg(QStringFromGString(description)));
        // Stays null when the lookup throws, and DescribeAlternateSpace turns null into an empty
        // name, so the label still appears.
        GOColorSpaceResource* alternate = nullptr;
        try {
            alternate = space->GetICCAlternate();
        } catch (const GException&) {
            // Neither an Alternate nor a space the profile or the component count stands for.
        }
        mAlternateLabel->setText(
            GetLocalizedQString(kColorPaneAlternateText).arg(DescribeAlternateSpace(alternate)));
        return kICCPage;
    }
    // Such a colour, a DeviceN one for example, has no sliders here: the page goes blank and the
    // colour itself is kept.
    default:
        mSeparationLabel->hide();
        mTintGrid->hide();
        return kSeparationPage;
    }
}

// Redraws everything from mCurrent and emits nothing itself; callers emit ValueChanged afterwards.
// It turns input off at the start and on again at the end, whatever the flag was before, so a
// caller that needs input off for longer must clear the flag again.
void GMOvColorPane::UpdateWidgets() {
    mAcceptingInput = false;
    // The gray for an empty colour goes into this copy only, so merely displaying the pane does
    // not give mCurrent a colour space.
    GOColorSpec shown = mCurrent;
    if (!shown.HasColorSpace())
        shown.Assign(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                     std::make_unique<GOTintValue>(0.0));
    try {
        mPatch->SetColor(shown);
        mRenderedPane->SetColorPatchContents(mPatch.get());
    } catch (const GException&) {
        // The patch keeps its previous colour; the pane still shows the components.
    }
    // These defaults hold for spaces without a popup entry, and the page also stays in force when
    // ShowUserSwatch throws.
    int32_t entry = kUserSwatch;
    int32_t page = kSeparationPage;
    switch (shown.GetColorSpace()->GetType()) {
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        entry = shown.GetColorSpace()->GetType() == GOColorSpaceResource::kDeviceGray
                    ? kDeviceGray
                    : kCalibratedGray;
        mGrayGrid->SetValue(ColorPaneFirstComponent(shown));
        break;
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB: {
        entry = shown.GetColorSpace()->GetType() == GOColorSpaceResource::kDeviceRGB
                    ? kDeviceRGB
                    : kCalibratedRGB;
        // GetColorComponents fills one array for all kinds of colour: red, green and blue are read
        // from 1 to 3, and cyan, magenta, yellow and black from 4 to 7 below.
        double components[9];
        GetColorComponents(shown, components);
        mRGBGrid->SetRGB(components[1], components[2], components[3]);
        break;
    }
    case GOColorSpaceResource::kDeviceCMYK: {
        entry = kDeviceCMYK;
        double components[9];
        GetColorComponents(shown, components);
        mCMYKView->SetCMYK(components[4], components[5], components[6], components[7]);
        break;
    }
    default:
        try {
            page = ShowUserSwatch(shown);
        } catch (const GException&) {
            // An unreadable colorant name or profile leaves the labels as they were.
        }
        break;
    }
    // A changed index makes the popup signal UserDefinedSelection at once; with input still off,
    // the slot ignores it instead of converting the colour.
    mPopup->setCurrentIndex(entry);
    // Example: a CalRGB colour gives entry 5, whose table value is 2, the RGB page. The user
    // swatch has -1 in the table and must use the page found above.
    mStack->setCurrentIndex(entry == kUserSwatch ? page : kColorPanePageOfEntry[entry]);
    mAcceptingInput = true;
}

// Slot for all four slider widgets. It does not ask which one moved: it reads them all and lets
// the colour space of mCurrent decide which values count.
void GMOvColorPane::ColorChanged() {
    if (!mAcceptingInput)
        return;
    mAcceptingInput = false;
    // An empty colour is shown as DeviceGray black, so the moved slider is one of its space.
    if (!mCurrent.HasColorSpace())
        mCurrent.Assign(GOObjectFactory::Instance()->GetDeviceGraySpace(),
                        std::make_unique<GOTintValue>(0.0));
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double cyan = 0.0;
    double magenta = 0.0;
    double yellow = 0.0;
    double black = 0.0;
    mRGBGrid->GetRGB(red, green, blue);
    mCMYKView->GetCMYK(cyan, magenta, yellow, black);
    // Gets every component in the fixed order gray, RGB, CMYK, tint and rewrites mCurrent in
    // place.
    SetColorFromComponents(mGrayGrid->GetValue(), red, green, blue, cyan, magenta, yellow, black,
                           mTintGrid->GetValue(), mCurrent);
    mAcceptingInput = true;
    // Brings the patch and sliders in line with the stored colour; the signal goes out after that,
    // so listeners find the pane up to date.
    UpdateWidgets();
    emit ValueChanged();
}

// Changes mCurrent only on success. Index -1 (no selection), an index past the last entry and an
// empty current colour all give false.
bool GMOvColorPane::ConvertToSelectedSpace(int32_t index) {
    mAcceptingInput = false;
    bool converted = false;
    if (index == kUserSwatch) {
        // Nothing is converted here: the last swatch comes back exactly, even if the colour was
        // edited in another space since.
        mCurrent = mUserSwatch;
        converted = true;
    } else if (index > kUserSwatch && index <= kCalibratedRGB && mCurrent.HasColorSpace()) {
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        // Holds the target space through the conversion; the calibrated spaces are newly created
        // for each call.
        GSharedObject<GOColorSpaceResource> target;
        switch (index) {
        case kDeviceGray:
            target = GSharedObject<GOColorSpaceResource>(factory.GetDeviceGraySpace());
            break;
        case kDeviceRGB:
            target = GSharedObject<GOColorSpaceResource>(factory.GetDeviceRGBSpace());
            break;
        case kDeviceCMYK:
            target = GSharedObject<GOColorSpaceResource>(factory.GetDeviceCMYKSpace());
            break;
        case kCalibratedGray:
            target = GSharedObject<GOColorSpaceResource>(
                GOObjectFactory::CreateCalGraySpace(ColorPaneScratchDoc()));
            break;
        default:
            target = GSharedObject<GOColorSpaceResource>(
                GOObjectFactory::CreateCalRGBSpace(ColorPaneScratchDoc()));
            break;
        }
        const GCColorManipulation* settings = GCColorManipulation::Instance();
        // Without a settings instance the conversion runs unmanaged.
        const bool managed = settings && settings->ResolveSettingFlagFor(true);
        // The result is collected apart from mCurrent, so a conversion that throws halfway cannot
        // damage the current colour.
        GAutoPtr<GOColorSpec> result;
        try {
            if (!target.IsNull())
                ConvertTintValue(result, mCurrent, *target.Get(), kGOConvertOther, managed, 0,
                                 false, GTable<GFunction*>(), nullptr, nullptr);
        } catch (const GException&) {
            // A conversion that cannot be made (a missing profile, say) fails like an
            // impossible one.
            result.Reset();
        }
        // A null target, a caught exception and a result without colour space all end here with
        // converted still false.
        if (result.Get() && result->HasColorSpace()) {
            mCurrent = *result.Get();
            converted = true;
        }
    }
    mAcceptingInput = true;
    return converted;
}

// Runs when the user picks a popup entry. The popup already shows the new entry, so UpdateWidgets
// at the end sets it back to whatever mCurrent really became.
void GMOvColorPane::UserDefinedSelection(int inIndex) {
    if (!mAcceptingInput)
        return;
    if (!ConvertToSelectedSpace(inIndex)) {
        if (mCurrent.HasColorSpace()) {
            // The old colour could not be converted, so the default swatch is tried in its place.
            // Should that fail too, the swatch itself remains and the popup returns to User
            // Swatch.
            mCurrent = GetDefaultSwatchColor();
            ConvertToSelectedSpace(inIndex);
        } else {
            EnsureColorSpace(mCurrent);
        }
    }
    UpdateWidgets();
    emit ValueChanged();
}

void GMOvColorPane::PickClicked() {
    if (!mAcceptingInput)
        return;
    std::unique_ptr<GOVLibraryColor> picked;
    // A cancelled lookup, a null answer or an invalid colour leaves the current colour alone and
    // emits nothing.
    if (CallColorLookupCallback(kColorPaneAnyColorLookup, picked) != kColorPaneLookupChosen ||
        !picked || !picked->IsValid())
        return;
    mCurrent = picked->GetColorSpec();
    // A picked colour without a space would otherwise leave the pane empty.
    EnsureColorSpace(mCurrent);
    UpdateWidgets();
    emit ValueChanged();
}

void GMOvColorPane::GrabFill() {
    if (mProvider)
        TakeGrabbedColor(mProvider->GetFillColor());
}

void GMOvColorPane::GrabStroke() {
    if (mProvider)
        TakeGrabbedColor(mProvider->GetStrokeColor());
}

// A null colour is not ignored: the copy stays empty and EnsureColorSpace makes it the default
// swatch.
void GMOvColorPane::TakeGrabbedColor(const GOColorSpec* colour) {
    GOColorSpec copy;
    if (colour) {
        // The clone goes into the scratch document, so the pane's colour does not lean on
        // resources of the document it was grabbed from.
        GOCloneStrategyDeepRes strategy(ColorPaneScratchDoc(), false);
        copy.CloneInto(*colour, strategy);
    }
    mCurrent = copy;
    EnsureColorSpace(mCurrent);
    UpdateWidgets();
    emit ValueChanged();
}

void GMOvColorPane::UpdateGrabActions() {
    if (!mProvider)
        return;
    // Only state 1 enables an action; every other state disables it.
    mButtons->SetGrabActionsEnabled(mProvider->GetFillState() == 1,
                                    mProvider->GetStrokeState() == 1);
}

void GMOvColorPane::Changed(Subject* subject) {
    // Notifications from other subjects are ignored. The current colour is not touched here, since
    // a provider's colour is taken only by a grab.
    if (mProvider && subject == mProvider)
        UpdateGrabActions();
}
