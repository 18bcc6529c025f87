#pragma once

#include "core/memory/GSharedObject.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class GOICCSpace;
class GovSelectICCProfilePane;
class GvvCheckBoxWithVariable;
class QComboBox;
class QStackedLayout;

// The ICC-tagging fix: the colour space whose objects are tagged, the profile they get (one
// chooser per colour space, the one of the chosen space shown), whether tagged objects are tagged
// again, and whether fill, stroke or both colours are tagged.
class GMOvChangeICCTagColor : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeICCTagColor(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeICCTagColor() override;

private slots:
    void PopupMenu_ColorSpacesSelectionChanged();
    void GrayICCProfilePopupMenuSelectionChanged();
    void RGBICCProfilePopupMenuSelectionChanged();
    void CMYKICCProfilePopupMenuSelectionChanged();
    void LabICCProfilePopupMenuSelectionChanged();
    void ChangeCheckClicked();

private:
    void ReadSettings();
    // By the chooser's mode: "None" writes without a profile, a usable profile is written, an
    // unusable one refused with the alert; the other modes write nothing.
    void WriteProfileFrom(int32_t page);
    void WriteWithoutProfile();
    int32_t CurrentCode() const;

    QComboBox* mColorSpace;
    GovSelectICCProfilePane* mProfiles[4];
    QStackedLayout* mStack;
    GvvCheckBoxWithVariable* mReplace;
    GvvCheckBoxWithVariable* mFill;
    GvvCheckBoxWithVariable* mStroke;
    GSharedObject<GOICCSpace> mSpace;
};
