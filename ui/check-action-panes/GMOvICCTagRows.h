#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>

class GMOvVisitorPane;
class GOICCSpace;
class GovSelectICCProfilePane;
class QComboBox;
class QRadioButton;
class QVBoxLayout;

// The rows of the ICC-tagging check and select: tagged, untagged, or tagged with one profile of
// one colour space, each with its fill/stroke popup; the chosen profile is kept as an ICCBased
// space with its description and written to "ICCSpace" and "ICCProfileDescription" by the pane.
class GMOvICCTagRows {
public:
    // The texts of the four row labels: after the tagged row, after the untagged row, the
    // profile row's label; "Objects with" and "and color space" are shared.
    struct Texts {
        int32_t tagged;
        int32_t untagged;
        int32_t profile;
    };

    // Builds the widgets (children of the pane) and lays them out in a new vertical box of the
    // pane ending in a stretch of the given factor; reads the kept space and description.
    GMOvICCTagRows(GMOvVisitorPane* pane, const Texts& texts, int rowStretch, int endStretch);
    ~GMOvICCTagRows();
    GMOvICCTagRows(const GMOvICCTagRows&) = delete;
    GMOvICCTagRows& operator=(const GMOvICCTagRows&) = delete;

    // Files the popups under their buttons.
    void ConnectRadioPanes();
    void AddCheckTypeHandler();
    void AddFillStrokeHandlers();
    void AddColorSpaceHandler();
    // The chooser offers only the colour kind of the colour-space popup's item (0 without one).
    void UpdateProfileFilter();
    // The kept space's profile chosen, or "None" without one. Writes nothing.
    void ShowStoredProfile();
    // Keeps and writes what the chooser holds: "None" empties both settings, a usable profile
    // gives its ICCBased space and description, an unusable one the alert and no write; the
    // other modes nothing.
    void StoreChosenProfile();

    QComboBox* GetColorSpacePopup() const { return mColorSpace; }
    GovSelectICCProfilePane* GetChooser() const { return mChooser; }

private:
    void WriteICCSettings();

    GMOvVisitorPane* mPane;
    QRadioButton* mTagged;
    QRadioButton* mUntagged;
    QRadioButton* mSpecific;
    QComboBox* mParts[3];
    QComboBox* mColorSpace;
    GovSelectICCProfilePane* mChooser;
    GSharedObject<GOICCSpace> mSpace;
    GString mDescription;
};
