/*
 * Edits the output-intent settings of a profile item, with a check part and a fix part whose
 * visible controls and wording depend on each other. Version, check boxes and choice popups are
 * bound through the base class, while the profile choosers and condition lists are read and
 * written by the pane itself. A chooser's change goes through ChooserChanged to
 * StoreChooserProfile, and the Update methods then bring texts and visibility in line with the
 * item. The condition lists reach the item only in Apply. The constructor has to load, bind,
 * update and connect in that order.
 */
#include "ui/profileitempanes/GpevOutputIntent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "profiles/items/GpetOutputIntent.h"
#include "profiles/items/GpetSettingValues.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileitempanes/GpevOutputConditionList.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include <initializer_list>

namespace {

enum : int32_t {
    kGpevOutputIntentTextHeading = 202910,
    kGpevOutputIntentTextRequirements = 202912,
    kGpevOutputIntentTextProfile = 202915,
    kGpevOutputIntentTextCondition = 202925,
    kGpevOutputIntentTextDifferent = 202976,
    kGpevOutputIntentTextDefined = 202977,
    kGpevOutputIntentTextSetProfileTo = 202941,
    kGpevOutputIntentTextRemoveProfile = 202942,
    kGpevOutputIntentTextSetProfile = 202943,
    kGpevOutputIntentTextSetConditionTo = 202944,
    kGpevOutputIntentTextRemoveCondition = 202945,
    kGpevOutputIntentTextSetCondition = 202946,
    kGpevOutputIntentTextURLPaths = 492645,
    kGpevOutputIntentTipCheck = 203881,
    kGpevOutputIntentTipFix = 203891,
};

constexpr int32_t kGpevOutputIntentCMYK = 4;
constexpr int32_t kGpevOutputIntentDescriptionHeight = 80;
constexpr int kGpevOutputIntentIndent = 15;

// A text's position is the version number stored under kVersionKey: Refresh selects the stored
// number as the popup index, so 5 selects 204290. The code compares versions with 0, 2, 5, 6 and
// 7, so add new texts at the end; inserting or reordering would change what stored values and
// those comparisons refer to.
const int32_t kGpevOutputIntentVersionTexts[] = {204252, 204253, 204254, 204255,
                                                 204289, 204290, 204304, 204305};

// The order of the two items matters. The Update methods test the index: 0 means a particular
// profile or condition is compared, 1 means that any defined one counts.
QComboBox* GpevOutputIntentChoicePopup() {
    auto* popup = new QComboBox();
    popup->addItem(GetLocalizedQString(kGpevOutputIntentTextDifferent));
    popup->addItem(GetLocalizedQString(kGpevOutputIntentTextDefined));
    return popup;
}

// A row: an indent, the widget (with stretch), then a stretch.
QHBoxLayout* GpevOutputIntentIndented(QWidget* widget, int stretch) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(kGpevOutputIntentIndent);
    row->addWidget(widget, stretch);
    // A widget with a stretch factor of its own gets no trailing stretch here, so it can take the
    // width of the row. Callers that still want space behind it add a stretch to the returned row.
    if (stretch == 0)
        row->addStretch();
    return row;
}

QHBoxLayout* GpevOutputIntentRow(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return row;
}

} // namespace

