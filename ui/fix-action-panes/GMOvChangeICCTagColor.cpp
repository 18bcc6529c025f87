/*
 * Lets the user pick a colour space, an ICC profile for it, and whether fills, strokes or both are
 * tagged. A combo box selects one of four profile choosers kept in a stack, and the item table
 * ties index, visitor code and profile kind together. Changing the colour space stores the new
 * code without a profile and reads the settings again, while choosing a profile passes it to the
 * visitor. Loading blocks the signals of the combo box and check boxes so that showing a value
 * does not store it.
 */
#include "ui/fix-action-panes/GMOvChangeICCTagColor.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GAArray.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/colour/GOICCSpaceValue.h"
#include "visitors/colour/GOVChangeICCTagColor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kICCTagColorSpaceLabel = 471700;
constexpr int32_t kICCTagProfileLabel = 471701;
constexpr int32_t kICCTagReplace = 472462;
constexpr int32_t kICCTagApplyTo = 492796;
constexpr int32_t kICCTagFill = 450601;
constexpr int32_t kICCTagStroke = 450602;

// Per item: "Gray", "RGB", "CMYK", "Lab", the visitor's code, the profile kind and the name of
// the item's chooser.
struct ICCTagSpaceItem {
    int32_t text;
    int32_t code;
    int32_t kind;
    const char* chooser;
};
// The order is a contract: a row's index is also the combo box index, the stack page, the position
// in mProfiles and the number passed by the chooser slots. A new or moved row needs
// kICCTagItemCount and those slots adjusted as well.
const ICCTagSpaceItem kICCTagSpaceItems[] = {
    {472467, GOVChangeICCTagColor::kGray, GCICCProfile::kKindGray, "ICCProfileGray"},
    {472456, GOVChangeICCTagColor::kRGB, GCICCProfile::kKindRGB, "ICCProfileRGB"},
    {472457, GOVChangeICCTagColor::kCMYK, GCICCProfile::kKindCMYK, "ICCProfileCMYK"},
    {472468, GOVChangeICCTagColor::kLab, GCICCProfile::kKindLab, "ICCProfileLab"}};
constexpr int32_t kICCTagItemCount = 4;

const GBuffer kICCTagSpaceKey("ScratchDocICCSpace");
const GBuffer kICCTagCodeKey("ColorSpace");
// Not read in ReadSettings; it is only emptied when the profile is dropped.
const GBuffer kICCTagNameKey("ICCName");
const GBuffer kICCTagStateKey("State");

// The item of a visitor code; -1 for the codes without one.
int ICCTagItemOfCode(int32_t code) {
    for (int i = 0; i < kICCTagItemCount; ++i) {
        if (kICCTagSpaceItems[i].code == code)
            return i;
    }
    return -1;
}

// The visitor code of a profile kind; -1 for another kind.
int32_t ICCTagCodeOfKind(int32_t kind) {
    for (const ICCTagSpaceItem& item : kICCTagSpaceItems) {
        if (item.kind == kind)
            return item.code;
    }
    return -1;
}

// The profile kind of a visitor code: 0 gray, 1 RGB, 2 CMYK, 3 to 6, 4 to 7, 5 Lab, 6 to 9.
int32_t ICCTagKindOfCode(int32_t code) {
    static const int32_t kinds[] = {GCICCProfile::kKindGray,
                                    GCICCProfile::kKindRGB,
                                    GCICCProfile::kKindCMYK,
                                    6,
                                    7,
                                    GCICCProfile::kKindLab,
                                    9};
    // The range check guards the table lookup; a code such as -1 or 7 gives 0.
    return code >= 0 && code <= 6 ? kinds[code] : 0;
}

} // namespace

