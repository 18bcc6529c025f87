/*
 * Opens profiles in editor windows, one window per file, and sees each window through to saving or
 * closing. OpenEditor first looks for an open window, then loads a tool, lets the preparation ask
 * its questions and hands the tool to a new window. The list of entries ties each window to its
 * path and to the user's consent to lose unreadable records. The accepted signal leads to a
 * commit, and only a saved result closes the window; the rejected signal closes it without saving.
 */
#include "ui/profileeditor/GpevEditorViewMgr.h"

#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmtEditorTool.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetProfileCMMBridge.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/profileeditor/GpevEditorWindow.h"

#include <memory>

namespace {

constexpr int32_t kGpevEditorViewMgrLocked = 1;
constexpr int32_t kPDFStandardsCategory = 100;
// Entries with this id apply without a restriction and are kept when the restricted ones are
// removed.
constexpr int32_t kNotRestricted = -1;
constexpr int32_t kCurrentMajor = 4;

GString GpevEditorViewMgrText(const char* utf8) {
    return GStringFromQString(QString::fromUtf8(utf8), false);
}

const char* const kCannotOpenText =
    "There are problems reading the selected Preflight Profile. It cannot be opened for edit.";

void GpevEditorViewMgrReportUnreadable() {
    GetUserMessageHandler()->ShowError(GpevEditorViewMgrText("Not an Ostrivo Preflight Profile"),
                                       GpevEditorViewMgrText(kCannotOpenText));
}

// True for Yes: the interface answers 0 for Yes, anything else (No, a closed box, the silent
// handler's refusal) declines.
bool AskYesNo(const char* title, const char* text) {
    return GetUserMessageHandler()->AskYesNo(GpevEditorViewMgrText(title), GpevEditorViewMgrText(text)) == 0;
}

void GpevEditorViewMgrShowWindow(QWidget* window) {
    // The window may be new, hidden or behind others, so it is shown, brought to the front and
    // given the keyboard focus.
    window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
}

bool IsNewerThanCurrent(const GmProfile& profile) {
    int32_t major = 0;
    int32_t minor = 0;
    profile.GetVersion(major, minor);
    // Version 4.0 is current: 4.1 and 5.0 count as newer, 3.9 does not.
    return major > kCurrentMajor || (major == kCurrentMajor && minor > 0);
}

// What a profile needs before it may be edited, asked in order; any step may end it.
struct Preparation {
    // The password is handed to the window only when this is set, that is after a successful logon
    // to a locked profile.
    bool unlocked = false;
    GBuffer password;
    // The open ends with the "cannot be opened" alert.
    bool readError = true;
    bool dropAgreed = false;
};

bool PrepareProfileForEditing(GpetProfileEditorTool& tool, Preparation& out) {
    GmProfile* profile = tool.GetProfile();
    if (!profile || !profile->IsValid()) {
        GetUserMessageHandler()->ShowError(GpevEditorViewMgrText("Not a Preflight Profile"), GpevEditorViewMgrText(kCannotOpenText));
        return false;
    }
    if (profile->GetLockMode() == kGpevEditorViewMgrLocked) {
        out.unlocked = RunProfileLogon(profile, out.password, nullptr);
        if (!out.unlocked) {
            // The user was asked and did not get in, so no alert about an unreadable file follows.
            // The declined questions below do the same.
            out.readError = false;
            return false;
        }
    }
    // Skipped records alone are enough for the question, even when the version number is not
    // newer.
    if (IsNewerThanCurrent(*profile) || tool.GetSkippedRecordCount() > 0) {
        if (!AskYesNo("Preflight Profile not fully recognized",
                      "This Preflight Profile has been created with a more recent Ostrivo "
                      "application.\n\n\nPart of the Preflight Profile will be deleted. Are you "
                      "sure you want to edit this Preflight Profile?")) {
            out.readError = false;
            return false;
        }
        // Marks the profile as 4.0, since it is about to lose what only the newer version knows. A
        // profile with skipped records but no newer version keeps its number.
        if (IsNewerThanCurrent(*profile))
            profile->SetVersion(kCurrentMajor, 0);
        tool.AllowDroppingRecords(true);
        // Remembered in the window's entry, so that saving does not ask about the same loss again.
        out.dropAgreed = true;
    }
    if (!IsCurrentFormat(*profile)) {
        if (!AskYesNo("Upgrade Preflight Profile",
                      "This Preflight Profile has been created with an older version of an "
                      "Ostrivo application and needs to be upgraded before editing. Are you "
                      "sure you want to upgrade?")) {
            out.readError = false;
            return false;
        }
        // Runs on the tool's working copy; a failure (false or an exception) ends in the alert.
        if (!UpgradeToCurrentFormat(*profile))
            return false;
    }
    // The ids are collected in a table of their own, so removing restrictions in the loop below
    // does not disturb the iteration.
    GTable<int32_t> restrictions;
    profile->GetRestrictionIDs(kPDFStandardsCategory, restrictions);
    bool restricted = false;
    for (int32_t i = 0; i < restrictions.GetCount(); ++i)
        restricted = restricted || restrictions[i] != kNotRestricted;
    if (restricted) {
        if (!AskYesNo("Restricted PDF Standards category detected",
                      "This Preflight Profile has been created with an older version of an "
                      "Ostrivo application and contains PDF Standards items that are "
                      "restricted. This is not supported anymore. Are you sure you want to "
                      "remove these?")) {
            out.readError = false;
            return false;
        }
        GpetRestrictionsTool* restrictionsTool = tool.GetRestrictionsTool();
        for (int32_t i = 0; i < restrictions.GetCount(); ++i) {
            if (restrictions[i] == kNotRestricted)
                continue;
            bool removed = false;
            if (restrictionsTool) {
                try {
                    restrictionsTool->RemoveFromCategory(kPDFStandardsCategory, restrictions[i]);
                    removed = true;
                } catch (const GException&) {
                    // An id the profile does not define: only the category's entry is there.
                }
            }
            // Reached without a restrictions tool or when it threw for this id; the entry is then
            // taken out of the profile directly.
            if (!removed)
                profile->RemoveRestriction(kPDFStandardsCategory, restrictions[i]);
        }
    }
    return true;
}

} // namespace

