#pragma once

#include <QWidget>

#include <cstdint>

class GotColorManagementCategoryDatabase;
class GotColorManagementDatabase;
class GovSelectICCProfilePane;
class QCheckBox;
class QComboBox;
class QLabel;

// One tab of the colour-management pane: the settings of one category (all objects, or images)
// shown and edited in place. The check-box style switches colour management and the overrides
// with check boxes (profiles); the popup style offers "Use preference" besides yes and no
// (action lists). The pane keeps no settings: every control shows the category and every change
// is written back at once.
class GovColorManagementCategoryPane : public QWidget {
    Q_OBJECT

public:
    // The profile slots in the category's order: source and target of each colour kind.
    enum Slot : int32_t {
        kSlotGraySource = 0,
        kSlotGrayTarget,
        kSlotRGBSource,
        kSlotRGBTarget,
        kSlotCMYKSource,
        kSlotCMYKTarget,
        kSlotLabSource,
        kSlotLabTarget,
        kSlotCount,
    };

    GovColorManagementCategoryPane(QWidget* parent, GotColorManagementCategoryDatabase* category,
                                   GotColorManagementDatabase* database, bool images,
                                   bool checkBoxStyle, bool showEngine, bool showBlackPoint);
    ~GovColorManagementCategoryPane() override;

    void UpdateFromSettings();
    void UpdateEngineAndBlackPoint();
    void EnableControls(bool on);

    GovSelectICCProfilePane* GetProfilePopup(int32_t slot) const;
    // Null where the flags leave the control out.
    QCheckBox* GetApplyGeneralCheckBox() const { return mApplyGeneral; }
    QCheckBox* GetEnableCheckBox() const { return mEnableCheck; }
    QComboBox* GetEnablePopup() const { return mEnablePopup; }
    QCheckBox* GetSourceOverrideCheckBox() const { return mSourceOverrideCheck; }
    QCheckBox* GetTargetOverrideCheckBox() const { return mTargetOverrideCheck; }
    QComboBox* GetSourceOverridePopup() const { return mSourceOverridePopup; }
    QComboBox* GetTargetOverridePopup() const { return mTargetOverridePopup; }
    QCheckBox* GetUseOtherTargetCheckBox() const { return mUseOtherTarget; }
    QComboBox* GetRenderingIntentPopup() const { return mIntentPopup; }
    QComboBox* GetEnginePopup() const { return mEnginePopup; }
    QCheckBox* GetBlackPointCheckBox() const { return mBlackPoint; }

signals:
    void ColorManagementCategoryChanged();

public slots:
    void CheckColorManagementEnabledChanged(int state);
    void UseOtherProfileAsTargetChanged(int state);
    void OverrideSourceProfilesChanged(int state);
    void OverrideTargetProfilesChanged(int state);
    void RenderingIntentChanged(int index);
    void ApplyGeneralSettingsCheckBoxStateChanged(int state);
    void PopupColorManagementEnabledChanged(int index);
    void OverrideSourceProfilesPopupChanged(int index);
    void OverrideTargetProfilesPopupChanged(int index);
    void GraySourceChanged();
    void GrayTargetChanged();
    void RGBSourceChanged();
    void RGBTargetChanged();
    void CMYKSourceChanged();
    void CMYKTargetChanged();
    void LabSourceChanged();
    void LabTargetChanged();
    void PopupCMMEngineChanged(int index);
    void UseBlackPointCompensationClicked(int inState);

private:
    void CreateControls();
    void BuildLayout();
    void Connect();
    void FillRenderingIntentPopup();
    void SelectRenderingIntent();
    void FillOverridePopups();
    void SelectOverridePopups();
    void SelectOverridePopup(QComboBox* popup, bool source);
    void FillEnginePopup();
    void SelectCMMEngine();
    void ShowSlot(int32_t slot);
    void ProfileChanged(int32_t slot);
    int32_t OverrideValueOfIndex(int index) const;
    bool UsesPreference() const;
    bool IsEngineEnabled() const;

    GotColorManagementCategoryDatabase* mCategory;
    GotColorManagementDatabase* mDatabase;
    int32_t mShownEnabledState;
    // The enabled state the rendering-intent popup was filled for ("(Default)" first for 0).
    int32_t mIntentFilledState;
    bool mImages;
    bool mCheckBoxStyle;
    bool mShowEngine;
    bool mShowBlackPoint;

    QCheckBox* mApplyGeneral = nullptr;
    QCheckBox* mEnableCheck = nullptr;
    QLabel* mEnableLabel = nullptr;
    QComboBox* mEnablePopup = nullptr;
    QCheckBox* mSourceOverrideCheck = nullptr;
    QCheckBox* mTargetOverrideCheck = nullptr;
    QLabel* mSourceOverrideLabel = nullptr;
    QComboBox* mSourceOverridePopup = nullptr;
    QLabel* mTargetOverrideLabel = nullptr;
    QComboBox* mTargetOverridePopup = nullptr;
    QCheckBox* mUseOtherTarget = nullptr;
    QLabel* mSourceHeading = nullptr;
    QLabel* mTargetHeading = nullptr;
    QLabel* mKindLabels[kSlotCount] = {};
    GovSelectICCProfilePane* mProfilePopups[kSlotCount] = {};
    QLabel* mIntentLabel = nullptr;
    QComboBox* mIntentPopup = nullptr;
    QLabel* mEngineLabel = nullptr;
    QComboBox* mEnginePopup = nullptr;
    QCheckBox* mBlackPoint = nullptr;
};
