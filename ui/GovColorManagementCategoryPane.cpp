/*
 * Lets the user edit one category of colour settings, either with check boxes or with popups that
 * can also defer to the preferences. The settings objects hold the truth: a control's handler
 * writes its value there, and most handlers then call UpdateFromSettings to show everything again
 * before they emit ColorManagementCategoryChanged. Programmatic changes to check boxes and combo
 * boxes block signals, so showing a value does not count as editing it. The rendering intent and
 * override popups have a varying number of leading items, so an index has meaning only together
 * with the enabled state they were filled for.
 */
#include "ui/GovColorManagementCategoryPane.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "visitors/services/GotColorManagementCategoryDatabase.h"
#include "visitors/services/GotColorManagementDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Two of these ids are also bases for arithmetic: kTextGray + slot / 2 reaches 11010069, and
// kTextObjectDefined + position reaches 11010096. The texts in those ranges must stay consecutive
// and in the order the code counts them.
enum : int32_t {
    kTextEnable = 11010060,
    kTextUsePreference = 11010061,
    kTextYes = 11010062,
    kTextNo = 11010063,
    kTextSource = 11010064,
    kTextTarget = 11010065,
    kTextGray = 11010066,
    kTextUseOtherTarget = 11010075,
    kTextIntent = 11010090,
    kTextDefault = 11010091,
    kTextObjectDefined = 11010092,
    kTextSystemCMM = 11010111,
    kTextAdobeCMM = 11010112,
    kTextLittleCMS = 11010113,
    kTextUnavailable = 11010121,
    kTextSourceOverride = 11010130,
    kTextTargetOverride = 11010131,
    kTextBlackPoint = 11010132,
    kTextApplyGeneral = 11010133,
    kTextEngine = 11010135,
};

// Enabled and override states.
constexpr int32_t kUsePreference = 0;
// The enable popup lists preference, yes and no in the order 0, 1, 2, so its index is used
// directly as the stored state. Reordering either one breaks the other.
constexpr int32_t kOn = 1;
constexpr int32_t kOff = 2;

// Rendering intents as stored.
constexpr int32_t kIntentDefault = -2;
// Shown as the popup's first item, but, unlike the default value, never replaced in the settings
// just by being shown.
constexpr int32_t kIntentUnset = -1;
constexpr int32_t kIntentObjectDefined = 0;
constexpr int32_t kIntentAbsolute = 4;
// The intents in the popup's order after "(Default)" and its separator: object defined,
// relative colorimetric, absolute colorimetric, saturation, perceptual.
constexpr int32_t kIntentOfPosition[] = {0, 3, 4, 2, 1};
// Bounds every lookup in the table above, so it has to change together with the number of entries
// there.
constexpr int32_t kIntentCount = 5;
// Items ahead of the choices while the setting may be left to the preferences.
constexpr int kDefaultItems = 2;

// CMM engines as stored, in the popup's order.
constexpr int32_t kEngineDefault = -1;
constexpr int32_t kEngineSystem = 1;
constexpr int32_t kEngineAdobe = 2;
constexpr int32_t kEngineLittleCMS = 3;
// Pairs an engine's text with its stored value, which the popup carries as item data so that a
// choice can be read back without counting positions.
struct EngineItem {
    int32_t textId;
    int32_t engine;
};
// SelectCMMEngine repeats this order as fixed offsets: system 0, Little CMS 1, Adobe 2. The stored
// values run 1, 3, 2, so an offset can't be derived from the value, and a reordering here must be
// made there too.
constexpr EngineItem kEngineItems[] = {
    {kTextSystemCMM, kEngineSystem},
    {kTextLittleCMS, kEngineLittleCMS},
    {kTextAdobeCMM, kEngineAdobe},
};

// The colour kind of each slot.
constexpr int32_t kSlotKinds[GovColorManagementCategoryPane::kSlotCount] = {
    GCICCProfile::kKindGray, GCICCProfile::kKindGray, GCICCProfile::kKindRGB,
    GCICCProfile::kKindRGB,  GCICCProfile::kKindCMYK, GCICCProfile::kKindCMYK,
    GCICCProfile::kKindLab,  GCICCProfile::kKindLab};

// Slots come in pairs per colour kind, source first: slot 4 is the CMYK source and slot 5 the CMYK
// target, while slot / 2 gives 2 for both, the index of the kind.
bool IsSourceSlot(int32_t slot) {
    return slot % 2 == 0;
}