// mOrder is built before the two lists, which keep a reference to it. It is also declared before
// them in the class, so it is destroyed after them; keep that order when adding members.
GpevOutputIntent::GpevOutputIntent(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mOrder(std::make_unique<GpevOutputConditionOrder>()) {
    QWidget* checkPart = GetCheckPart();
    QWidget* fixPart = GetFixPart();
    auto* heading = new QLabel(GetLocalizedQString(kGpevOutputIntentTextHeading));
    mVersionPopup = new QComboBox();
    FillVersionPopup();
    auto* versionLabel = new QLabel(GetLocalizedQString(kGpevOutputIntentTextRequirements));
    mProfileBox = new GvvCheckBoxWithVariable(GetLocalizedQString(kGpevOutputIntentTextProfile));
    mProfilePopup = GpevOutputIntentChoicePopup();
    // Both choosers are given the same kind argument here, but UpdateProfileChoosers sets the
    // kinds that fit the version before the constructor ends.
    mCheckChooser = new GovSelectICCProfilePane(kGpevOutputIntentCMYK, checkPart);
    mCheckChooser->setObjectName(kCheckChooserName);
    mConditionBox =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kGpevOutputIntentTextCondition));
    mConditionPopup = GpevOutputIntentChoicePopup();
    mCheckConditions = std::make_unique<GpevOutputConditionList>(*mOrder, kCheckConditionsName,
                                                                 kCheckDescriptionName);
    mCheckConditions->GetDescription()->setMaximumHeight(kGpevOutputIntentDescriptionHeight);
    mFixChooser = new GovSelectICCProfilePane(kGpevOutputIntentCMYK, fixPart);
    mFixChooser->setObjectName(kFixChooserName);
    mURLPaths = new QWidget();
    mURLPaths->setObjectName(kURLPathsName);
    auto* urlLabel = new QLabel(GetLocalizedQString(kGpevOutputIntentTextURLPaths));
    mURLPathsBox = new GQUITextEdit();
    mURLPathsBox->setObjectName(kURLPathsBoxName);
    mURLPathsBox->setReadOnly(true);
    mURLPathsBox->setMaximumHeight(kGpevOutputIntentDescriptionHeight);
    mFixConditions =
        std::make_unique<GpevOutputConditionList>(*mOrder, kFixConditionsName, kFixDescriptionName);
    mFixConditions->GetDescription()->setMaximumHeight(kGpevOutputIntentDescriptionHeight);
    // The lists are loaded before any signal is connected, so selecting the stored conditions does
    // not run the handlers below.
    mCheckConditions->Load(ReadTextSetting(item, GpetOutputIntent::kIdentifierKey),
                           ReadTextSetting(item, GpetOutputIntent::kRegistryNameKey));
    mFixConditions->Load(ReadTextSetting(item, GpetOutputIntent::kFixIdentifierKey),
                         ReadTextSetting(item, GpetOutputIntent::kFixRegistryNameKey));
    mFixProfileBox =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kGpevOutputIntentTextSetProfile));
    mFixConditionBox =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kGpevOutputIntentTextSetCondition));

    // The check part.
    auto* checkColumn = new QVBoxLayout(checkPart);
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkPart->setContentsMargins(kGpevOutputIntentIndent, 0, 0, 0);
    checkColumn->addWidget(heading);
    checkColumn->addLayout(GpevOutputIntentRow(mVersionPopup, versionLabel));
    {
        auto* column = new QVBoxLayout();
        column->addLayout(GpevOutputIntentRow(mProfileBox, mProfilePopup));
        column->addLayout(GpevOutputIntentIndented(mCheckChooser, 0));
        // The column is put into a row with a stretch behind it, which keeps the profile controls
        // to the left when the pane is wider than they need.
        auto* row = new QHBoxLayout();
        row->addLayout(column);
        row->addStretch();
        checkColumn->addLayout(row);
    }
    {
        auto* column = new QVBoxLayout();
        column->addLayout(GpevOutputIntentRow(mConditionBox, mConditionPopup));
        QHBoxLayout* listRow = GpevOutputIntentIndented(mCheckConditions->GetPopup(), 1);
        listRow->addStretch();
        column->addLayout(listRow);
        column->addLayout(GpevOutputIntentIndented(mCheckConditions->GetDescription(), 1), 1);
        auto* row = new QHBoxLayout();
        row->addLayout(column);
        row->addStretch();
        checkColumn->addLayout(row);
    }
    checkColumn->addStretch(1);

    // The fix part.
    auto* fixColumn = new QVBoxLayout(fixPart);
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(mFixProfileBox);
    QHBoxLayout* chooserRow = GpevOutputIntentIndented(mFixChooser, 1);
    chooserRow->addStretch();
    fixColumn->addLayout(chooserRow);
    // The URL label and box have a container of their own, so UpdateURLPathsVisibility can show or
    // hide both with one call.
    auto* urlColumn = new QVBoxLayout(mURLPaths);
    urlColumn->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* urlLabelRow = GpevOutputIntentIndented(urlLabel, 0);
    urlColumn->addLayout(urlLabelRow);
    urlColumn->addLayout(GpevOutputIntentIndented(mURLPathsBox, 1), 1);
    fixColumn->addWidget(mURLPaths);
    fixColumn->addWidget(mFixConditionBox);
    QHBoxLayout* fixListRow = GpevOutputIntentIndented(mFixConditions->GetPopup(), 1);
    fixListRow->addStretch();
    fixColumn->addLayout(fixListRow);
    fixColumn->addLayout(GpevOutputIntentIndented(mFixConditions->GetDescription(), 1), 1);
    fixColumn->addStretch(1);

    // Bindings and enabling.
    AddPopup(mVersionPopup, GpetOutputIntent::kVersionKey, 0);
    AddCheckBox(mProfileBox, GpetOutputIntent::kCheckProfileKey);
    AddPopup(mProfilePopup, GpetOutputIntent::kProfileChoiceKey, 0, mProfileBox);
    EnableByButton(mCheckChooser, mProfileBox);
    AddCheckBox(mConditionBox, GpetOutputIntent::kCheckRegistrationKey);
    AddPopup(mConditionPopup, GpetOutputIntent::kCharacterizationChoiceKey, 0, mConditionBox);
    EnableByButton(mCheckConditions->GetPopup(), mConditionBox);
    EnableByButton(mCheckConditions->GetDescription(), mConditionBox);
    AddCheckBox(mFixProfileBox, GpetOutputIntent::kFixProfileKey, nullptr, kEnableFix);
    EnableByButton(mFixChooser, mFixProfileBox, kEnableFix);
    EnableByButton(mURLPathsBox, mFixProfileBox, kEnableFix);
    AddCheckBox(mFixConditionBox, GpetOutputIntent::kFixRegistrationKey, nullptr, kEnableFix);
    EnableByButton(mFixConditions->GetPopup(), mFixConditionBox, kEnableFix);
    EnableByButton(mFixConditions->GetDescription(), mFixConditionBox, kEnableFix);

    // Passing false keeps construction from writing the profile back. This call comes first
    // because the fix text is composed from what the check chooser shows, and the chooser is
    // filled here.
    UpdateProfileChoosers(false);
    UpdateCheckChooserVisibility();
    UpdateURLPathsVisibility();
    UpdateProfileFixText();
    UpdateConditionFixText();
    UpdateFixPartVisibility();

    const QString checkTip = GetLocalizedQStringWrapped(kGpevOutputIntentTipCheck);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             heading, mVersionPopup, versionLabel, mProfileBox, mProfilePopup, mCheckChooser,
             mConditionBox, mConditionPopup, mCheckConditions->GetPopup(),
             mCheckConditions->GetDescription(), urlLabel, mURLPathsBox})
        widget->setToolTip(checkTip);
    const QString fixTip = GetLocalizedQStringWrapped(kGpevOutputIntentTipFix);
    for (QWidget* widget : std::initializer_list<QWidget*>{mFixProfileBox, mFixConditionBox,
                                                           mFixChooser, mFixConditions->GetPopup(),
                                                           mFixConditions->GetDescription()})
        widget->setToolTip(fixTip);

    // Connected after the bindings: the base has written the setting when these run.
    connect(mVersionPopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        // The visibility updates read the version from the item, while UpdateProfileChoosers reads
        // it from the popup. Both agree at this point because the bound setting has already been
        // written.
        UpdateFixPartVisibility();
        UpdateProfileChoosers(true);
        UpdateURLPathsVisibility();
    });
    // Toggling the box reloads both choosers from the stored profile. That matters when the box is
    // cleared, because the fix chooser then becomes visible and has to show a profile that was
    // picked in the check chooser.
    connect(mProfileBox, &QCheckBox::stateChanged, this, [this] {
        UpdateProfileChoosers(true);
        UpdateCheckChooserVisibility();
        UpdateProfileFixText();
        UpdateURLPathsVisibility();
        ShowURLPaths();
    });
    connect(mProfilePopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        UpdateCheckChooserVisibility();
        UpdateProfileFixText();
        UpdateURLPathsVisibility();
    });
    connect(mConditionBox, &QCheckBox::stateChanged, this, [this] { UpdateConditionFixText(); });
    connect(mConditionPopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { UpdateConditionFixText(); });
    // The check's list also supplies the name in the fix text, so both are renewed. The fix's list
    // below only needs its description changed.
    connect(mCheckConditions->GetPopup(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int position) {
                UpdateConditionFixText();
                mCheckConditions->ShowDescription(position);
            });
    connect(mFixConditions->GetPopup(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int position) { mFixConditions->ShowDescription(position); });
    // Both choosers lead to the same handler, which needs to know the sender because only a change
    // in the fix chooser has to be carried over to the other one.
    connect(mCheckChooser, &GovSelectICCProfilePane::valueChanged, this,
            [this] { ChooserChanged(mCheckChooser); });
    connect(mFixChooser, &GovSelectICCProfilePane::valueChanged, this,
            [this] { ChooserChanged(mFixChooser); });
}

