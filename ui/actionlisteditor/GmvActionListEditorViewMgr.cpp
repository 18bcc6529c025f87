/*
 * Opens, tracks and closes the editor windows, with mEditors mapping the path text a window was
 * opened under to that window and its path. An open looks for a window on the same file, builds
 * the tool, asks for the password and the consents, and only then makes and enters the window, so
 * a refused question leaves no entry behind. A window's accepted and rejected signals come back to
 * AcceptedEditor and RejectedEditor, which find the entry by the sender. Closing, in its various
 * forms, ends in CloseWindow.
 */
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"
#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"

#include <vector>

namespace {

GmtActionListEditorViewMgr* gInstance = nullptr;

// Lock mode that needs the password before a window opens. The window itself handles mode 2, where
// the list opens but cannot be edited until it is unlocked.
constexpr int32_t kLocked = 1;
// Bits of the read status. A nonzero status asks for consent even when neither of these bits is
// set.
constexpr uint32_t kObsoleteActions = 0x200;
constexpr uint32_t kIncompatibleVariables = 0x800;

GString Text(const char* utf8) {
    return GStringFromQString(QString::fromUtf8(utf8), false);
}

void ReportUnreadable() {
    GetUserMessageHandler()->ShowError(
        Text("Not an Ostrivo Action List"),
        Text("There are problems reading the selected Action List. It cannot be opened for "
             "edit."));
}

// Whether to edit a list of which some records were not read as they were written.
bool ConfirmPartlyRecognized(uint32_t status) {
    const char* text =
        "This Action List has been created with a more recent application.\n\nPart of the "
        "Action List will be deleted. Are you sure you want to edit this Action List?";
    // Obsolete actions win when both bits are set: 0xA00 gives the obsolete-actions text, 0x800
    // alone the one on variable names, and a status with neither bit keeps the newer-application
    // text.
    if (status & kObsoleteActions)
        text = "This Action List has been created with an older application and contains "
               "obsolete actions.\n\nPart of the Action List will be deleted. Are you sure you "
               "want to edit this Action List?";
    else if (status & kIncompatibleVariables)
        text = "This Action List contains Variable Names that were created with an older or a "
               "newer application and that are incompatible with this version of the "
               "software.\n\nThese Variable Names will be deleted from the Action List. Are you "
               "sure you want to edit this Action List?";
    // 0 is Yes; No, a closed box and the silent handler's refusal decline.
    return GetUserMessageHandler()->AskYesNo(Text("Action List Not Fully Recognized"),
                                             Text(text)) == 0;
}

void ShowWindow(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
}

} // namespace

GmtActionListEditorViewMgr::~GmtActionListEditorViewMgr() = default;

GmtActionListEditorViewMgr* GmtActionListEditorViewMgr::Instance() {
    return gInstance;
}

// Takes ownership of the manager. The pointer is switched before the old manager is deleted, so
// code run by its destructor already sees the new one. Installing the same manager again must not
// delete it, and null just removes the current one.
void GmtActionListEditorViewMgr::SetInstance(GmtActionListEditorViewMgr* manager) {
    GmtActionListEditorViewMgr* previous = gInstance;
    gInstance = manager;
    if (previous != manager)
        delete previous;
}

GmvActionListEditorViewMgr::GmvActionListEditorViewMgr() = default;

GmvActionListEditorViewMgr::~GmvActionListEditorViewMgr() {
    CloseAllEditors();
}

void GmvActionListEditorViewMgr::Create() {
    GmtActionListEditorViewMgr::SetInstance(new GmvActionListEditorViewMgr());
}

void GmvActionListEditorViewMgr::Destroy() {
    // Closed here while the manager is still installed, since SetInstance changes the pointer
    // before the destructor runs. The destructor then finds mEditors empty.
    if (GmvActionListEditorViewMgr* manager = Get())
        manager->CloseAllEditors();
    GmtActionListEditorViewMgr::SetInstance(nullptr);
}

GmvActionListEditorViewMgr* GmvActionListEditorViewMgr::Get() {
    return dynamic_cast<GmvActionListEditorViewMgr*>(GmtActionListEditorViewMgr::Instance());
}

void GmvActionListEditorViewMgr::OpenEditor(const GPathName& path) {
    OpenEditorOnFile(nullptr, path, 0);
}

void GmvActionListEditorViewMgr::CloseEditor(const GPathName& path) {
    const GString key = FindKey(path);
    if (!key.IsEmpty())
        CloseWindow(key);
}

GString GmvActionListEditorViewMgr::FindKey(const GPathName& path) const {
    const GString text = path.GetString();
    if (mEditors.count(text))
        return text;
    // The file may be open under another spelling, which the lookup by text cannot find, so the
    // entries are compared one by one.
    for (const auto& entry : mEditors) {
        if (entry.second.path.IsSameFile(path))
            return entry.first;
    }
    return GString();
}

GmvActionListEditorWindow* GmvActionListEditorViewMgr::FindWindow(const GPathName& path) const {
    const GString key = FindKey(path);
    if (key.IsEmpty())
        return nullptr;
    // Null also when the entry exists but its window has been destroyed, since the QPointer clears
    // itself.
    return mEditors.at(key).window.data();
}

