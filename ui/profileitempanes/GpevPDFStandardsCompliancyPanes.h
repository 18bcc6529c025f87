#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GpetPDFStandardsProblemItem;
class GpetProfileEditorTool;
class GvvCheckBoxWithVariable;
class QComboBox;
class QPushButton;

// The panes of the items that check a document against a whole PDF standard. The fix part
// switches the standard's fixes on and opens the fixes window on them: the window edits the
// item's fix list in place, and a cancelled window gets the former list back.
class GpevPDFXCompliancy : public GpevProfileItemPane {
    Q_OBJECT
public:
    static constexpr const char* kVersionPopupName = "versionPopup";
    static constexpr const char* kFixBoxName = "fixBox";
    static constexpr const char* kEditButtonName = "editFixesButton";

    GpevPDFXCompliancy(GpetProfileItem& item, GpetProfileEditorTool* tool, QWidget* parent);

    // Opens the fixes window for the kind and version code; true when it was accepted. The
    // former fixes are put back when it was not.
    static bool EditFixes(GpevProfileItemPane& pane, GpetProfileEditorTool* tool,
                          int32_t versionCode);

public slots:
    void Button_EditPDFXFixesClicked();
    void Popup_PDFXVersionsClicked();

private:
    void UpdateFixText();

    GpetProfileEditorTool* mTool;
    QComboBox* mPopup;
    GvvCheckBoxWithVariable* mFixBox;
};

class GpevPDFACompliancy : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPDFACompliancy(GpetProfileItem& item, GpetProfileEditorTool* tool, QWidget* parent);

public slots:
    void Button_EditPDFAFixesClicked();
    void Popup_PDFAVersionsClicked();

private:
    GpetProfileEditorTool* mTool;
    QComboBox* mPopup;
    GvvCheckBoxWithVariable* mFixBox;
};

class GpevPDF20FeaturesUsed : public GpevProfileItemPane {
    Q_OBJECT
public:
    GpevPDF20FeaturesUsed(GpetProfileItem& item, GpetProfileEditorTool* tool, QWidget* parent);

private:
    GpetProfileEditorTool* mTool;
};
