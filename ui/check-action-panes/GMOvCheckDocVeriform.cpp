/*
 * Edits three groups of visitor settings, each behind a checkbox that enables or disables the
 * controls below it. The constructor builds the controls, adds handlers for the three checkboxes,
 * shows the stored values and connects the slots last. After that, a choice in a popup or radio
 * button is written with StoreSetting and finished by CommitVisitorSettings. A profile file goes
 * through StoreProfileOfFile both when it is browsed for and when its popup item is chosen again.
 * What a popup item after the separator means follows from mSavedProfile and mPickedPaths
 * together, so items and paths must be added in step.
 */
#include "ui/check-action-panes/GMOvCheckDocVeriform.h"

#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "pdf/objects/GAScratchDoc.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/veriform/GvfCheckDocVeriform.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using SavedProfile = std::shared_ptr<GmProfile>;

// The three switch keys also become the object names of their checkboxes, through CreateSwitch.
const GBuffer kProfileCheckKey("ProfileCheckOn");
const GBuffer kPreflightCheckKey("PreflightCheckOn");
const GBuffer kPreflightSelectedKey("PreflightSelected");
const GBuffer kSavedProfileKey("SavedProfile");
const GBuffer kHasOldProfileKey("HasOldProfile");
const GBuffer kHistoryCheckKey("HistoryTrellmarkOn");
const GBuffer kHistoryModeKey("HistoryStatusIndex");

constexpr int32_t kProfileSwitchText = 472655;
constexpr int32_t kBrowseText = 472656;
constexpr int32_t kPreflightSwitchText = 472657;
constexpr int32_t kPreflightedText = 472658;
constexpr int32_t kWithoutErrorsText = 472659;
constexpr int32_t kHistorySwitchText = 472652;
constexpr int32_t kAllSessionsText = 472653;
constexpr int32_t kLastSessionText = 472654;
constexpr int32_t kNoProfileText = 472660;
constexpr int32_t kInvalidProfileTitle = 472671;
constexpr int32_t kInvalidProfileText = 472672;
constexpr int32_t kVariablesProfileTitle = 472673;
constexpr int32_t kVariablesProfileText = 472674;
constexpr int32_t kUntitledText = 4111;

constexpr int32_t kGMOvCheckDocVeriformProfileFileType = 2;
constexpr int kIndent = 15;
// Button group ids. RadioButtonGroupClicked compares against kPreflightedId, so the first button
// stores true and the second false.
constexpr int kPreflightedId = 0;
constexpr int kWithoutErrorsId = 1;
// "No Preflight Profile" and the separator come before the profiles.
constexpr int kFirstProfileItem = 2;

// Does nothing without a visitor and does not commit. T fixes the type of the stored value, so it
// has to be the type that ReadSetting is later asked for under the same key.
template <typename T>
void StoreSetting(GOVisitorBase* visitor, const GBuffer& key, const T& value) {
    if (visitor)
        visitor->SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

// The value under the key, which must be of type T.
template <typename T>
T ReadSetting(const GOVisitorBase* visitor, const GBuffer& key) {
    // Stays empty without a visitor. There is no default value: when GetValueAs yields no T the
    // function throws, which also ends the pane's constructor if one of its settings is missing.
    GSharedObject<GValueImp> held;
    if (visitor)
        held = visitor->GetSetting(key);
    const T* value = GetValueAs<T>(held.Get());
    if (!value)
        throw GSimpleException(GException::kGeneral);
    return *value;
}

// A profile with an empty name is shown with the untitled text, so that the saved profile still
// gets a readable popup item.
QString DisplayName(const GmProfile& profile) {
    GString name;
    profile.GetName(name);
    return name.IsEmpty() ? GetLocalizedQString(kUntitledText) : QStringFromGString(name);
}

// Qt has a third, partially checked state, which counts as not checked here.
bool GMOvCheckDocVeriformIsChecked(int state) {
    return state == Qt::Checked;
}

GvvCheckBoxWithVariable* CreateSwitch(QWidget* parent, int32_t textId, const GBuffer& key) {
    auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(textId), parent);
    box->setObjectName(QString::fromLatin1(key.Data(), key.Length()));
    return box;
}

QHBoxLayout* IndentedRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(kIndent);
    return row;
}

} // namespace