// Defined here because the header only forward-declares the types held by unique_ptr, and
// destroying them needs their full definitions.
GpevOutputIntent::~GpevOutputIntent() = default;

void GpevOutputIntent::FillVersionPopup() {
    for (const int32_t id : kGpevOutputIntentVersionTexts)
        mVersionPopup->addItem(GetLocalizedQString(id));
}

// Both choosers are always set from the item, so whatever they showed before is replaced by the
// stored profile.
void GpevOutputIntent::UpdateProfileChoosers(bool store) {
    GTable<int32_t> kinds;
    const int version = mVersionPopup->currentIndex();
    // Versions 0 and 2 offer CMYK profiles only. Version 1, for example, offers gray, RGB and
    // CMYK.
    if (version != 0 && version != 2) {
        kinds.Append(GCICCProfile::kKindGray);
        kinds.Append(GCICCProfile::kKindRGB);
    }
    kinds.Append(GCICCProfile::kKindCMYK);
    GpetProfileItem::ProfileHandle stored;
    GetItem().GetICCProfileObject(GpetOutputIntent::kProfileKey, stored);
    GString storedName;
    GetItem().GetICCProfileName(GpetOutputIntent::kProfileKey, storedName);
    for (GovSelectICCProfilePane* chooser : {mCheckChooser, mFixChooser}) {
        chooser->SetToolOption(kinds);
        // A name can be stored without a profile object to go with it. Only then is the name
        // passed on; if the object was found, an empty name clears one set earlier.
        chooser->SetMissingProfileName(stored.IsNull() ? storedName : GString());
        chooser->SetProfile(stored, true);
    }
    // Storing from the check chooser is enough, as both were just given the same profile. The
    // signal is sent only if the item really changed.
    if (store && StoreChooserProfile(mCheckChooser))
        emit ProfileItemChanged();
    // These come after the store because the URL box is filled from the setting that
    // StoreChooserProfile may just have written.
    UpdateProfileFixText();
    ShowURLPaths();
}