// A partially checked box counts as checked too.
bool IsChecked(int state) {
    return state != Qt::Unchecked;
}

// Signals are blocked because the connected handlers write to the settings and call
// UpdateFromSettings, which would come straight back here. A null box is accepted, since the check
// boxes of the other style are never created.
void SetChecked(QCheckBox* box, bool checked) {
    if (!box)
        return;
    GQUISignalBlocker blocker(box);
    box->setChecked(checked);
}

void SetEnabled(QWidget* widget, bool on) {
    if (widget)
        widget->setEnabled(on);
}

// Blocks signals for the same reason as SetChecked, but the popup must exist; callers test the
// style or the pointer first.
void SelectIndex(QComboBox* popup, int index) {
    GQUISignalBlocker blocker(popup);
    popup->setCurrentIndex(index);
}

} // namespace

// The category must not be null, as its state is read already in the initialiser list.
GovColorManagementCategoryPane::GovColorManagementCategoryPane(
    QWidget* parent, GotColorManagementCategoryDatabase* category,
    GotColorManagementDatabase* database, bool images, bool checkBoxStyle, bool showEngine,
    bool showBlackPoint)
    : QWidget(parent), mCategory(category), mDatabase(database),
      mShownEnabledState(category->GetEnabledState()), mIntentFilledState(kOn), mImages(images),
      mCheckBoxStyle(checkBoxStyle), mShowEngine(showEngine), mShowBlackPoint(showBlackPoint) {
    CreateControls();
    BuildLayout();
    UpdateFromSettings();
    // Connected last, so that nothing emitted while the controls are created and first filled can
    // reach a handler and be stored as an edit.
    Connect();
    if (mApplyGeneral)
        SetChecked(mApplyGeneral, mDatabase->IsAllObjectsSame());
}

GovColorManagementCategoryPane::~GovColorManagementCategoryPane() = default;

// Gives null for a slot outside 0 to kSlotCount - 1 instead of reading past the array.
GovSelectICCProfilePane* GovColorManagementCategoryPane::GetProfilePopup(int32_t slot) const {
    return slot >= 0 && slot < kSlotCount ? mProfilePopups[slot] : nullptr;
}

bool GovColorManagementCategoryPane::UsesPreference() const {
    return mCategory->GetEnabledState() == kUsePreference;
}

// Creates only the controls that the style and the flags ask for. BuildLayout, Connect and the
// update methods later test these pointers or the style, so a control made under a new condition
// needs the same condition there.
void GovColorManagementCategoryPane::CreateControls() {
    if (mImages)
        mApplyGeneral = new QCheckBox(GetLocalizedQString(kTextApplyGeneral), this);
    if (mCheckBoxStyle) {
        mEnableCheck = new QCheckBox(GetLocalizedQString(kTextEnable), this);
        mSourceOverrideCheck = new QCheckBox(GetLocalizedQString(kTextSourceOverride), this);
        mTargetOverrideCheck = new QCheckBox(GetLocalizedQString(kTextTargetOverride), this);
    } else {
        mEnableLabel = new QLabel(GetLocalizedQString(kTextEnable), this);
        mEnablePopup = new QComboBox(this);
        for (int32_t id : {kTextUsePreference, kTextYes, kTextNo})
            mEnablePopup->addItem(GetLocalizedQString(id));
        mSourceOverrideLabel = new QLabel(GetLocalizedQString(kTextSourceOverride), this);
        mSourceOverridePopup = new QComboBox(this);
        mTargetOverrideLabel = new QLabel(GetLocalizedQString(kTextTargetOverride), this);
        mTargetOverridePopup = new QComboBox(this);
    }
    mUseOtherTarget = new QCheckBox(GetLocalizedQString(kTextUseOtherTarget), this);
    mSourceHeading = new QLabel(GetLocalizedQString(kTextSource), this);
    mTargetHeading = new QLabel(GetLocalizedQString(kTextTarget), this);
    // The same property decides in ShowSlot whether a slot without a valid choice is shown as
    // "none" or as a missing profile.
    const bool allowsNone = mCategory->IsActionListVariant();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // The kind labels' texts follow each other: Gray, RGB, CMYK, Lab.
        mKindLabels[slot] = new QLabel(GetLocalizedQString(kTextGray + slot / 2), this);
        mProfilePopups[slot] = new GovSelectICCProfilePane(kSlotKinds[slot], this);
        mProfilePopups[slot]->SetFlag(allowsNone);
    }
    mIntentLabel = new QLabel(GetLocalizedQString(kTextIntent), this);
    mIntentPopup = new QComboBox(this);
    SetUniformComboItemSizes(mIntentPopup);
    FillRenderingIntentPopup();
    if (mShowEngine) {
        mEngineLabel = new QLabel(GetLocalizedQString(kTextEngine), this);
        mEnginePopup = new QComboBox(this);
        SetUniformComboItemSizes(mEnginePopup);
        FillEnginePopup();
        SelectCMMEngine();
        // Nested on purpose of the layout of the data: the black point box depends on the engine,
        // so asking for it without the engine popup creates nothing.
        if (mShowBlackPoint)
            mBlackPoint = new QCheckBox(GetLocalizedQString(kTextBlackPoint), this);
    }
}