GMOvCheckDocVeriform::GMOvCheckDocVeriform(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mProfileSwitch = CreateSwitch(this, kProfileSwitchText, kProfileCheckKey);
    mProfileLine = new QWidget(this);
    mProfileLine->setObjectName(QStringLiteral("ProfileLine"));
    mProfilePopup = new QComboBox(mProfileLine);
    mProfilePopup->setObjectName(QStringLiteral("SavedProfile"));
    mProfilePopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SetUniformComboItemSizes(mProfilePopup);
    mBrowseButton = new QPushButton(GetLocalizedQString(kBrowseText), mProfileLine);
    mBrowseButton->setObjectName(QStringLiteral("Browse"));
    QHBoxLayout* profileRow = IndentedRow();
    profileRow->addWidget(mProfilePopup);
    profileRow->addWidget(mBrowseButton);
    profileRow->addStretch(1);
    mProfileLine->setLayout(profileRow);

    mPreflightSwitch = CreateSwitch(this, kPreflightSwitchText, kPreflightCheckKey);
    mPreflighted = new QRadioButton(GetLocalizedQString(kPreflightedText), this);
    mPreflighted->setObjectName(QStringLiteral("Preflighted"));
    mWithoutErrors = new QRadioButton(GetLocalizedQString(kWithoutErrorsText), this);
    mWithoutErrors->setObjectName(QStringLiteral("PreflightedWithoutErrors"));
    mPreflightGroup = new QButtonGroup(this);
    mPreflightGroup->setObjectName(QStringLiteral("PreflightSelected"));
    mPreflightGroup->addButton(mPreflighted, kPreflightedId);
    mPreflightGroup->addButton(mWithoutErrors, kWithoutErrorsId);
    QHBoxLayout* radioRow = IndentedRow();
    radioRow->addWidget(mPreflighted);
    radioRow->addWidget(mWithoutErrors);
    radioRow->addStretch(1);

    mHistorySwitch = CreateSwitch(this, kHistorySwitchText, kHistoryCheckKey);
    mHistoryPopup = new QComboBox(this);
    mHistoryPopup->setObjectName(QStringLiteral("HistoryStatusIndex"));
    mHistoryPopup->addItem(GetLocalizedQString(kAllSessionsText));
    mHistoryPopup->addItem(GetLocalizedQString(kLastSessionText));
    QHBoxLayout* historyRow = IndentedRow();
    historyRow->addWidget(mHistoryPopup);
    historyRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mProfileSwitch);
    column->addWidget(mProfileLine);
    column->addWidget(mPreflightSwitch);
    column->addLayout(radioRow);
    column->addWidget(mHistorySwitch);
    column->addLayout(historyRow);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(kProfileCheckKey, mProfileSwitch));
    AddHandler(new GalvCheckBoxHandler(kPreflightCheckKey, mPreflightSwitch));
    AddHandler(new GalvCheckBoxHandler(kHistoryCheckKey, mHistorySwitch));

    // Read as a bool, not as a button id: true selects the first radio button, false the second.
    const bool preflighted = ReadSetting<bool>(GetVisitor(), kPreflightSelectedKey);
    // The three enabling slots are called by hand during construction, because no signal is
    // connected to them yet.
    PreflightedCheckBoxClicked(mPreflightSwitch->checkState());
    (preflighted ? mPreflighted : mWithoutErrors)->setChecked(true);

    FillProfilePopup();

    // The stored number is the item index itself: 0 for all sessions, 1 for the last one.
    // Reordering the two items would change the meaning of stored settings.
    mHistoryPopup->setCurrentIndex(ReadSetting<int32_t>(GetVisitor(), kHistoryModeKey));

    ProfileCheckBoxClicked(mProfileSwitch->checkState());
    HistoryTrellmarkBoxClicked(mHistorySwitch->checkState());

    // Only now: filling the controls above must not write anything back.
    connect(mProfileSwitch, SIGNAL(stateChanged(int)), this, SLOT(ProfileCheckBoxClicked(int)));
    connect(mPreflightSwitch, SIGNAL(stateChanged(int)), this,
            SLOT(PreflightedCheckBoxClicked(int)));
    connect(mHistorySwitch, SIGNAL(stateChanged(int)), this, SLOT(HistoryTrellmarkBoxClicked(int)));
    // QButtonGroup emits buttonClicked for clicks, not for setChecked, so checking a radio button
    // from code stores nothing.
    connect(mPreflightGroup, SIGNAL(buttonClicked(int)), this, SLOT(RadioButtonGroupClicked(int)));
    connect(mProfilePopup, SIGNAL(currentIndexChanged(int)), this,
            SLOT(ProfilePopupMenuSelectionChanged(int)));
    connect(mHistoryPopup, SIGNAL(currentIndexChanged(int)), this,
            SLOT(HistoryStatusPopupMenuSelectionChanged(int)));
    connect(mBrowseButton, SIGNAL(clicked()), this, SLOT(BrowseButtonClicked()));
}