// The result tells the caller whether to announce a change, so every path that leaves the item as
// it was returns false.
bool GpevOutputIntent::StoreChooserProfile(GovSelectICCProfilePane* chooser) {
    GpetProfileItem& item = GetItem();
    GpetProfileItem::ProfileHandle stored;
    item.GetICCProfileObject(GpetOutputIntent::kProfileKey, stored);
    switch (chooser->GetSelectionMode()) {
    case GovSelectICCProfilePane::kModeProfile: {
        GpetProfileItem::ProfileHandle chosen = chooser->GetSelectedProfile();
        // The null test has to come first, since the second test uses the profile. On failure the
        // stored profile and its URL stay as they were.
        if (chosen.IsNull() || !chosen->HasColorKind()) {
            ShowNoICCProfileAlert();
            return false;
        }
        if (chosen == stored)
            return false;
        // Profile and URL are written as a pair, because the URL box shows the setting and not the
        // chooser's file.
        item.SetICCProfileSetting(GpetOutputIntent::kProfileKey, chosen, GString());
        item.SetSetting(GpetOutputIntent::kURLsKey,
                        MakeSettingValue<GString>(chosen->GetPathName().GetFileURL()));
        return true;
    }
    case GovSelectICCProfilePane::kModeNone: {
        GString storedName;
        item.GetICCProfileName(GpetOutputIntent::kProfileKey, storedName);
        // There is nothing to clear only if object, name and URL are all empty. A stored name
        // without an object still counts as content: it is erased and the result is true.
        if (stored.IsNull() && storedName.IsEmpty() &&
            ReadTextSetting(item, GpetOutputIntent::kURLsKey).IsEmpty())
            return false;
        item.SetICCProfileSetting(GpetOutputIntent::kProfileKey, GpetProfileItem::ProfileHandle(),
                                  GString());
        item.SetSetting(GpetOutputIntent::kURLsKey, MakeSettingValue<GString>(GString()));
        return true;
    }
    // This includes kModeName, where the chooser has just a name and no profile object to store.
    default:
        return false;
    }
}

