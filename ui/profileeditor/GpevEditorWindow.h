#pragma once

#include "core/containers/GObserverT.h"
#include "ui/GQUIWindow.h"
#include "ui/paneframework/GMOvEditorSecurityClient.h"
#include "ui/profileitempanes/GpevItemPaneWindow.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GmProfile;
class GpetProfileEditorTool;
class GpevEditorCategoryList;
class GpevProfilePaneHolder;
class QDialogButtonBox;
class QLabel;
class QToolButton;

// Bits of a profile editor window's lock level.
enum : int32_t {
    kProfileLockPartial = 1,
    kProfileLockAllowFixes = 2,
    kProfileLockReport = 4,
    kProfileLockSignOff = 8,
};

// The lock level a profile gives its editor window: 0 unless partially locked; then 1 plus the
// bits of the exceptions the general item does not allow.
int32_t ComputeProfileLockLevel(GpetProfileEditorTool& tool);

// True when the widget's lock level shares no bit with the mask, or the widget may be edited.
bool MayEditUnderMask(int32_t mask, const QWidget* widget);

// Runs the logon window of a locked document; password gets the typed text's ASCII bytes (also when
// not unlocked).
bool RunProfileLogon(GmProfile* profile, GBuffer& password, QWidget* parent);

// Unlocks a partially locked window by asking for the profile's password.
class GpevLogonSecurityClient : public GMOvEditorSecurityClient {
public:
    explicit GpevLogonSecurityClient(GmProfile* profile) : mProfile(profile) {}
    ~GpevLogonSecurityClient() override;
    GBuffer* RequestUnlockToken() override;

private:
    GmProfile* mProfile;
};

// The window that edits one preflight profile: the category list, the page of the current
// category, and a bar with the lock state and OK / Cancel. OK first makes sure colour
// management is on where the profile needs it, then lets the kept pages validate and apply;
// only then does it close as accepted, and the view manager commits.
class GpevEditorWindow : public GQUIWindow, public GObserverT<>, public GpevItemPaneWindow {
    Q_OBJECT

public:
    // token: the typed password's bytes (copied), or null.
    GpevEditorWindow(std::unique_ptr<GpetProfileEditorTool> tool, const GBuffer* token, bool modal,
                     QWidget* parent);
    ~GpevEditorWindow() override;

    // Lets go of the pages and deletes the tool with its working copy.
    void DetachTool();
    void UpdateLockDisplay();

    GpetProfileEditorTool* GetTool() const { return mTool.get(); }
    GpevEditorCategoryList* GetCategoryList() const { return mCategoryList; }
    GpevProfilePaneHolder* GetPaneHolder() const { return mPaneHolder; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }
    QToolButton* GetLockButton() const { return mLockButton; }
    QLabel* GetInfoIcon() const { return mInfoIcon; }
    QLabel* GetStatusLabel() const { return mStatusLabel; }
    int32_t GetLockLevel() const { return mLockLevel; }

    void Update(GSubjectT<>* subject, int32_t hint) override;
    void Changed(GSubjectT<>* subject) override;

    int32_t GetItemPaneWindowKind() const override { return kProfileEditorWindow; }
    const GpetItemList* FindCategoryItems(int32_t category) const override;
    void NoteUserEdit() override;

    // Whether the user changed the profile since the window was first shown: an item added,
    // removed or set, the general settings or texts, the lock, or the embedded lists.
    bool HasUnsavedChanges() const { return mTool && mEdited; }
    // Asked when the user leaves by Cancel, Escape or the close box with unsaved changes (Yes
    // discards them); true when the window may go. A call of reject() does not ask.
    bool ConfirmDiscardChanges();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void accept() override;
    void LockButtonClicked();
    void AdjustMinimumSize();

private:
    bool CheckColorManagement(bool general);
    bool IsObserved(const GSubjectT<>* subject) const;
    void StopObservingTool();

    std::unique_ptr<GpetProfileEditorTool> mTool;
    int32_t mLockLevel = 0;
    GpevEditorCategoryList* mCategoryList = nullptr;
    GpevProfilePaneHolder* mPaneHolder = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
    QToolButton* mLockButton = nullptr;
    QLabel* mInfoIcon = nullptr;
    QLabel* mStatusLabel = nullptr;
    bool mEdited = false;
    bool mShownOnce = false;
};