GMOvCheckDocVeriform::~GMOvCheckDocVeriform() = default;

// Builds the popup from the visitor's settings: item 0 is "No Preflight Profile", item 1 the
// separator and item 2 the saved profile. Without a saved profile the separator is left out until
// BrowseButtonClicked needs it. The constructor calls this while mPickedPaths is still empty, so
// no items for picked files are added.
void GMOvCheckDocVeriform::FillProfilePopup() {
    mProfilePopup->clear();
    mSavedProfile.reset();
    mProfilePopup->addItem(GetLocalizedQString(kNoProfileText));
    // ReadSetting throws when there is no visitor, so the visitor can be used without a check
    // inside this branch.
    if (ReadSetting<bool>(GetVisitor(), kHasOldProfileKey)) {
        mProfilePopup->insertSeparator(1);
        const GSharedObject<GValueImp> held = GetVisitor()->GetSetting(kSavedProfileKey);
        if (const SavedProfile* saved = GetValueAs<SavedProfile>(held.Get()); saved && *saved) {
            // Shares ownership of the profile. It therefore stays available as a popup item after
            // another choice has replaced the visitor's setting.
            mSavedProfile = *saved;
            mProfilePopup->addItem(DisplayName(*mSavedProfile));
            mProfilePopup->setCurrentIndex(kFirstProfileItem);
        }
    } else {
        mProfilePopup->setCurrentIndex(0);
    }
    FitPopupList();
}

// Has to run again whenever an item is added, since the minimum width of the opened list is
// computed from the popup's content at that moment.
void GMOvCheckDocVeriform::FitPopupList() {
    mProfilePopup->view()->setMinimumWidth(GetComboBoxContentWidth(mProfilePopup));
}

void GMOvCheckDocVeriform::StoreSavedProfile(const GmProfile& profile) {
    // The setting gets a profile of its own, created in the shared scratch document. A profile
    // read from a file is reached through a GmProfileFile that is local to StoreProfileOfFile and
    // gone when that method returns.
    auto copy = std::make_shared<GmProfile>(GetSharedScratchDoc());
    copy->CopyFrom(profile);
    StoreSetting(GetVisitor(), kSavedProfileKey, SavedProfile(copy));
    // Profile and flag are always written as a pair, here and in StoreNoProfile, because
    // FillProfilePopup looks at the flag first and reads the profile only if it is true.
    StoreSetting(GetVisitor(), kHasOldProfileKey, true);
}

void GMOvCheckDocVeriform::StoreNoProfile() {
    StoreSetting(GetVisitor(), kSavedProfileKey, SavedProfile());
    StoreSetting(GetVisitor(), kHasOldProfileKey, false);
}

bool GMOvCheckDocVeriform::StoreProfileOfFile(const GPathName& path, GString& name) {
    name.Clear();
    // The message for an unreadable or invalid file is the default; it is replaced below when a
    // profile was found but uses variables.
    int32_t title = kInvalidProfileTitle;
    int32_t text = kInvalidProfileText;
    try {
        GmProfileFile file(path, false);
        // An invalid file is treated like one without a profile: both give null here and lead to
        // the default message.
        GmProfile* profile = file.IsValid() ? file.GetProfile() : nullptr;
        if (profile && !UsesVariables(*profile)) {
            profile->GetName(name);
            StoreSavedProfile(*profile);
            // True means that the profile was stored, not that it has a name; ChooseProfileFile
            // checks for an empty name itself.
            return true;
        }
        if (profile) {
            title = kVariablesProfileTitle;
            text = kVariablesProfileText;
        }
    } catch (const GException&) {
        // A file that cannot be read holds no usable profile.
    }
    // A caught exception also continues here, so the user gets a message and the previously stored
    // profile is dropped.
    GetUserMessageHandler()->ShowError(GetLocalizedString(title), GetLocalizedString(text));
    StoreNoProfile();
    return false;
}