void GovColorManagementCategoryPane::BuildLayout() {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    // Column 0 holds the headings, column 1 the kind labels and column 2 the popups, which take
    // the spare width.
    grid->setColumnStretch(2, 1);
    grid->setAlignment(Qt::AlignRight);

    // Places one override control in either style: the check box goes under the profile popups,
    // while the label and its popup share a box that spans columns 1 and 2. The arguments of the
    // style not in use are null and are not touched.
    auto overrideRow = [this, grid](int row, QLabel* label, QComboBox* popup, QCheckBox* check) {
        if (mCheckBoxStyle) {
            grid->addWidget(check, row, 2);
            return;
        }
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(label);
        box->addWidget(popup);
        box->addStretch();
        grid->addLayout(box, row, 1, 1, 2);
    };

    grid->addWidget(mSourceHeading, 0, 0);
    // Sources fill rows 0 to 3 and targets rows 6 to 9. For CMYK, kind 2, slot 4 lands in row 2
    // and slot 5 in row 8.
    for (int32_t kind = 0; kind < 4; ++kind) {
        grid->addWidget(mKindLabels[2 * kind], kind, 1);
        grid->addWidget(mProfilePopups[2 * kind], kind, 2);
    }
    overrideRow(4, mSourceOverrideLabel, mSourceOverridePopup, mSourceOverrideCheck);
    grid->addWidget(mTargetHeading, 5, 0);
    grid->addWidget(mUseOtherTarget, 5, 2);
    for (int32_t kind = 0; kind < 4; ++kind) {
        grid->addWidget(mKindLabels[2 * kind + 1], 6 + kind, 1);
        grid->addWidget(mProfilePopups[2 * kind + 1], 6 + kind, 2);
    }
    overrideRow(10, mTargetOverrideLabel, mTargetOverridePopup, mTargetOverrideCheck);
    // Rows are counted from here because the engine row is optional: with it the intent is in row
    // 12 and black point in row 13; without it the intent moves up to row 11.
    int row = 11;
    if (mEnginePopup) {
        grid->addWidget(mEngineLabel, row, 0, 1, 2);
        grid->addWidget(mEnginePopup, row, 2);
        ++row;
    }
    grid->addWidget(mIntentLabel, row, 0, 1, 2);
    grid->addWidget(mIntentPopup, row, 2);
    ++row;
    if (mBlackPoint)
        grid->addWidget(mBlackPoint, row, 2);

    auto* gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->addSpacing(15);
    gridBox->addLayout(grid);
    gridBox->addStretch();

    auto* pane = new QVBoxLayout(this);
    pane->setContentsMargins(0, 0, 0, 0);
    if (mApplyGeneral)
        pane->addWidget(mApplyGeneral);
    if (mCheckBoxStyle) {
        pane->addWidget(mEnableCheck);
    } else {
        // This first fill is required. UpdateFromSettings refills only when the item count
        // disagrees with the state, and an empty popup under state 1 or 2 passes that test because
        // its count is not 3, so it would stay empty.
        FillOverridePopups();
        SelectOverridePopups();
        auto* enableBox = new QHBoxLayout;
        enableBox->setContentsMargins(0, 0, 0, 0);
        enableBox->addWidget(mEnableLabel);
        enableBox->addWidget(mEnablePopup);
        enableBox->addStretch();
        pane->addLayout(enableBox);
    }
    pane->addLayout(gridBox);
    pane->addStretch(1);
}

