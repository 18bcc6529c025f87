#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GString;
class GmProfile;
class GvvCheckBoxWithVariable;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

// The Veriform document check: the expected preflight profile, the preflight state and the
// validity of the saved sessions, each behind its own switch. The profile is no simple value:
// the pane stores a copy of the whole profile, chosen from a popup that Browse fills with the
// profile files picked while the pane lives.
class GMOvCheckDocVeriform : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckDocVeriform(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckDocVeriform() override;

    GvvCheckBoxWithVariable* GetProfileSwitch() const { return mProfileSwitch; }
    QWidget* GetProfileLine() const { return mProfileLine; }
    QComboBox* GetProfilePopup() const { return mProfilePopup; }
    QPushButton* GetBrowseButton() const { return mBrowseButton; }
    GvvCheckBoxWithVariable* GetPreflightSwitch() const { return mPreflightSwitch; }
    QRadioButton* GetPreflightedButton() const { return mPreflighted; }
    QRadioButton* GetWithoutErrorsButton() const { return mWithoutErrors; }
    GvvCheckBoxWithVariable* GetHistorySwitch() const { return mHistorySwitch; }
    QComboBox* GetHistoryPopup() const { return mHistoryPopup; }

private slots:
    void ProfileCheckBoxClicked(int inState);
    void ProfilePopupMenuSelectionChanged(int inIndex);
    void BrowseButtonClicked();
    void PreflightedCheckBoxClicked(int inState);
    void RadioButtonGroupClicked(int inButtonId);
    void HistoryTrellmarkBoxClicked(int inState);
    void HistoryStatusPopupMenuSelectionChanged(int inIndex);

private:
    void FillProfilePopup();
    void FitPopupList();
    // Stores a copy of the profile as the visitor's saved profile; the caller commits.
    void StoreSavedProfile(const GmProfile& profile);
    // "No Preflight Profile" in the visitor; the caller commits.
    void StoreNoProfile();
    // Stores the profile of the file when it is one the check can compare against (with its
    // name); otherwise says why not and stores no profile. The caller commits.
    bool StoreProfileOfFile(const GPathName& path, GString& name);
    bool ChooseProfileFile(GString& name);

    GvvCheckBoxWithVariable* mProfileSwitch;
    QWidget* mProfileLine;
    QComboBox* mProfilePopup;
    QPushButton* mBrowseButton;
    GvvCheckBoxWithVariable* mPreflightSwitch;
    QRadioButton* mPreflighted;
    QRadioButton* mWithoutErrors;
    QButtonGroup* mPreflightGroup;
    GvvCheckBoxWithVariable* mHistorySwitch;
    QComboBox* mHistoryPopup;
    // The popup's items after the separator: the saved profile, when there is one, then one per
    // picked file in this order.
    GTable<GPathName> mPickedPaths;
    std::shared_ptr<GmProfile> mSavedProfile;
};
