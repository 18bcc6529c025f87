#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <QComboBox>

#include <cstdint>
#include <map>

class GCICCProfile;
class QButtonGroup;
class QLabel;

// The device-link fix: which colours (fill, stroke or both) of one source colour kind are
// converted, and through which device-link profile. The pane writes a mapping of at most one
// entry, for the chosen kind, and remembers the link chosen for each kind while it lives.
class GMOvChangeApplyDeviceLink : public GMOvVisitorPane {
    Q_OBJECT

public:
    // The source colour kinds offered, each shown by its name; the current kind is the table's
    // entry at the current index (0 outside the table).
    class ColorTypeSecurePopup : public QComboBox {
    public:
        ColorTypeSecurePopup(const GTable<int32_t>& kinds, QWidget* parent);
        int32_t GetCurrentKind() const;
        // The index of the kind's item, or -1.
        int IndexOfKind(int32_t kind) const;

    private:
        GTable<int32_t> mKinds;
    };

    // "(None)" or the current profile's name, a separator, "Browse...", and after a further
    // separator the device links of the current kind the colour engine knows.
    class DeviceLinkProfilesPopup : public QComboBox {
    public:
        using ProfileHandle = GSharedObject<GCICCProfile>;
        static constexpr int kBrowseIndex = 2;
        static constexpr int kFirstProfileIndex = 4;

        explicit DeviceLinkProfilesPopup(QWidget* parent);
        void SetColorKind(int32_t kind) { mKind = kind; }
        int32_t GetColorKind() const { return mKind; }
        void SetCurrentName(const GString& name) { mName = name; }
        void Refill();
        // The listed profile at the index, null for an index that lists none.
        ProfileHandle ProfileAtIndex(int index) const;

    private:
        int32_t mKind;
        GString mName;
        GTable<ProfileHandle> mProfiles;
    };

    GMOvChangeApplyDeviceLink(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeApplyDeviceLink() override;

private slots:
    void ColorTypeChanged(int index);
    void DeviceLinkProfileChanged(int index);

private:
    // The chosen browsed file as a device link of the current kind; null when nothing was
    // chosen or the file was refused.
    DeviceLinkProfilesPopup::ProfileHandle BrowseForDeviceLink();
    void WriteMapping(const GCDeviceLinkMapping& mapping);

    ColorTypeSecurePopup* mColorTypes;
    DeviceLinkProfilesPopup* mProfiles;
    QLabel* mCaption;
    QLabel* mConvertLabel;
    QButtonGroup* mConvertButtons;
    std::map<int32_t, GCDeviceLinkMapping> mRemembered;
};