void GovColorManagementCategoryPane::Connect() {
    if (mEnginePopup)
        connect(mEnginePopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &GovColorManagementCategoryPane::PopupCMMEngineChanged);
    if (mBlackPoint)
        connect(mBlackPoint, &QCheckBox::stateChanged, this,
                &GovColorManagementCategoryPane::UseBlackPointCompensationClicked);
    if (mApplyGeneral)
        connect(mApplyGeneral, &QCheckBox::stateChanged, this,
                &GovColorManagementCategoryPane::ApplyGeneralSettingsCheckBoxStateChanged);
    using Slot = void (GovColorManagementCategoryPane::*)();
    // The handlers take no argument, so each stands for one slot and passes its number on to
    // ProfileChanged. The array is indexed by slot and must keep the order of kSlotKinds, source
    // before target.
    const Slot profileSlots[kSlotCount] = {
        &GovColorManagementCategoryPane::GraySourceChanged,
        &GovColorManagementCategoryPane::GrayTargetChanged,
        &GovColorManagementCategoryPane::RGBSourceChanged,
        &GovColorManagementCategoryPane::RGBTargetChanged,
        &GovColorManagementCategoryPane::CMYKSourceChanged,
        &GovColorManagementCategoryPane::CMYKTargetChanged,
        &GovColorManagementCategoryPane::LabSourceChanged,
        &GovColorManagementCategoryPane::LabTargetChanged,
    };
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        connect(mProfilePopups[slot], &GovSelectICCProfilePane::valueChanged, this,
                profileSlots[slot]);
    connect(mUseOtherTarget, &QCheckBox::stateChanged, this,
            &GovColorManagementCategoryPane::UseOtherProfileAsTargetChanged);
    if (mCheckBoxStyle) {
        connect(mEnableCheck, &QCheckBox::stateChanged, this,
                &GovColorManagementCategoryPane::CheckColorManagementEnabledChanged);
        connect(mSourceOverrideCheck, &QCheckBox::stateChanged, this,
                &GovColorManagementCategoryPane::OverrideSourceProfilesChanged);
        connect(mTargetOverrideCheck, &QCheckBox::stateChanged, this,
                &GovColorManagementCategoryPane::OverrideTargetProfilesChanged);
    } else {
        connect(mEnablePopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &GovColorManagementCategoryPane::PopupColorManagementEnabledChanged);
        connect(mSourceOverridePopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &GovColorManagementCategoryPane::OverrideSourceProfilesPopupChanged);
        connect(mTargetOverridePopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &GovColorManagementCategoryPane::OverrideTargetProfilesPopupChanged);
    }
    connect(mIntentPopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GovColorManagementCategoryPane::RenderingIntentChanged);
}

// Rebuilds the items for the current enabled state and records that state in mIntentFilledState.
// Selecting and reading back use the record to know whether the default item and its separator are
// there. The selection is lost, so SelectRenderingIntent has to follow.
void GovColorManagementCategoryPane::FillRenderingIntentPopup() {
    GQUISignalBlocker blocker(mIntentPopup);
    mIntentPopup->clear();
    mIntentFilledState = mCategory->GetEnabledState();
    if (mIntentFilledState == kUsePreference) {
        mIntentPopup->addItem(GetLocalizedQString(kTextDefault), kIntentDefault);
        mIntentPopup->insertSeparator(mIntentPopup->count());
    }
    // The texts follow the popup's order: object defined, relative, absolute, saturation,
    // perceptual.
    for (int32_t position = 0; position < kIntentCount; ++position)
        mIntentPopup->addItem(GetLocalizedQString(kTextObjectDefined + position),
                              kIntentOfPosition[position]);
}

// Finds the popup index of the stored intent, and can also change the setting. Intent 3 is at
// position 1, so its index is 3 when the default item and separator come first and 1 when they
// don't. An unset or unknown intent falls back to index 0.
void GovColorManagementCategoryPane::SelectRenderingIntent() {
    const int d = mIntentFilledState == kUsePreference ? kDefaultItems : 0;
    int32_t intent = mCategory->GetRenderingIntent();
    int index = 0;
    if (intent == kIntentDefault) {
        // The default is no longer on offer once the category has its own state, so the setting
        // becomes object defined. Index 0 is then that very item, which keeps display and setting
        // in step.
        if (mCategory->GetEnabledState() != kUsePreference)
            mCategory->SetRenderingIntent(kIntentObjectDefined);
    } else if (intent != kIntentUnset) {
        for (int position = 0; position < kIntentCount; ++position) {
            if (kIntentOfPosition[position] == intent)
                index = d + position;
        }
    }
    SelectIndex(mIntentPopup, index);
}