// Runs for a change in either chooser. The item is written first, since everything after it reads
// the item or a chooser set from it.
void GpevOutputIntent::ChooserChanged(GovSelectICCProfilePane* chooser) {
    const bool written = StoreChooserProfile(chooser);
    if (chooser == mCheckChooser) {
        UpdateProfileFixText();
        ShowURLPaths();
    } else {
        // The check chooser is set to the stored profile before the fix text is renewed, because
        // that text takes its name from the check chooser. If the chosen profile was refused, the
        // check chooser simply shows the old one again. In the other branch the fix chooser is not
        // updated: it is visible only while mProfileBox is unchecked, and toggling that box
        // reloads it.
        ShowURLPaths();
        GpetProfileItem::ProfileHandle stored;
        GetItem().GetICCProfileObject(GpetOutputIntent::kProfileKey, stored);
        mCheckChooser->SetProfile(stored, true);
        UpdateProfileFixText();
    }
    if (written) {
        // The user's choice, written by the pane itself.
        NoteUserEdit();
        emit ProfileItemChanged();
    }
}

// The text comes from the item, so call this after a store; calling it earlier would show the
// previous URL.
void GpevOutputIntent::ShowURLPaths() {
    mURLPathsBox->setPlainText(
        QStringFromGString(ReadTextSetting(GetItem(), GpetOutputIntent::kURLsKey)));
}

// A profile is needed only for a comparison, index 0. The check box plays no part here, because it
// governs whether the chooser is enabled and not whether it is shown.
void GpevOutputIntent::UpdateCheckChooserVisibility() {
    mCheckChooser->setVisible(mProfilePopup->currentIndex() == 0);
}

// There are three cases. With the check on and any profile counting, the fix removes the profile;
// with the check off, the fix has a choice of its own and its chooser appears; otherwise the fix
// repeats the check's profile by name and needs no chooser.
void GpevOutputIntent::UpdateProfileFixText() {
    if (mProfileBox->isChecked() && mProfilePopup->currentIndex() == 1) {
        mFixProfileBox->setText(GetLocalizedQString(kGpevOutputIntentTextRemoveProfile));
        mFixChooser->setVisible(false);
        return;
    }
    if (!mProfileBox->isChecked()) {
        mFixProfileBox->setText(GetLocalizedQString(kGpevOutputIntentTextSetProfile));
        mFixChooser->setVisible(true);
        return;
    }
    // The name stays empty if the chooser has no selection or a null profile, and the text is then
    // composed with an empty argument. In kModeName the name of the missing profile is used.
    GString name;
    switch (mCheckChooser->GetSelectionMode()) {
    case GovSelectICCProfilePane::kModeProfile: {
        GpetProfileItem::ProfileHandle chosen = mCheckChooser->GetSelectedProfile();
        if (!chosen.IsNull())
            name = chosen->GetName();
        break;
    }
    case GovSelectICCProfilePane::kModeName:
        name = mCheckChooser->GetSelectedProfileName();
        break;
    default:
        break;
    }
    GString text = GetLocalizedString(kGpevOutputIntentTextSetProfileTo);
    text.ReplaceArgs(name);
    mFixProfileBox->setText(QStringFromGString(text));
    mFixChooser->setVisible(false);
}

