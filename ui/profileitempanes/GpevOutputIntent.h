#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

#include <memory>

class GovSelectICCProfilePane;
class GpevOutputConditionList;
struct GpevOutputConditionOrder;
class GQUITextEdit;
class GvvCheckBoxWithVariable;
class QComboBox;
class QWidget;

// The pane of the output-intent check: the PDF/X version, the ICC profile and the registered
// printing condition the document's output intent must have, and the fix that writes them. Check
// and fix share one profile, shown by two choosers; the fix controls repeat the check's choices
// while the check asks for them. A profile the user chooses is stored at once; the two condition
// lists are written when the editor is accepted. Building the pane writes nothing.
class GpevOutputIntent : public GpevProfileItemPane {
    Q_OBJECT
public:
    static constexpr const char* kCheckChooserName = "checkChooser";
    static constexpr const char* kFixChooserName = "fixChooser";
    static constexpr const char* kCheckConditionsName = "checkConditionList";
    static constexpr const char* kCheckDescriptionName = "checkDescription";
    static constexpr const char* kFixConditionsName = "fixConditionList";
    static constexpr const char* kFixDescriptionName = "fixDescription";
    static constexpr const char* kURLPathsName = "urlPaths";
    static constexpr const char* kURLPathsBoxName = "urlPathsBox";

    GpevOutputIntent(GpetProfileItem& item, QWidget* parent);
    ~GpevOutputIntent() override;

    void Apply() override;
    void Refresh() override;

private:
    void FillVersionPopup();
    // The choosers' colour kinds by the version, and the stored profile shown in both; with
    // store, the check chooser's profile is written back (a change of the user's).
    void UpdateProfileChoosers(bool store);
    // Whether the chooser's profile was written: a usable profile other than the stored one, with
    // its file's URL, or "None" clearing both. An unusable profile raises the alert; a chooser
    // that keeps a missing stored profile keeps it.
    bool StoreChooserProfile(GovSelectICCProfilePane* chooser);
    void ShowURLPaths();
    void UpdateProfileFixText();
    void UpdateConditionFixText();
    void UpdateURLPathsVisibility();
    void UpdateFixPartVisibility();
    void UpdateCheckChooserVisibility();
    void ChooserChanged(GovSelectICCProfilePane* chooser);

    std::unique_ptr<GpevOutputConditionOrder> mOrder;
    std::unique_ptr<GpevOutputConditionList> mCheckConditions;
    std::unique_ptr<GpevOutputConditionList> mFixConditions;
    QComboBox* mVersionPopup;
    GvvCheckBoxWithVariable* mProfileBox;
    QComboBox* mProfilePopup;
    GovSelectICCProfilePane* mCheckChooser;
    GvvCheckBoxWithVariable* mConditionBox;
    QComboBox* mConditionPopup;
    GvvCheckBoxWithVariable* mFixProfileBox;
    GovSelectICCProfilePane* mFixChooser;
    QWidget* mURLPaths;
    GQUITextEdit* mURLPathsBox;
    GvvCheckBoxWithVariable* mFixConditionBox;
};