// Asks for a file, stores its profile and commits. The name is handed back for the new popup item,
// and a nameless profile gives false, so that BrowseButtonClicked adds no item for it.
bool GMOvCheckDocVeriform::ChooseProfileFile(GString& name) {
    name.Clear();
    const FileTypeEntry* type = FindFileType(kGMOvCheckDocVeriformProfileFileType);
    const GString& title = GetLocalizedString(kBrowseText);
    GPathName path;
    bool chosen = false;
    // When a file manager set is found for this file type, its selection window is used; otherwise
    // the ordinary file chooser opens.
    if (GfmFileManagerSet* set = GfmFileManagerSet::Find(type))
        chosen =
            GfmvSelectFileWindow::ChooseFile(set, path, title, GString(), GString(), true, nullptr);
    else
        chosen = ChooseFileToOpen(path, QStringFromGString(title), type, GPathName());
    // A cancelled choice returns before anything is stored or committed, so the earlier profile
    // stays in place.
    if (!chosen || path.IsEmpty())
        return false;
    if (StoreProfileOfFile(path, name)) {
        // A profile without a name gets no item. Its path is not kept either, so that the
        // items after the separator and the picked paths stay one to one.
        if (name.IsEmpty())
            StoreNoProfile();
        else
            mPickedPaths.Append(path);
    }
    // Needed after a rejected file too, because StoreProfileOfFile has then changed the settings
    // to no profile.
    CommitVisitorSettings();
    return !name.IsEmpty();
}

void GMOvCheckDocVeriform::ProfileCheckBoxClicked(int inState) {
    // Disabling the line also disables the popup and the Browse button, which are its children.
    // The slot itself does not touch the stored profile.
    mProfileLine->setEnabled(GMOvCheckDocVeriformIsChecked(inState));
}

void GMOvCheckDocVeriform::PreflightedCheckBoxClicked(int inState) {
    // The radio buttons are direct children of the pane, with no common widget around them, so
    // each is set separately.
    mPreflighted->setEnabled(GMOvCheckDocVeriformIsChecked(inState));
    mWithoutErrors->setEnabled(GMOvCheckDocVeriformIsChecked(inState));
}

void GMOvCheckDocVeriform::HistoryTrellmarkBoxClicked(int inState) {
    mHistoryPopup->setEnabled(GMOvCheckDocVeriformIsChecked(inState));
}

void GMOvCheckDocVeriform::RadioButtonGroupClicked(int inButtonId) {
    StoreSetting(GetVisitor(), kPreflightSelectedKey, inButtonId == kPreflightedId);
    CommitVisitorSettings();
}

void GMOvCheckDocVeriform::HistoryStatusPopupMenuSelectionChanged(int inIndex) {
    // The cast keeps the stored type equal to the one the constructor reads back with ReadSetting.
    StoreSetting(GetVisitor(), kHistoryModeKey, int32_t(inIndex));
    CommitVisitorSettings();
}

void GMOvCheckDocVeriform::ProfilePopupMenuSelectionChanged(int inIndex) {
    if (inIndex == 0) {
        StoreNoProfile();
    } else {
        // The picked files follow the saved profile's item, or take its place when there is none.
        const int32_t picked = inIndex - (kFirstProfileItem + 1) + (mSavedProfile ? 0 : 1);
        // With a saved profile, item 2 gives -1 and means that profile, while item 3 gives 0, the
        // first picked path. Without one, item 2 already gives 0. A negative result without a
        // saved profile stores nothing.
        if (picked < 0) {
            if (mSavedProfile)
                StoreSavedProfile(*mSavedProfile);
        } else if (picked < mPickedPaths.GetCount()) {
            // A file that no longer holds a usable profile is reported as Browse reports it,
            // and the check no longer compares against the profile chosen before.
            GString name;
            // The file is read again at each choice, so changes made to it since it was picked are
            // taken over. The name is not needed, as the item already exists.
            StoreProfileOfFile(mPickedPaths[picked], name);
        }
    }
    CommitVisitorSettings();
}

void GMOvCheckDocVeriform::BrowseButtonClicked() {
    // Adding and selecting the new item would otherwise emit currentIndexChanged, and
    // ProfilePopupMenuSelectionChanged would read and store a file that ChooseProfileFile has just
    // stored.
    GQUISignalBlocker blocker(mProfilePopup);
    GString name;
    if (!ChooseProfileFile(name))
        return;
    // A count of 1 means that only "No Preflight Profile" is there. The separator counts as an
    // item, so the first picked file then lands at index 2, which is kFirstProfileItem.
    if (mProfilePopup->count() == 1)
        mProfilePopup->insertSeparator(1);
    mProfilePopup->addItem(QStringFromGString(name));
    mProfilePopup->setCurrentIndex(mProfilePopup->count() - 1);
    FitPopupList();
}