// Sets the visibility of both condition lists as well as the fix text. The check's list is hidden
// when any condition counts, whether or not the box is checked; the fix's list is visible only
// while the box is unchecked.
void GpevOutputIntent::UpdateConditionFixText() {
    const bool anyCondition = mConditionPopup->currentIndex() == 1;
    mCheckConditions->GetPopup()->setVisible(!anyCondition);
    mCheckConditions->GetDescription()->setVisible(!anyCondition);
    QComboBox* fixList = mFixConditions->GetPopup();
    GQUITextEdit* fixDescription = mFixConditions->GetDescription();
    if (mConditionBox->isChecked()) {
        if (anyCondition) {
            mFixConditionBox->setText(GetLocalizedQString(kGpevOutputIntentTextRemoveCondition));
        } else {
            GString text = GetLocalizedString(kGpevOutputIntentTextSetConditionTo);
            // The popup's text is used and not a table row, so a stored condition that is missing
            // from the table is named too.
            text.ReplaceArgs(
                GStringFromQString(mCheckConditions->GetPopup()->currentText(), false));
            mFixConditionBox->setText(QStringFromGString(text));
        }
        fixList->setVisible(false);
        fixDescription->setVisible(false);
        return;
    }
    mFixConditionBox->setText(GetLocalizedQString(kGpevOutputIntentTextSetCondition));
    fixList->setVisible(true);
    // The description is refreshed from the current position as the list reappears, and is empty
    // for a custom entry.
    mFixConditions->ShowDescription(fixList->currentIndex());
    fixDescription->setVisible(true);
}

// The URL block belongs to version 5 alone, and is hidden there too when the fix would remove the
// profile, that is, with the box checked and the popup at 1.
void GpevOutputIntent::UpdateURLPathsVisibility() {
    const bool removing = mProfileBox->isChecked() && mProfilePopup->currentIndex() == 1;
    mURLPaths->setVisible(ReadLongSetting(GetItem(), GpetOutputIntent::kVersionKey) == 5 &&
                          !removing);
}

// Versions 6 and 7 offer no fix, so the whole part disappears, whatever the single controls in it
// are set to.
void GpevOutputIntent::UpdateFixPartVisibility() {
    const int32_t version = ReadLongSetting(GetItem(), GpetOutputIntent::kVersionKey);
    GetFixPart()->setVisible(version != 6 && version != 7);
}

// The chooser's profile is normally stored already, in which case the first call changes nothing.
// The condition lists are written whether or not their check boxes are set, so a choice made in a
// disabled or hidden list is kept. No change signal is sent from here.
void GpevOutputIntent::Apply() {
    StoreChooserProfile(mCheckChooser);
    mCheckConditions->Store(GetItem(), GpetOutputIntent::kIdentifierKey,
                            GpetOutputIntent::kRegistryNameKey, GpetOutputIntent::kColorTextKey);
    mFixConditions->Store(GetItem(), GpetOutputIntent::kFixIdentifierKey,
                          GpetOutputIntent::kFixRegistryNameKey,
                          GpetOutputIntent::kFixColorTextKey);
}

// Selecting the version runs the connected handler only if the index differs from the current one.
// The two visibility updates are therefore called directly as well, so they also happen when the
// popup already shows the stored version.
void GpevOutputIntent::Refresh() {
    UpdateFixPartVisibility();
    mVersionPopup->setCurrentIndex(int(ReadLongSetting(GetItem(), GpetOutputIntent::kVersionKey)));
    UpdateURLPathsVisibility();
}
