#pragma once

#include "ui/profileitempanes/GpevPDFStandardsFixesItemPane.h"

#include <memory>

class GQUITextEdit;
class GovSelectICCProfilePane;
class QComboBox;

// The output-intent fixes of PDF/X and PDF/A: a registered printing condition from the built-in
// table, listed in natural order, and an ICC profile. Both choices are written when the fixes
// window is accepted; a stored condition the table does not hold heads the list above a
// separator and stays until the user picks a table row.
class GpevFixICCProfile : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    static constexpr const char* kConditionPopupName = "conditionPopup";
    static constexpr const char* kDescriptionName = "conditionDescription";
    static constexpr const char* kChooserName = "profileChooser";

    GpevFixICCProfile(GpetProfileItem& item, QWidget* parent);
    ~GpevFixICCProfile() override;
    void Apply() override;

    // The state both output-intent fix panes share.
    struct Choice;

public slots:
    void Popup_FixCharListSelectionChanged(int position);

private:
    std::unique_ptr<Choice> mChoice;
};

class GpevFixPDFAOutputIntent : public GpevPDFStandardsFixesItemPane {
    Q_OBJECT
public:
    GpevFixPDFAOutputIntent(GpetProfileItem& item, QWidget* parent);
    ~GpevFixPDFAOutputIntent() override;
    void Apply() override;

public slots:
    void Popup_FixCharListSelectionChanged(int position);

private:
    std::unique_ptr<GpevFixICCProfile::Choice> mChoice;
};