GpevEditorViewMgr::GpevEditorViewMgr() = default;

GpevEditorViewMgr::~GpevEditorViewMgr() = default;

GpevEditorViewMgr& GpevEditorViewMgr::Instance() {
    // Created on first use and never deleted, so its destructor does not run during program exit,
    // when Qt may already be gone.
    static GpevEditorViewMgr* manager = new GpevEditorViewMgr();
    return *manager;
}

// Looks for an equal path first and only then for another path to the same file, so an exact match
// wins over an earlier entry that merely names the same file. Entries whose window has been
// destroyed are passed over.
GpevEditorWindow* GpevEditorViewMgr::FindWindow(const GPathName& path) const {
    for (const Entry& entry : mEditors) {
        if (entry.window && entry.path == path)
            return entry.window.data();
    }
    for (const Entry& entry : mEditors) {
        if (entry.window && entry.path.IsSameFile(path))
            return entry.window.data();
    }
    return nullptr;
}

void GpevEditorViewMgr::KeepApartFromOtherEditors(QWidget* window) {
    QWidget* parent = window->parentWidget();
    QWidget* kept = parent;
    // Qt deletes children with their parent, so an editor below another editor would vanish with
    // it. The loop climbs out of all editor windows: for a new window below editor A, itself below
    // the main window, the main window becomes the parent.
    while (kept && (qobject_cast<GpevEditorWindow*>(kept->window()) ||
                    qobject_cast<GmvActionListEditorWindow*>(kept->window())))
        kept = kept->window()->parentWidget();
    // The flags are passed along because setParent without them would turn the window into a plain
    // child widget. The call also hides the window, so it has to come before the window is shown.
    if (kept != parent)
        window->setParent(kept, window->windowFlags());
}

bool GpevEditorViewMgr::OpenEditor(GfmFileManagerSet* set, const GPathName& path, int32_t flags) {
    if (GpevEditorWindow* window = FindWindow(path)) {
        GpevEditorViewMgrShowWindow(window);
        return true;
    }
    std::unique_ptr<GpetProfileEditorTool> tool;
    try {
        tool.reset(new GpetProfileEditorTool(set, path, flags != 0));
    } catch (const GException&) {
        tool.reset();
    }
    if (!tool) {
        GpevEditorViewMgrReportUnreadable();
        return false;
    }
    // Read before the preparation, which may raise the version. Afterwards it would no longer show
    // that the profile was an old one.
    const int32_t major = tool->GetProfile() ? tool->GetProfile()->GetMajorVersion() : 0;
    Preparation preparation;
    bool prepared = false;
    try {
        // For a profile of major version 3 the tool is reloaded after the upgrade, so that it
        // works on the new content. One of version 5 is only set back to 4.0 and not reloaded.
        prepared = PrepareProfileForEditing(*tool, preparation);
        if (prepared && major < kCurrentMajor)
            tool->Reload();
    } catch (const GException&) {
        prepared = false;
        // Set explicitly, because an exception can also come from the reload, and the user has to
        // be told why no window appears.
        preparation.readError = true;
    }
    if (!prepared) {
        if (preparation.readError)
            GpevEditorViewMgrReportUnreadable();
        return false;
    }
    GpevEditorWindow* window = nullptr;
    try {
        // The tool changes owner here; until then each early return frees it through the
        // unique_ptr.
        window = new GpevEditorWindow(std::move(tool),
                                      preparation.unlocked ? &preparation.password : nullptr, false,
                                      nullptr);
    } catch (const GException&) {
        // Settings the window cannot show (a restriction the profile does not define...).
        GpevEditorViewMgrReportUnreadable();
        return false;
    }
    KeepApartFromOtherEditors(window);
    Entry entry;
    entry.window = window;
    entry.path = path;
    entry.dropAgreed = preparation.dropAgreed;
    mEditors.push_back(entry);
    connect(window, SIGNAL(accepted()), this, SLOT(AcceptedEditor()));
    connect(window, SIGNAL(rejected()), this, SLOT(RejectedEditor()));
    GpevEditorViewMgrShowWindow(window);
    return true;
}