GMOvChangeICCTagColor::GMOvChangeICCTagColor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mProfiles{} {
    mColorSpace = new QComboBox(this);
    mColorSpace->setObjectName(QStringLiteral("ColorSpace"));
    for (const ICCTagSpaceItem& item : kICCTagSpaceItems)
        mColorSpace->addItem(GetLocalizedQString(item.text));
    // Created without a parent and handed to profileRow below, which makes it part of the pane's
    // layout.
    mStack = new QStackedLayout;
    for (int i = 0; i < kICCTagItemCount; ++i) {
        mProfiles[i] = new GovSelectICCProfilePane(kICCTagSpaceItems[i].kind, this);
        mProfiles[i]->setObjectName(QString::fromLatin1(kICCTagSpaceItems[i].chooser));
        mProfiles[i]->SetFlag(true);
        mStack->addWidget(mProfiles[i]);
    }
    mReplace = new GvvCheckBoxWithVariable(GetLocalizedQString(kICCTagReplace), this);
    auto* applyTo = new QGroupBox(GetLocalizedQString(kICCTagApplyTo), this);
    mFill = new GvvCheckBoxWithVariable(GetLocalizedQString(kICCTagFill), applyTo);
    mFill->setObjectName(QStringLiteral("StateFill"));
    mStroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kICCTagStroke), applyTo);
    mStroke->setObjectName(QStringLiteral("StateStroke"));

    auto* spaceRow = new QHBoxLayout;
    spaceRow->addWidget(new QLabel(GetLocalizedQString(kICCTagColorSpaceLabel), this));
    spaceRow->addWidget(mColorSpace);
    spaceRow->addStretch(1);
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(new QLabel(GetLocalizedQString(kICCTagProfileLabel), this));
    profileRow->addLayout(mStack);
    profileRow->addStretch(1);
    auto* applyColumn = new QVBoxLayout(applyTo);
    applyColumn->addWidget(mFill);
    applyColumn->addWidget(mStroke);
    applyColumn->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(spaceRow);
    column->addLayout(profileRow);
    column->addWidget(mReplace);
    column->addWidget(applyTo);
    column->addStretch(1);

    // Runs ahead of the connects, so giving a chooser its stored profile cannot reach the slots
    // that write settings.
    ReadSettings();
    AddHandler(new GalvCheckBoxHandler(GBuffer("ReplaceAlreadyTagged"), mReplace));

    connect(mColorSpace, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_ColorSpacesSelectionChanged()));
    connect(mProfiles[0], SIGNAL(valueChanged()), this,
            SLOT(GrayICCProfilePopupMenuSelectionChanged()));
    connect(mProfiles[1], SIGNAL(valueChanged()), this,
            SLOT(RGBICCProfilePopupMenuSelectionChanged()));
    connect(mProfiles[2], SIGNAL(valueChanged()), this,
            SLOT(CMYKICCProfilePopupMenuSelectionChanged()));
    connect(mProfiles[3], SIGNAL(valueChanged()), this,
            SLOT(LabICCProfilePopupMenuSelectionChanged()));
    connect(mFill, SIGNAL(stateChanged(int)), this, SLOT(ChangeCheckClicked()));
    connect(mStroke, SIGNAL(stateChanged(int)), this, SLOT(ChangeCheckClicked()));
}

GMOvChangeICCTagColor::~GMOvChangeICCTagColor() = default;

// Brings the widgets in line with the settings, both at the start and after a change of colour
// space. mSpace is refreshed here as well.
void GMOvChangeICCTagColor::ReadSettings() {
    GOVisitorBase* visitor = GetVisitor();
    mSpace = ReadChoiceSetting<GSharedObject<GOICCSpace>>(visitor, kICCTagSpaceKey);
    const int32_t code = ReadChoiceSetting<int32_t>(visitor, kICCTagCodeKey);
    const int32_t state = ReadChoiceSetting<int32_t>(visitor, kICCTagStateKey);

    // Only a stored space has a profile to show. It is rebuilt from the space's PDF array and
    // given to the chooser whose kind fits the code: code 1 maps to the RGB kind and so to chooser
    // 1.
    if (!mSpace.IsNull()) {
        const int32_t kind = ICCTagKindOfCode(code);
        for (int i = 0; i < kICCTagItemCount; ++i) {
            if (kICCTagSpaceItems[i].kind != kind)
                continue;
            GovSelectICCProfilePane::ProfileHandle profile;
            GAArray array;
            mSpace->GetPDFArray(array);
            GetProfileForSpace(profile, array);
            mProfiles[i]->SetProfile(profile, true);
        }
    }
    const int item = ICCTagItemOfCode(code);
    if (item >= 0) {
        // Without the block, moving the combo box would call its slot, which stores an empty
        // profile and so would wipe the one just loaded. As the slot is silent, the stack page is
        // set by hand.
        const GQUISignalBlocker block(mColorSpace);
        mColorSpace->setCurrentIndex(item);
        mStack->setCurrentIndex(item);
    }
    // Values outside the known states leave both boxes unchanged. Both are blocked because setting
    // them one at a time would otherwise store a state made of one new and one old box.
    if (state >= GOVChangeICCTagColor::kNeither && state <= GOVChangeICCTagColor::kStrokeOnly) {
        const GQUISignalBlocker blockFill(mFill);
        const GQUISignalBlocker blockStroke(mStroke);
        mFill->setChecked(state == GOVChangeICCTagColor::kFillAndStroke ||
                          state == GOVChangeICCTagColor::kFillOnly);
        mStroke->setChecked(state == GOVChangeICCTagColor::kFillAndStroke ||
                            state == GOVChangeICCTagColor::kStrokeOnly);
    }
}

