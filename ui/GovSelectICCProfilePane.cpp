/*
 * Fills a combo box from a selection tool, turns the user's picks into calls on that tool, and
 * opens ICC profile files picked in a file chooser. Control runs in a loop: a pick or a host call
 * changes the tool, its notice reaches Changed, and the popup is rebuilt and matched to the tool's
 * choice. Marker texts held as item data tie rows to entries, so RebuildPopup, MatchCurrentEntry
 * and the selection slot must agree on the row layout. The popup's signals are blocked while code
 * fills it or sets its row, because the slot takes a row change for the user's own.
 */
#include "ui/GovSelectICCProfilePane.h"

#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVariant>

#include <exception>

namespace {

// Ids of localized texts. kTextWrongKind is filled with two arguments, the profile's name and the
// name of its kind; kTextDeviceLink and kTextNamedColor get the profile's name alone.
enum : int32_t {
    kTextBrowseTitle = 472453,
    kTextWrongKind = 472454,
    kTextRGB = 472456,
    kTextCMYK = 472457,
    kTextErrorTitle = 472459,
    kTextDeviceLink = 472463,
    kGovSelectICCProfilePaneTextGray = 472467,
    kTextLab = 472468,
    kTextNoProfile = 472469,
    kTextNamedColor = 472471,
    kTextBrowse = 472452,
    kTextNone = 472470,
};

// The ICC profile file types of the core's file-type table ("icc", "icm", "pf").
constexpr int32_t kICCFileTypes[] = {6, 7, 8};

// One folder for every browse of the process: the user goes on where the last browse ended.
GPathName& RememberedBrowseFolder() {
    // Empty until the first browse; BrowseForICCProfile assigns to it through the returned
    // reference.
    static GPathName folder;
    return folder;
}

int32_t KindTextId(int32_t kind) {
    switch (kind) {
    case GCICCProfile::kKindRGB:
        return kTextRGB;
    case GCICCProfile::kKindCMYK:
        return kTextCMYK;
    case GCICCProfile::kKindLab:
        return kTextLab;
    default:
        return kGovSelectICCProfilePaneTextGray;
    }
}

bool ChooseICCProfileFile(GPathName& path) {
    GTable<const FileTypeEntry*> types;
    // A type that the table does not know is left out of the chooser's filter instead of being
    // passed on as null.
    for (int32_t id : kICCFileTypes) {
        if (const FileTypeEntry* type = FindFileType(id))
            types.Append(type);
    }
    return ChooseFileToOpenOfTypes(path, GetLocalizedQString(kTextBrowseTitle), types,
                                   RememberedBrowseFolder());
}

// The cache's profile of the file; null when there is no cache or it fails on the file.
GSharedObject<GCICCProfile> OpenProfile(const GPathName& path) {
    GCICCProfileCache* cache = GCICCProfileCache::Instance();
    if (!cache)
        return {};
    // A failure to read the file becomes a null handle, which BrowseForICCProfile reports in the
    // same way as an invalid profile. An exception not derived from std::exception still reaches
    // the caller.
    try {
        return cache->GetProfile(path);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

void ShowICCProfileError(int32_t messageId, const GString& arg1, const GString& arg2) {
    GString text = GetLocalizedString(messageId);
    if (arg2.IsEmpty())
        text.ReplaceArgs(arg1);
    else
        text.ReplaceArgs(arg1, arg2);
    GetUserMessageHandler()->ShowError(GetLocalizedString(kTextErrorTitle), text);
}

void ShowNoICCProfileAlert() {
    GetUserMessageHandler()->ShowError(GetLocalizedString(kTextErrorTitle),
                                       GetLocalizedString(kTextNoProfile));
}

bool BrowseForICCProfile(const GTable<int32_t>& colorKinds, GSharedObject<GCICCProfile>& profile) {
    // Cleared first, so that the caller holds no old profile after a cancel or a refusal.
    profile = GSharedObject<GCICCProfile>();
    GPathName path;
    if (!ChooseICCProfileFile(path))
        return false;
    GSharedObject<GCICCProfile> opened = OpenProfile(path);
    // Kept even when the file is refused below, so the next browse starts beside it; a cancel has
    // returned already and leaves the folder as it was.
    RememberedBrowseFolder() = path.GetParent();
    // A file that is no readable profile has no class and no kind to name in the refusal.
    if (opened.IsNull() || !opened->IsValid()) {
        ShowNoICCProfileAlert();
        return false;
    }
    const GString& name = opened->GetName();
    const uint32_t deviceClass = opened->GetDeviceClassSignature();
    // The class is tested before the colour kind: a device link or named-colour profile is refused
    // even if its kind is among the accepted ones.
    if (deviceClass == GCICCProfile::kClassDeviceLink) {
        ShowICCProfileError(kTextDeviceLink, name, GString());
        return false;
    }
    if (deviceClass == GCICCProfile::kClassNamedColor) {
        ShowICCProfileError(kTextNamedColor, name, GString());
        return false;
    }
    const int32_t kind = opened->GetColorKind();
    if (kind != GCICCProfile::kKindNone && colorKinds.IndexOf(kind) >= 0) {
        profile = opened;
        return true;
    }
    ShowICCProfileError(kTextWrongKind, name, GetLocalizedString(KindTextId(kind)));
    return false;
}

GovSelectICCProfilePane::GovSelectICCProfilePane(const GTable<int32_t>& colorKinds, QWidget* parent)
    : QWidget(parent), mTool(colorKinds), mPopup(nullptr), mAllowNone(false) {
    BuildPopup();
}

GovSelectICCProfilePane::GovSelectICCProfilePane(int32_t colorKind, QWidget* parent)
    : QWidget(parent), mTool(colorKind), mPopup(nullptr), mAllowNone(false) {
    BuildPopup();
}

GovSelectICCProfilePane::~GovSelectICCProfilePane() {
    // Detached while the pane is still whole, so that no notice from the tool can start a rebuild
    // during destruction.
    mTool.Detach(this);
    // The popup outlives the tool by a moment: nothing it does then may reach the pane.
    mPopup->disconnect(this);
}

void GovSelectICCProfilePane::BuildPopup() {
    mPopup = new QComboBox(this);
    SetUniformComboItemSizes(mPopup);
    // RebuildPopup ends by measuring the entries, so the style and font must be applied to the
    // combo box before it runs.
    mPopup->ensurePolished();
    RebuildPopup();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPopup);
    connect(mPopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GovSelectICCProfilePane::ICCProfilePopupMenuSelectionChanged);
    // Attached last: Changed rebuilds the popup and so needs mPopup to exist.
    mTool.Attach(this, 0);
}

GovSelectICCProfilePane::RebuildBatch::RebuildBatch(GovSelectICCProfilePane& pane) : mPane(pane) {
    ++mPane.mBatchDepth;
}

// Only the outermost batch rebuilds. With two nested batches the inner one takes the depth from 2
// to 1 and leaves mRebuildWanted standing; the outer one reaches 0, clears the flag and rebuilds
// once. Without a wanted rebuild the popup is left alone.
GovSelectICCProfilePane::RebuildBatch::~RebuildBatch() {
    if (--mPane.mBatchDepth > 0 || !mPane.mRebuildWanted)
        return;
    mPane.mRebuildWanted = false;
    mPane.RebuildPopup();
}

void GovSelectICCProfilePane::Changed(GSubjectT<>* subject) {
    static_cast<void>(subject);
    if (mBatchDepth > 0)
        mRebuildWanted = true;
    else
        RebuildPopup();
}

// Does nothing on an empty popup, so the list cannot begin with a separator.
void GovSelectICCProfilePane::AppendSeparator() {
    if (mPopup->count() > 0)
        mPopup->insertSeparator(mPopup->count());
}

// Builds the rows in a fixed order: "None", the missing-profile text, "Browse", the offered
// profiles, the host's names. With "None" allowed, no missing entry and three profiles, "None" is
// row 0, "Browse" row 2 and the profiles rows 4 to 6, with separators at 1 and 3.
void GovSelectICCProfilePane::RebuildPopup() {
    // The first entry added to an empty combo box becomes current. Unblocked, that would run the
    // selection slot, which would choose "None" or, where "Browse" comes first, open the file
    // chooser.
    GQUISignalBlocker blocker(mPopup);
    mPopup->clear();
    if (mAllowNone)
        mPopup->addItem(GetLocalizedQString(kTextNone), QString::fromLatin1(kNoneData));
    if (mTool.GetSelectionMode() == kModeMissing && !mMissingProfileText.IsEmpty()) {
        AppendSeparator();
        mPopup->addItem(QStringFromGString(mMissingProfileText), QString::fromLatin1(kMissingData));
    }
    AppendSeparator();
    mPopup->addItem(GetLocalizedQString(kTextBrowse), QString::fromLatin1(kBrowseData));

    const GTable<ProfileHandle>& profiles = mTool.GetOfferedProfiles();
    if (profiles.GetCount() > 0) {
        AppendSeparator();
        // Each table entry must take exactly one row, null ones included as separators, because
        // row and table position are converted into each other by adding or subtracting the first
        // row.
        for (int32_t i = 0; i < profiles.GetCount(); ++i) {
            if (profiles[i].IsNull())
                mPopup->insertSeparator(mPopup->count());
            else
                mPopup->addItem(QStringFromGString(profiles[i]->GetName()));
            // Only the first row of the group is marked; the others are reached by their distance
            // from it.
            if (i == 0)
                mPopup->setItemData(mPopup->count() - 1, QString::fromLatin1(kFirstProfileData));
        }
    }
    if (mProfileNames.GetCount() > 0) {
        AppendSeparator();
        // The same scheme as for the profiles, with an empty name as the separator.
        for (int32_t i = 0; i < mProfileNames.GetCount(); ++i) {
            if (mProfileNames[i].IsEmpty())
                mPopup->insertSeparator(mPopup->count());
            else
                mPopup->addItem(QStringFromGString(mProfileNames[i]));
            if (i == 0)
                mPopup->setItemData(mPopup->count() - 1, QString::fromLatin1(kFirstNameData));
        }
    }
    MatchCurrentEntry();
    mPopup->view()->setMinimumWidth(GetComboBoxContentWidth(mPopup));
}

// Gives -1 when the popup has no entry with the marker, which callers use as "group not present".
int GovSelectICCProfilePane::FindEntry(const char* marker) const {
    return mPopup->findData(QString::fromLatin1(marker));
}

// Translates the tool's choice into a row. In the layout with profiles from row 4, the profile at
// position 2 is row 4 + 2 = 6. A choice that is not listed leaves -1, which shows no entry as
// current.
void GovSelectICCProfilePane::MatchCurrentEntry() {
    GQUISignalBlocker blocker(mPopup);
    int index = -1;
    switch (mTool.GetSelectionMode()) {
    case kModeProfile: {
        const ProfileHandle selected = mTool.GetSelectedProfile();
        // A null choice would be found among the separators.
        const int position = selected.IsNull() ? -1 : mTool.GetOfferedProfiles().IndexOf(selected);
        const int first = FindEntry(kFirstProfileData);
        if (position >= 0 && first >= 0)
            index = first + position;
        break;
    }
    case kModeName: {
        const int position = mProfileNames.IndexOf(mTool.GetProfileName());
        const int first = FindEntry(kFirstNameData);
        if (position >= 0 && first >= 0)
            index = first + position;
        break;
    }
    case kModeMissing:
        index = FindEntry(kMissingData);
        break;
    // When "None" is not offered the search gives -1 and the popup appears blank.
    default:
        index = FindEntry(kNoneData);
        break;
    }
    mPopup->setCurrentIndex(index);
}

// Runs for the user's picks, since changes made by code are blocked. The tool is changed before
// valueChanged is emitted, so listeners already read the new choice. Picking the missing-profile
// entry matches none of the branches and changes nothing.
void GovSelectICCProfilePane::ICCProfilePopupMenuSelectionChanged(int inIndex) {
    if (inIndex < 0)
        return;
    const QString marker = mPopup->itemData(inIndex).toString();
    if (marker == QLatin1String(kNoneData)) {
        mTool.SetSelectionMode(kModeNone);
        emit valueChanged();
        return;
    }
    if (marker == QLatin1String(kBrowseData)) {
        BrowseAndChoose();
        return;
    }
    const int firstProfile = FindEntry(kFirstProfileData);
    const GTable<ProfileHandle>& profiles = mTool.GetOfferedProfiles();
    // The reverse of MatchCurrentEntry: with the first profile in row 4 and three profiles, rows 4
    // to 6 are accepted and row 6 gives position 2.
    if (firstProfile >= 0 && inIndex >= firstProfile &&
        inIndex < firstProfile + profiles.GetCount()) {
        // A handle of its own keeps the profile alive whatever the tool does to its table during
        // the selection.
        const ProfileHandle chosen = profiles[inIndex - firstProfile];
        if (chosen.IsNull())
            return;
        mTool.SelectProfile(chosen);
        emit valueChanged();
        return;
    }
    const int firstName = FindEntry(kFirstNameData);
    if (firstName >= 0 && inIndex >= firstName && inIndex < firstName + mProfileNames.GetCount()) {
        // Copied for the same reason as the profile handle above.
        const GString chosen = mProfileNames[inIndex - firstName];
        if (chosen.IsEmpty())
            return;
        mTool.SelectProfileByName(chosen);
        emit valueChanged();
    }
}

void GovSelectICCProfilePane::BrowseAndChoose() {
    ProfileHandle browsed;
    const bool usable = BrowseForICCProfile(mTool.GetColorKinds(), browsed);
    if (usable) {
        // The batch has a block of its own so that its rebuild is done before the row is matched
        // and valueChanged goes out.
        RebuildBatch batch(*this);
        GotSelectICCProfileMgr::Instance().AddUserProfile(browsed);
        mTool.SelectProfile(browsed);
    }
    // A cancelled or refused browse shows the previous choice again.
    MatchCurrentEntry();
    if (usable)
        emit valueChanged();
}

void GovSelectICCProfilePane::SetProfile(const ProfileHandle& profile, bool select) {
    RebuildBatch batch(*this);
    if (profile.IsNull() || !profile->HasColorKind()) {
        mTool.SetSelectionMode(kModeMissing);
        return;
    }
    mTool.AddExtraProfile(profile);
    // Looked up after the profile was added, since that may be what lists it. A profile whose kind
    // is not accepted is added but not chosen.
    if (select && mTool.GetOfferedProfiles().IndexOf(profile) >= 0)
        mTool.SelectProfile(profile);
}

GovSelectICCProfilePane::ProfileHandle GovSelectICCProfilePane::GetSelectedProfile() const {
    // The mode decides, not the tool's stored profile, so a profile is reported only while it is
    // the actual choice.
    return mTool.GetSelectionMode() == kModeProfile ? mTool.GetSelectedProfile() : ProfileHandle();
}

int32_t GovSelectICCProfilePane::GetSelectionMode() const {
    // Folds any mode outside the pane's own set into kModeNone, as the setter does.
    const int32_t mode = mTool.GetSelectionMode();
    return mode == kModeProfile || mode == kModeName || mode == kModeMissing ? mode : kModeNone;
}

void GovSelectICCProfilePane::SetSelectionMode(int32_t mode) {
    if (mode != kModeProfile && mode != kModeName && mode != kModeMissing)
        mode = kModeNone;
    mTool.SetSelectionMode(mode);
}

void GovSelectICCProfilePane::SetFlag(bool allowNone) {
    if (allowNone == mAllowNone)
        return;
    mAllowNone = allowNone;
    // Whether "None" is offered is the pane's own state; the tool sends no notice of it, so the
    // rebuild is called directly.
    RebuildPopup();
}

void GovSelectICCProfilePane::SetToolOption(const GTable<int32_t>& colorKinds) {
    RebuildBatch batch(*this);
    mTool.SetColorKinds(colorKinds);
}

void GovSelectICCProfilePane::SetMissingProfileName(const GString& text) {
    if (text == mMissingProfileText)
        return;
    mMissingProfileText = text;
    // The text is part of the popup only in this mode. In other modes it is just stored, and the
    // rebuild that follows a switch to kModeMissing picks it up.
    if (mTool.GetSelectionMode() == kModeMissing)
        RebuildPopup();
}

void GovSelectICCProfilePane::SetProfileNames(const GTable<GString>& names) {
    // Compares count, content and order; an identical list returns early and so keeps the user's
    // current choice.
    bool same = names.GetCount() == mProfileNames.GetCount();
    for (int32_t i = 0; same && i < names.GetCount(); ++i)
        same = names[i] == mProfileNames[i];
    if (same)
        return;
    RebuildBatch batch(*this);
    // Stored before the tool is told, so that the rebuild at the end of the batch matches the
    // tool's choice against the new names.
    mProfileNames = names;
    // The tool stays silent when its default profile was chosen already, but the names changed.
    mRebuildWanted = true;
    mTool.SetProfileNames(names);
}

void GovSelectICCProfilePane::SelectProfile(const ProfileHandle& profile) {
    // The tool's notice updates the popup; valueChanged is not emitted, as the choice is the
    // host's and not the user's.
    mTool.SelectProfile(profile);
}

void GovSelectICCProfilePane::SelectProfileName(const GString& name) {
    mTool.SelectProfileByName(name);
}

const GTable<GovSelectICCProfilePane::ProfileHandle>& GovSelectICCProfilePane::GetProfiles() const {
    return mTool.GetOfferedProfiles();
}

GString GovSelectICCProfilePane::GetSelectedProfileName() const {
    return mTool.GetSelectionMode() == kModeName ? mTool.GetProfileName() : GString();
}

void GovSelectICCProfilePane::ClearBrowsedProfiles() {
    RebuildBatch batch(*this);
    mTool.ClearExtraProfiles();
}