// Yields three items while the category follows the preferences and two otherwise;
// UpdateFromSettings relies on that count to tell which form is shown. Clearing drops the
// selection, so SelectOverridePopups must be called afterwards.
void GovColorManagementCategoryPane::FillOverridePopups() {
    for (QComboBox* popup : {mSourceOverridePopup, mTargetOverridePopup}) {
        GQUISignalBlocker blocker(popup);
        popup->clear();
        if (UsesPreference())
            popup->addItem(GetLocalizedQString(kTextUsePreference));
        popup->addItem(GetLocalizedQString(kTextYes));
        popup->addItem(GetLocalizedQString(kTextNo));
    }
}

// Translates a stored override into an index and is the counterpart of OverrideValueOfIndex. Off
// is index 2 when the preference item is present and index 1 when it is not. The popup must
// already be filled for the current enabled state.
void GovColorManagementCategoryPane::SelectOverridePopup(QComboBox* popup, bool source) {
    const bool preference = UsesPreference();
    const int p = preference ? 1 : 0;
    const int32_t state = source ? mCategory->GetSourceOverride() : mCategory->GetTargetOverride();
    int index;
    if (state == kOn) {
        index = p;
    } else if (state == kOff) {
        index = p + 1;
    } else if (preference) {
        index = 0;
    } else {
        // "Use preference" is not offered any more: the override is off.
        if (source)
            mCategory->SetSourceOverride(kOff);
        else
            mCategory->SetTargetOverride(kOff);
        index = 1;
    }
    SelectIndex(popup, index);
}

void GovColorManagementCategoryPane::SelectOverridePopups() {
    SelectOverridePopup(mSourceOverridePopup, true);
    SelectOverridePopup(mTargetOverridePopup, false);
}

// Lists every engine, including those that can't be used, so that the positions stay fixed and a
// stored engine can be shown anywhere. Without a GCColorManipulation instance the table gets no
// entries and all engines are marked unavailable.
void GovColorManagementCategoryPane::FillEnginePopup() {
    GQUISignalBlocker blocker(mEnginePopup);
    mEnginePopup->clear();
    if (!mCheckBoxStyle) {
        mEnginePopup->addItem(GetLocalizedQString(kTextDefault), kEngineDefault);
        mEnginePopup->insertSeparator(mEnginePopup->count());
    }
    GTable<int32_t> available;
    if (GCColorManipulation* manipulation = GCColorManipulation::Instance())
        manipulation->GetAvailableEngineTypes(available);
    for (const EngineItem& item : kEngineItems) {
        QString text = GetLocalizedQString(item.textId);
        if (available.IndexOf(item.engine) < 0)
            text = GetLocalizedQString(kTextUnavailable).arg(text);
        mEnginePopup->addItem(text, item.engine);
    }
}

// With the default item and separator in front, system, Little CMS and Adobe are at 2, 3 and 4; in
// the check-box style they are at 0, 1 and 2.
void GovColorManagementCategoryPane::SelectCMMEngine() {
    const int base = mCheckBoxStyle ? 0 : kDefaultItems;
    int index = 0;
    switch (mDatabase->GetEngineType()) {
    case kEngineSystem:
        index = base;
        break;
    case kEngineLittleCMS:
        index = base + 1;
        break;
    case kEngineAdobe:
        index = base + 2;
        break;
    default:
        // The check-box style has no "(Default)": what it shows first is what is stored.
        if (mCheckBoxStyle)
            mDatabase->SetEngineType(kEngineSystem);
        break;
    }
    SelectIndex(mEnginePopup, index);
}

// The engine belongs to the database, not to one category. It can therefore be edited only in the
// pane that is not for images, and the general category's state decides, whatever category this
// pane edits.
bool GovColorManagementCategoryPane::IsEngineEnabled() const {
    return !mImages && mDatabase->GetGeneralData()->GetEnabledState() != kOff;
}