bool GmvActionListEditorViewMgr::OpenEditorOnFile(GfmFileManagerSet* set, const GPathName& path,
                                                  int32_t flags) {
    if (path.GetString().IsEmpty()) {
        ReportUnreadable();
        return false;
    }
    if (GmvActionListEditorWindow* window = FindWindow(path)) {
        ShowWindow(window);
        return true;
    }
    GAutoPtr<GmtActionListEditorTool> tool;
    try {
        if (set) {
            GAutoPtr<GmtActionListEditorTool> made(
                new GmtActionListEditorTool(set, path, flags != 0));
            tool = made;
        } else {
            GAutoPtr<GmAcquiredActionList> acquired(new GmAcquiredActionList(path));
            GAutoPtr<GmtActionListEditorTool> made(new GmtActionListEditorTool(acquired));
            tool = made;
        }
    } catch (const GException&) {
        tool.Reset();
    }
    if (!tool.Get()) {
        ReportUnreadable();
        return false;
    }
    GmActionList& list = tool->GetList();
    GBuffer password;
    bool unlocked = false;
    if (list.GetLockMode() == kLocked) {
        unlocked = GmvMutatorLogonWindow::RunMutatorLogon(list, password);
        if (!unlocked)
            return false;
    }
    if (tool->GroupsMayMismatch()) {
        const GString title =
            Text("Groups may no longer match the actions that were set up initially.");
        GetUserMessageHandler()->ShowInformation(
            title, Text("This Action List has been edited in an older version which does not "
                        "support groups. Groups may no longer match the actions that were set "
                        "up initially. If this is the case then you can always adjust the "
                        "groups."));
    }
    const uint32_t status = list.GetReadStatus();
    if (status != 0) {
        if (!ConfirmPartlyRecognized(status))
            return false;
        // The user agreed to lose what was not read: saving may drop it.
        list.SetWriteConsent(true);
    }
    // The window takes the tool over into its mTool, so from here on the list lives until the
    // window's ReleaseList.
    auto* window = new GmvActionListEditorWindow(tool);
    GpevEditorViewMgr::KeepApartFromOtherEditors(window);
    mEditors[path.GetString()] = Entry{QPointer<GmvActionListEditorWindow>(window), path};
    window->DebuggingWindowChanged(
        qobject_cast<GmvActionListEditorWindow*>(mDebuggingWindow.data()));
    // The token is stored under the window pointer, so it has to wait until the window exists and
    // its constructor has registered the security client.
    if (unlocked)
        GMOvEditorSecurity::Instance().SetUnlockToken(window, new GBuffer(password));
    connect(window, SIGNAL(accepted()), this, SLOT(AcceptedEditor()));
    connect(window, SIGNAL(rejected()), this, SLOT(RejectedEditor()));
    ShowWindow(window);
    return true;
}

void GmvActionListEditorViewMgr::SetDebuggingWindow(QWidget* window) {
    mDebuggingWindow = window;
    auto* debugging = qobject_cast<GmvActionListEditorWindow*>(window);
    for (const auto& entry : mEditors) {
        if (entry.second.window)
            entry.second.window->DebuggingWindowChanged(debugging);
    }
}

GString GmvActionListEditorViewMgr::FindPathOfWindow(const QObject* window) const {
    for (const auto& entry : mEditors) {
        if (window && entry.second.window.data() == window)
            return entry.first;
    }
    return GString();
}

void GmvActionListEditorViewMgr::CloseWindow(const GString& key) {
    auto it = mEditors.find(key);
    if (it == mEditors.end())
        return;
    QPointer<GmvActionListEditorWindow> window = it->second.window;
    // Removed before the window is touched, so that whatever hiding or releasing it sets off no
    // longer finds an entry. The QPointer was copied above because the erase destroys the entry's
    // own.
    mEditors.erase(it);
    const bool wasDebugging = window && window.data() == mDebuggingWindow.data();
    if (window) {
        GMOvEditorSecurity::Instance().UnregisterWidget(window);
        window->hide();
        // deleteLater leaves the window alive until the event loop gets to it, so the list is
        // given up now. Deleting at once would not do, as this can run inside a signal the window
        // is still emitting.
        window->ReleaseList();
        window->deleteLater();
    }
    if (wasDebugging)
        SetDebuggingWindow(nullptr);
}

void GmvActionListEditorViewMgr::CloseEditorByPath(const GString& key) {
    CloseWindow(key);
}

void GmvActionListEditorViewMgr::CloseAllEditors() {
    // Keys are copied first because CloseWindow erases from the map being walked.
    std::vector<GString> keys;
    for (const auto& entry : mEditors)
        keys.push_back(entry.first);
    for (const GString& key : keys)
        CloseWindow(key);
}

void GmvActionListEditorViewMgr::AcceptedEditor() {
    const GString key = FindPathOfWindow(sender());
    if (key.IsEmpty())
        return;
    GmvActionListEditorWindow* window = mEditors[key].window;
    GmtActionListEditorTool* tool = window->GetTool();
    // QDialog has already hidden the window when this slot runs. Commit writes the working copy; a
    // window without a tool counts as failed and is shown again.
    const int32_t result = tool ? tool->Commit() : int32_t(GfmtEditorTool::kFailed);
    if (result != GfmtEditorTool::kSaved) {
        // Nothing was written: the edits stay open for the user to try again or cancel.
        ShowWindow(window);
        return;
    }
    CloseWindow(key);
}

void GmvActionListEditorViewMgr::RejectedEditor() {
    const GString key = FindPathOfWindow(sender());
    if (!key.IsEmpty())
        CloseWindow(key);
}