// Translates the combo box index to the visitor's code; with nothing selected, index -1, it falls
// back to gray.
int32_t GMOvChangeICCTagColor::CurrentCode() const {
    const int index = mColorSpace->currentIndex();
    return index >= 0 && index < kICCTagItemCount ? kICCTagSpaceItems[index].code
                                                  : GOVChangeICCTagColor::kGray;
}

// Stores the current colour space and clears the profile's name and space together, so no part of
// an earlier profile stays behind, then commits once.
void GMOvChangeICCTagColor::WriteWithoutProfile() {
    GOVisitorBase* visitor = GetVisitor();
    WriteChoiceSetting<int32_t>(visitor, kICCTagCodeKey, CurrentCode());
    WriteChoiceSetting<GString>(visitor, kICCTagNameKey, GString());
    WriteChoiceSetting<GSharedObject<GOICCSpace>>(visitor, kICCTagSpaceKey,
                                                  GSharedObject<GOICCSpace>());
    CommitVisitorSettings();
}

// Stores what the chooser on the given page has selected. "None" clears the profile, a real
// profile goes on below, and any other selection mode leaves the settings untouched.
void GMOvChangeICCTagColor::WriteProfileFrom(int32_t page) {
    GovSelectICCProfilePane* chooser = mProfiles[page];
    switch (chooser->GetSelectionMode()) {
    case GovSelectICCProfilePane::kModeNone:
        WriteWithoutProfile();
        return;
    case GovSelectICCProfilePane::kModeProfile:
        break;
    default:
        return;
    }
    const GovSelectICCProfilePane::ProfileHandle profile = chooser->GetSelectedProfile();
    // A missing profile, or one without a colour kind, only brings up the alert; nothing is
    // stored.
    if (profile.IsNull() || !profile->HasColorKind()) {
        ShowNoICCProfileAlert();
        return;
    }
    GOVisitorBase* visitor = GetVisitor();
    // The combo box's code is stored first for any visitor. A GOVChangeICCTagColor then also gets
    // the profile with the code of its actual kind, provided the kind has a row in the table.
    WriteChoiceSetting<int32_t>(visitor, kICCTagCodeKey, CurrentCode());
    if (auto* tagging = dynamic_cast<GOVChangeICCTagColor*>(visitor)) {
        // The visitor takes the ColorSpace code of the profile's kind.
        const int32_t code = ICCTagCodeOfKind(profile->GetColorKind());
        if (code >= 0)
            tagging->SetProfile(profile, code);
        tagging->PublishValues();
    }
    CommitVisitorSettings();
}

// A profile belongs to one kind of colour space, so the change drops it: the matching chooser
// comes to the front, the settings are written without a profile, and reading them back refreshes
// mSpace.
void GMOvChangeICCTagColor::PopupMenu_ColorSpacesSelectionChanged() {
    const int index = mColorSpace->currentIndex();
    if (index >= 0)
        mStack->setCurrentIndex(index);
    WriteWithoutProfile();
    ReadSettings();
}

// This slot and the three after it differ only in the page number, which must be the chooser's
// position in kICCTagSpaceItems.
void GMOvChangeICCTagColor::GrayICCProfilePopupMenuSelectionChanged() {
    WriteProfileFrom(0);
}

void GMOvChangeICCTagColor::RGBICCProfilePopupMenuSelectionChanged() {
    WriteProfileFrom(1);
}

void GMOvChangeICCTagColor::CMYKICCProfilePopupMenuSelectionChanged() {
    WriteProfileFrom(2);
}

void GMOvChangeICCTagColor::LabICCProfilePopupMenuSelectionChanged() {
    WriteProfileFrom(3);
}

// Both boxes share this slot and one setting, so the state is always worked out from the two
// together. Fill on and stroke off gives kFillOnly; both off is allowed and stored as kNeither.
void GMOvChangeICCTagColor::ChangeCheckClicked() {
    const bool fill = mFill->isChecked();
    const bool stroke = mStroke->isChecked();
    int32_t state = GOVChangeICCTagColor::kNeither;
    if (fill && stroke)
        state = GOVChangeICCTagColor::kFillAndStroke;
    else if (fill)
        state = GOVChangeICCTagColor::kFillOnly;
    else if (stroke)
        state = GOVChangeICCTagColor::kStrokeOnly;
    WriteChoiceSetting<int32_t>(GetVisitor(), kICCTagStateKey, state);
    CommitVisitorSettings();
}