// Shows the database-wide settings again, which UpdateFromSettings leaves alone. The popup is
// selected first, as SelectCMMEngine may store an engine that the black point test below then
// reads.
void GovColorManagementCategoryPane::UpdateEngineAndBlackPoint() {
    if (!mEnginePopup)
        return;
    SelectCMMEngine();
    const bool engineEnabled = IsEngineEnabled();
    mEngineLabel->setEnabled(engineEnabled);
    mEnginePopup->setEnabled(engineEnabled);
    if (!mBlackPoint)
        return;
    SetChecked(mBlackPoint, mDatabase->GetBlackPointCompensation());
    const int32_t engine = mDatabase->GetEngineType();
    const int32_t generalIntent = mDatabase->GetGeneralData()->GetRenderingIntent();
    const int32_t imagesIntent = mDatabase->GetImagesData()->GetRenderingIntent();
    // The comparison works because the enable popup's index equals the stored state; index 2 is
    // "no".
    const bool switchedOn = mCheckBoxStyle || mEnablePopup->currentIndex() != kOff;
    const bool engineCompensates =
        engineEnabled && (engine == kEngineAdobe || engine == kEngineLittleCMS);
    // Absolute colorimetric rules out black point compensation. If all objects share the general
    // settings, only the general intent counts; otherwise one of the two intents being something
    // else is enough. With general 4 and images 3, the box is available only while the settings
    // are separate.
    const bool intentCompensates =
        mDatabase->IsAllObjectsSame()
            ? generalIntent != kIntentAbsolute
            : generalIntent != kIntentAbsolute || imagesIntent != kIntentAbsolute;
    mBlackPoint->setEnabled(switchedOn && engineCompensates && intentCompensates);
}

// Hands the popup its names before choosing among them, because the selection is made by name. An
// index outside the list, such as -1, means that the slot has no valid choice.
void GovColorManagementCategoryPane::ShowSlot(int32_t slot) {
    GovSelectICCProfilePane* popup = mProfilePopups[slot];
    GTable<GString> names;
    mCategory->GetChoiceNames(slot, names);
    popup->SetProfileNames(names);
    const int32_t index = mCategory->GetChoiceIndex(slot);
    if (index < 0 || index >= names.GetCount()) {
        if (!mCategory->IsActionListVariant()) {
            GString missing;
            mCategory->GetInfoText(missing);
            popup->SetMissingProfileName(missing);
            popup->SetSelectionMode(GovSelectICCProfilePane::kModeMissing);
        } else {
            popup->SetSelectionMode(GovSelectICCProfilePane::kModeNone);
        }
        return;
    }
    popup->SelectProfileName(names[index]);
}

// Brings all category controls in line with the settings and may be called at any time. The steps
// are ordered: popups whose set of items depends on the enabled state are refilled before a
// selection is made in them. The Select methods may replace a stored default that is no longer
// offered.
void GovColorManagementCategoryPane::UpdateFromSettings() {
    const int32_t enabled = mCategory->GetEnabledState();
    if (mCheckBoxStyle) {
        // Check boxes can't show "use preference", so state 0 appears as checked. It remains
        // stored as 0 until the user clicks, which writes 1 or 2.
        SetChecked(mEnableCheck, enabled != kOff);
        SetChecked(mSourceOverrideCheck, mCategory->GetSourceOverride() != kOff);
        SetChecked(mTargetOverrideCheck, mCategory->GetTargetOverride() != kOff);
    } else {
        SelectIndex(mEnablePopup, enabled == kOn || enabled == kOff ? enabled : 0);
        // Profiles the user browsed for are dropped only when the state really changed; doing so
        // on every update would lose them after each unrelated edit.
        if (enabled != mShownEnabledState) {
            mShownEnabledState = enabled;
            for (GovSelectICCProfilePane* popup : mProfilePopups)
                popup->ClearBrowsedProfiles();
        }
    }
    SetChecked(mUseOtherTarget, !mCategory->IsLinked());
    if (mApplyGeneral)
        SetChecked(mApplyGeneral, mDatabase->IsAllObjectsSame());
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        ShowSlot(slot);
    // "(Default)" must come and go with the state 0, or the choices are counted from the wrong
    // item.
    if ((enabled == kUsePreference) != (mIntentFilledState == kUsePreference))
        FillRenderingIntentPopup();
    SelectRenderingIntent();
    if (!mCheckBoxStyle) {
        // Three items mean that the preference choice is present. If that disagrees with the
        // state, every index computed by SelectOverridePopup would be off by one.
        if ((enabled == kUsePreference) != (mSourceOverridePopup->count() == 3))
            FillOverridePopups();
        SelectOverridePopups();
    }
    // An images pane that takes over the general settings has nothing of its own to edit, so its
    // controls are switched off.
    EnableControls(!(mImages && mDatabase->IsAllObjectsSame()));
}

