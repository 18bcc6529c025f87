#pragma once

#include "core/memory/GSharedObject.h"

#include <QWidget>

#include <cstdint>

class GCICCProfile;
class GOColorSpaceResource;
class GovSelectICCProfilePane;
class QLabel;

// One line, "ICC Profile:" and a profile chooser, with which the user picks the ICC profile that
// tags a device colour space. The chosen profile changes only by the user's choice; showing a
// space's profile or limiting the colour kind changes what the chooser shows and offers.
class GovTaggingPane : public QWidget {
    Q_OBJECT

public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    // Colour kinds as the colour engine counts them: gray 2, RGB 3, CMYK 4, Lab 8.
    GovTaggingPane(int32_t colorKind, QWidget* parent);
    ~GovTaggingPane() override;

    // The chooser offers profiles of this kind only.
    void SetColorKind(int32_t colorKind);
    // Clears the chooser; with an ICCBased space, offers its profile's kind and shows its profile
    // chosen. Emits nothing and keeps GetProfile.
    void ShowSpaceProfile(GOColorSpaceResource* iccSpace);
    // Null while none is chosen.
    ProfileHandle GetProfile() const;

    GovSelectICCProfilePane* GetChooser() const { return mChooser; }

signals:
    void ValueChanged();

private slots:
    void ProfileChanged();

private:
    QLabel* mLabel;
    GovSelectICCProfilePane* mChooser;
    ProfileHandle mProfile;
};
