#pragma once

#include "core/containers/GObserverT.h"
#include "ui/profileeditor/GpevProfilePane.h"
#include "ui/profileitempanes/GpevProfilePaneHolder.h"

#include <cstdint>

class GpetProfileItem;
class GQUIExpandCollapseWidget;
class GQUITextEdit;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;
class QLabel;
class QPushButton;

// The general page: the profile's name, author, company and description, its lock and
// password, and the general item's problem-handling and report switches. Every edit goes into
// the profile at once; only a lock chosen without a password is caught at OK.
class GpevGeneralPane : public GpevProfilePane, public GObserverT<> {
    Q_OBJECT

public:
    GpevGeneralPane(GpetProfileEditorTool* tool, GpevProfilePaneHolder::PaneCache* cache,
                    QWidget* parent);
    ~GpevGeneralPane() override;

    bool IsPersistent() override;
    bool Validate() override;
    void Apply() override;
    virtual void UpdateEnabling();
    void Changed(GSubjectT<>* subject) override;

    GvvLineEditWithVariable* GetNameEdit() const { return mName; }
    GvvLineEditWithVariable* GetAuthorEdit() const { return mAuthor; }
    GvvLineEditWithVariable* GetCompanyEdit() const { return mCompany; }
    GQUITextEdit* GetDescriptionEdit() const { return mDescription; }
    QComboBox* GetLockPopup() const { return mLock; }
    QPushButton* GetPasswordButton() const { return mPassword; }
    // 0 "Allow changing 'Allow fixes'", 1 "... 'Allow sign-off'", 2 "... 'Log fixes', ...".
    GvvCheckBoxWithVariable* GetAllowChangingBox(int32_t which) const {
        return mAllowChanging[which];
    }
    GvvCheckBoxWithVariable* GetAllowFixesBox() const { return mAllowFixes; }
    GvvCheckBoxWithVariable* GetAllowSignOffBox() const { return mAllowSignOff; }
    GvvCheckBoxWithVariable* GetLogFixesBox() const { return mLogFixes; }
    // The report boxes in the order of kReportKeys.
    GvvCheckBoxWithVariable* GetReportBox(int32_t index) const { return mReport[index]; }

    static const int32_t kReportKeys[9];

private:
    GpetProfileItem* GeneralItem() const;
    void SetGeneralSetting(int32_t key, bool value);
    // Tells the editor window that the user changed a setting the tool is not told of.
    void NoteUserEdit();
    bool GeneralSetting(int32_t key, bool fallback) const;
    void ApplyLockChoice();
    void LoadLockChoice();
    void UpdateLockControls();
    void UpdateLockToolTip();
    void SetPasswordClicked();
    void AllowFixesToggled(bool on);
    void AllowSignOffToggled(bool on);
    void NameEdited(const QString& text);

    GpevProfilePaneHolder::PaneCache* mCache;
    int32_t mInitialLockState = 0;
    GvvLineEditWithVariable* mName = nullptr;
    GvvLineEditWithVariable* mAuthor = nullptr;
    GvvLineEditWithVariable* mCompany = nullptr;
    GQUITextEdit* mDescription = nullptr;
    QComboBox* mLock = nullptr;
    QPushButton* mPassword = nullptr;
    GvvCheckBoxWithVariable* mAllowChanging[3] = {};
    GvvCheckBoxWithVariable* mAllowFixes = nullptr;
    GvvCheckBoxWithVariable* mAllowSignOff = nullptr;
    GvvCheckBoxWithVariable* mLogFixes = nullptr;
    GvvCheckBoxWithVariable* mReport[9] = {};
    QWidget* mDescriptive[8] = {};
    QLabel* mReportLabel = nullptr;
};