// Here a covers what needs the category switched on, b the target side, which must also not be
// linked to the source, and e the enable control itself. That control ignores the off state, or
// the user could never switch the category on again. In the images pane, a call with false still
// leaves it usable as long as the settings are separate.
void GovColorManagementCategoryPane::EnableControls(bool on) {
    const bool a = on && mCategory->GetEnabledState() != kOff;
    const bool b = a && !mCategory->IsLinked();
    const bool e = mImages && !on ? !mDatabase->IsAllObjectsSame() : on;
    SetEnabled(mEnableCheck, e);
    SetEnabled(mEnablePopup, e);
    SetEnabled(mEnableLabel, e);
    SetEnabled(mSourceOverrideCheck, a);
    SetEnabled(mTargetOverrideCheck, b);
    SetEnabled(mSourceOverrideLabel, a);
    SetEnabled(mSourceOverridePopup, a);
    SetEnabled(mTargetOverrideLabel, b);
    SetEnabled(mTargetOverridePopup, b);
    // These exist in both styles and are used without a null test, unlike the style-dependent ones
    // above.
    for (QWidget* widget :
         {static_cast<QWidget*>(mUseOtherTarget), static_cast<QWidget*>(mSourceHeading),
          static_cast<QWidget*>(mTargetHeading), static_cast<QWidget*>(mIntentLabel),
          static_cast<QWidget*>(mIntentPopup)})
        widget->setEnabled(a);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const bool slotOn = IsSourceSlot(slot) ? a : b;
        mKindLabels[slot]->setEnabled(slotOn);
        mProfilePopups[slot]->setEnabled(slotOn);
    }
}

void GovColorManagementCategoryPane::CheckColorManagementEnabledChanged(int state) {
    mCategory->SetEnabledState(IsChecked(state) ? kOn : kOff);
    UpdateFromSettings();
    emit ColorManagementCategoryChanged();
}

// Both popups are rebuilt at once because the new state decides whether they offer the preference
// and default items. The state has to be stored first, since the fill methods read it from the
// category.
void GovColorManagementCategoryPane::PopupColorManagementEnabledChanged(int index) {
    mCategory->SetEnabledState(index == kOn || index == kOff ? index : kUsePreference);
    FillOverridePopups();
    SelectOverridePopups();
    FillRenderingIntentPopup();
    SelectRenderingIntent();
    UpdateFromSettings();
    emit ColorManagementCategoryChanged();
}

// The box asks for a different target, so checked means not linked; UpdateFromSettings inverts it
// the same way.
void GovColorManagementCategoryPane::UseOtherProfileAsTargetChanged(int state) {
    mCategory->SetLinked(!IsChecked(state));
    UpdateFromSettings();
    emit ColorManagementCategoryChanged();
}

void GovColorManagementCategoryPane::OverrideSourceProfilesChanged(int state) {
    mCategory->SetSourceOverride(IsChecked(state) ? kOn : kOff);
    UpdateFromSettings();
    emit ColorManagementCategoryChanged();
}

void GovColorManagementCategoryPane::OverrideTargetProfilesChanged(int state) {
    mCategory->SetTargetOverride(IsChecked(state) ? kOn : kOff);
    UpdateFromSettings();
    emit ColorManagementCategoryChanged();
}

// Reads an index back under the current enabled state. Index 1 means on if the preference item is
// at 0, but off if the list starts with "yes".
int32_t GovColorManagementCategoryPane::OverrideValueOfIndex(int index) const {
    if (UsesPreference()) {
        if (index == 0)
            return kUsePreference;
        --index;
    }
    return index == 0 ? kOn : kOff;
}

void GovColorManagementCategoryPane::OverrideSourceProfilesPopupChanged(int index) {
    mCategory->SetSourceOverride(OverrideValueOfIndex(index));
    emit ColorManagementCategoryChanged();
}

void GovColorManagementCategoryPane::OverrideTargetProfilesPopupChanged(int index) {
    mCategory->SetTargetOverride(OverrideValueOfIndex(index));
    emit ColorManagementCategoryChanged();
}

