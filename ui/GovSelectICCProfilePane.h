#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "visitors/services/GotSelectICCProfile.h"

#include <QWidget>

#include <cstdint>

class GCICCProfile;
class QComboBox;

// The popup with which the user chooses an ICC profile of one or more colour kinds: "None" when
// the host allows it, the profiles the colour engine knows for those kinds, the profiles browsed
// for in this process and the profile names the host supplies. The popup is a view of its
// selection tool; it is rebuilt whenever the tool changes and only the user's own choices are
// announced through valueChanged.
class GovSelectICCProfilePane : public QWidget, public GObserverT<> {
    Q_OBJECT

public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    // The selection modes: "None" chosen, a listed profile, a profile name, nothing usable.
    enum Mode : int32_t {
        kModeNone = 0,
        kModeProfile = 1,
        kModeName = 2,
        kModeMissing = 3,
    };

    // The marker texts of the popup's entries (item data, Qt::UserRole).
    static constexpr const char* kNoneData = "None";
    static constexpr const char* kMissingData = "MissingProfile";
    static constexpr const char* kBrowseData = "Browse";
    static constexpr const char* kFirstProfileData = "FirstICCInfo";
    static constexpr const char* kFirstNameData = "NameProfile";

    GovSelectICCProfilePane(const GTable<int32_t>& colorKinds, QWidget* parent);
    GovSelectICCProfilePane(int32_t colorKind, QWidget* parent);
    ~GovSelectICCProfilePane() override;

    // A profile with a colour kind becomes one of this pane's own profiles (listed when its kind
    // is accepted) and, with select, the choice when it is listed. A null profile or one without
    // colour kind leaves nothing usable chosen.
    void SetProfile(const ProfileHandle& profile, bool select);
    // Null unless a listed profile is chosen.
    ProfileHandle GetSelectedProfile() const;
    int32_t GetSelectionMode() const;
    // 1, 2 and 3 set that mode, anything else "None"; a new mode drops the chosen profile and name.
    void SetSelectionMode(int32_t mode);
    // Whether "None" is offered.
    void SetFlag(bool allowNone);
    bool GetFlag() const { return mAllowNone; }
    void SetToolOption(const GTable<int32_t>& colorKinds);
    // The entry shown while nothing usable is chosen; empty shows none.
    void SetMissingProfileName(const GString& text);
    // A new non-empty list chooses its first name; an empty one the default profile.
    void SetProfileNames(const GTable<GString>& names);
    void SelectProfile(const ProfileHandle& profile);
    void SelectProfileName(const GString& name);
    // The listed profiles; a null entry stands for a separator.
    const GTable<ProfileHandle>& GetProfiles() const;
    // An empty name stands for a separator.
    const GTable<GString>& GetProfileNames() const { return mProfileNames; }
    GString GetSelectedProfileName() const;
    void ClearBrowsedProfiles();

    QComboBox* GetPopup() const { return mPopup; }

    void Changed(GSubjectT<>* subject) override;

signals:
    void valueChanged();

public slots:
    void ICCProfilePopupMenuSelectionChanged(int inIndex);

private:
    // Collects the tool's notifications of one operation into one rebuild of the popup.
    class RebuildBatch {
    public:
        explicit RebuildBatch(GovSelectICCProfilePane& pane);
        ~RebuildBatch();
        RebuildBatch(const RebuildBatch&) = delete;
        RebuildBatch& operator=(const RebuildBatch&) = delete;

    private:
        GovSelectICCProfilePane& mPane;
    };

    void BuildPopup();
    void RebuildPopup();
    void AppendSeparator();
    void MatchCurrentEntry();
    int FindEntry(const char* marker) const;
    void BrowseAndChoose();

    GotSelectICCProfile mTool;
    QComboBox* mPopup;
    GString mMissingProfileText;
    GTable<GString> mProfileNames;
    bool mAllowNone;
    int32_t mBatchDepth = 0;
    bool mRebuildWanted = false;
};

// Asks for an ICC profile file and opens it; true with the profile when it is of one of the
// accepted kinds. Refusals (a device link, a named-colour profile, another colour kind, a file
// that is no readable profile) are shown as an error and give false, as does a cancel.
bool BrowseForICCProfile(const GTable<int32_t>& colorKinds, GSharedObject<GCICCProfile>& profile);
// The error alert of the ICC profile choice: the message with %1 and, when not empty, %2 filled.
void ShowICCProfileError(int32_t messageId, const GString& arg1, const GString& arg2);
void ShowNoICCProfileAlert();