int32_t GpevEditorViewMgr::IndexOfWindow(const QObject* window) const {
    for (size_t i = 0; i < mEditors.size(); ++i) {
        // The null test matters: the QPointer of a destroyed window is null too and would
        // otherwise match a missing sender.
        if (window && mEditors[i].window.data() == window)
            return int32_t(i);
    }
    return -1;
}

void GpevEditorViewMgr::CloseEditor(int32_t index) {
    QPointer<GpevEditorWindow> window = mEditors[size_t(index)].window;
    // The entry goes first, so a signal the window sends while it is hidden or detached finds no
    // entry and is ignored.
    mEditors.erase(mEditors.begin() + index);
    if (!window)
        return;
    window->hide();
    window->DetachTool();
    // The close usually runs inside a signal of this very window, so the object must live until
    // control is back in the event loop.
    window->deleteLater();
}

void GpevEditorViewMgr::CloseAllEditors() {
    // Closing from the end means no entries have to move up, and the loop ends when the list is
    // empty.
    while (!mEditors.empty())
        CloseEditor(int32_t(mEditors.size()) - 1);
}

bool GpevEditorViewMgr::ConfirmDroppingRecords(GpetProfileEditorTool& tool) {
    if (tool.GetSkippedRecordCount() == 0)
        return true;
    if (!AskYesNo("Preflight Profile not fully recognized",
                  "Part of this Preflight Profile could not be read and will be deleted when it "
                  "is saved. Do you want to save it anyway?"))
        return false;
    tool.AllowDroppingRecords(true);
    return true;
}

// The window must be in the list, because its index is used without a test; AcceptedEditor makes
// sure of that.
int32_t GpevEditorViewMgr::CommitEditor(GpevEditorWindow& window) {
    GpetProfileEditorTool* tool = window.GetTool();
    if (!tool)
        return GfmtEditorTool::kFailed;
    const Entry& entry = mEditors[size_t(IndexOfWindow(&window))];
    if (!entry.dropAgreed && !ConfirmDroppingRecords(*tool))
        return GfmtEditorTool::kDeclined;
    // The profile is unregistered during the commit and registered again whatever the result. The
    // catch in between keeps a GException from skipping the second step.
    GpetProfileCMMBridge::Unregister(*tool);
    // Stays at failed when Commit throws, so the caller keeps the window open.
    int32_t result = GfmtEditorTool::kFailed;
    try {
        result = tool->Commit();
    } catch (const GException& error) {
        GetUserMessageHandler()->ShowError(GpevEditorViewMgrText("Not an Ostrivo Preflight Profile"),
                                           error.GetMessageText());
    }
    GpetProfileCMMBridge::Register(*tool);
    return result;
}

void GpevEditorViewMgr::AcceptedEditor() {
    const int32_t index = IndexOfWindow(sender());
    if (index < 0)
        return;
    GpevEditorWindow* window = mEditors[size_t(index)].window;
    if (CommitEditor(*window) != GfmtEditorTool::kSaved) {
        // Nothing was written: the edits stay open for the user to try again or cancel.
        GpevEditorViewMgrShowWindow(window);
        return;
    }
    CloseEditor(IndexOfWindow(window));
}

// Also used for a cancelled editor: the entry and the window go without a commit, and with them
// the unsaved edits.
void GpevEditorViewMgr::RejectedEditor() {
    const int32_t index = IndexOfWindow(sender());
    if (index >= 0)
        CloseEditor(index);
}