void GovColorManagementCategoryPane::RenderingIntentChanged(int index) {
    // Counted against the items the popup shows, which follow the enabled state.
    const bool withDefault = mIntentFilledState == kUsePreference;
    // Index 1 is the separator and is taken as the default too. Past it, index 4 becomes position
    // 2 and is stored as 4, absolute colorimetric; without the default item, the same index 4 is
    // position 4 and is stored as 1, perceptual.
    if (withDefault && index < kDefaultItems) {
        mCategory->SetRenderingIntent(kIntentDefault);
    } else {
        const int position = withDefault ? index - kDefaultItems : index;
        const bool known = position >= 0 && position < kIntentCount;
        mCategory->SetRenderingIntent(known ? kIntentOfPosition[position] : kIntentObjectDefined);
    }
    UpdateFromSettings();
    emit ColorManagementCategoryChanged();
}

// On checking, the general settings are copied before the flag is set, so that the refresh below
// already shows them. Unchecking copies nothing and leaves the images category with what it holds.
void GovColorManagementCategoryPane::ApplyGeneralSettingsCheckBoxStateChanged(int state) {
    const bool checked = IsChecked(state);
    if (checked)
        mDatabase->CopyGeneralToImages();
    mDatabase->SetAllObjectsSame(checked);
    UpdateFromSettings();
    EnableControls(!checked);
    emit ColorManagementCategoryChanged();
}

// Stores what the popup of a slot now shows, depending on its selection mode. A missing-profile
// entry is only a notice, not a choice, and ends in the default case without a change or a signal.
void GovColorManagementCategoryPane::ProfileChanged(int32_t slot) {
    GovSelectICCProfilePane* popup = mProfilePopups[slot];
    switch (popup->GetSelectionMode()) {
    case GovSelectICCProfilePane::kModeNone:
        mCategory->SelectChoice(-1, slot);
        break;
    case GovSelectICCProfilePane::kModeProfile: {
        const GovSelectICCProfilePane::ProfileHandle profile = popup->GetSelectedProfile();
        // A profile that can't be used is refused before anything is stored, and no change is
        // announced.
        if (profile.IsNull() || !profile->HasColorKind()) {
            ShowNoICCProfileAlert();
            return;
        }
        mCategory->SetProfile(profile, slot);
        break;
    }
    case GovSelectICCProfilePane::kModeName: {
        GTable<GString> names;
        mCategory->GetChoiceNames(slot, names);
        // The popup knows only the name, so its position is looked up in a freshly fetched list. A
        // name that is not found gives a negative index, as for "none".
        mCategory->SelectChoice(names.IndexOf(popup->GetSelectedProfileName()), slot);
        break;
    }
    default:
        return;
    }
    UpdateFromSettings();
    emit ColorManagementCategoryChanged();
}

void GovColorManagementCategoryPane::GraySourceChanged() {
    ProfileChanged(kSlotGraySource);
}

void GovColorManagementCategoryPane::GrayTargetChanged() {
    ProfileChanged(kSlotGrayTarget);
}

void GovColorManagementCategoryPane::RGBSourceChanged() {
    ProfileChanged(kSlotRGBSource);
}

void GovColorManagementCategoryPane::RGBTargetChanged() {
    ProfileChanged(kSlotRGBTarget);
}

void GovColorManagementCategoryPane::CMYKSourceChanged() {
    ProfileChanged(kSlotCMYKSource);
}

void GovColorManagementCategoryPane::CMYKTargetChanged() {
    ProfileChanged(kSlotCMYKTarget);
}

void GovColorManagementCategoryPane::LabSourceChanged() {
    ProfileChanged(kSlotLabSource);
}

void GovColorManagementCategoryPane::LabTargetChanged() {
    ProfileChanged(kSlotLabTarget);
}

void GovColorManagementCategoryPane::PopupCMMEngineChanged(int index) {
    // Read from the item data instead of the index, so it works with or without the leading
    // default item. The separator has no data and stores nothing, while the default item validly
    // stores -1.
    const QVariant engine = mEnginePopup->itemData(index);
    if (engine.isValid())
        mDatabase->SetEngineType(engine.toInt());
    emit ColorManagementCategoryChanged();
}

// Stored in the database, not in the category, so the value is shared by the general and images
// settings.
void GovColorManagementCategoryPane::UseBlackPointCompensationClicked(int inState) {
    mDatabase->SetBlackPointCompensation(IsChecked(inState));
    emit ColorManagementCategoryChanged();
}
