#pragma once

#include "core/memory/GSharedObject.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/services/GOICCProfileInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class GCICCProfile;
class GovSelectICCProfilePane;
class GQUITextEdit;
class QComboBox;
class QLabel;

// The pane of the three output-intent actions: the fix (3173), the check (3174) and the select
// (3175). The version, the ICC profile and the registered characterization are chosen here; the
// id decides the texts and the fix's extra widgets (the document and page switches, "only if
// missing" and the profile's reference address for the versions that refer to their profile).
class GMOvPDFXOutputIntent : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvPDFXOutputIntent(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvPDFXOutputIntent() override;

    // The registered characterizations' display names in the order the pane lists them:
    // numbers after equal leading text compare by value ("FOGRA2" before "FOGRA11").
    static bool NaturalLess(const QString& a, const QString& b);

private:
    // A profile (or none) with its facts.
    struct ProfileRecord {
        GSharedObject<GCICCProfile> profile;
        GOPDFXSupport::ICCProfileInfo info;
    };

    ProfileRecord GetStoredProfile() const;
    void ShowStoredProfile();
    void ReadSettings();
    void VersionChanged(int index);
    void ProfileChanged();
    void WriteProfile();
    void ShowProfileURLs();
    void RegistrationChanged(int index);
    void ShowSecondLabel(int versionIndex);
    bool IsFix() const;

    int32_t mId;
    int32_t mRegistryCount;
    std::vector<int32_t> mVersionCodes;
    std::vector<int32_t> mSortedToRegistry;
    std::vector<int32_t> mRegistryToSorted;
    QComboBox* mVersion;
    QComboBox* mRegistration;
    GovSelectICCProfilePane* mChooser;
    GQUITextEdit* mURLs;
    QLabel* mSecondLabel;
    // The item that shows a stored characterization outside the registry, and the value it
    // restores when chosen again; -1 without such an item.
    int mExtraItem;
    int32_t mExtraValue;
    ProfileRecord mStored;
    std::unique_ptr<ProfileRecord> mChosen;
    const ProfileRecord* mCurrent;
};
