/*
 * Gives a check against a PDF standard its two halves: a label, with a version popup for PDF/X and
 * PDF/A, in the check part, and a check box with an edit button in the fix part. The three panes
 * share one layout helper and the static EditFixes, which works on the item behind the pane passed
 * to it. A popup row stands for a version code through a table, so row texts, table and the code
 * handed to EditFixes have to agree. Changing the PDF/X version also replaces the item's fix list,
 * so that slot is connected after the popup has been bound.
 */
#include "ui/profileitempanes/GpevPDFStandardsCompliancyPanes.h"

#include "core/text/GString.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevPDFStandardsFixesWindow.h"
#include "ui/profileitempanes/GpevItemPaneWindow.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Version code by popup row: rows 0 to 5 equal their code, but row 6 stands for 8 and row 7 for 9.
// The table also turns the row back into a code when the edit button is clicked.
constexpr int32_t kGpevCompliancyPDFXCodes[] = {0, 1, 2, 3, 4, 5, 8, 9};
constexpr int32_t kGpevCompliancyPDFACodes[] = {1, 3, 4};

// Keeps the order of the codes, so entry i of the map belongs to popup row i.
GTable<int32_t> GpevCompliancyMap(const int32_t* codes, size_t count) {
    GTable<int32_t> map;
    for (size_t i = 0; i < count; ++i)
        map.Append(codes[i]);
    return map;
}

// The check part: a label above the popup; the fix part: the check box, the edit button
// enabled by it and a stretch.
QPushButton* GpevCompliancyLayout(GpevProfileItemPane& pane, QWidget* top,
                                  GvvCheckBoxWithVariable* box, int32_t buttonText) {
    // Qt accepts one layout per widget, so this helper can run once per pane. The widgets added
    // below become children of the two parts, which then own them.
    auto* check = new QVBoxLayout(pane.GetCheckPart());
    check->setContentsMargins(0, 0, 0, 0);
    check->addWidget(top);
    pane.GetCheckPart()->setContentsMargins(15, 0, 0, 5);
    auto* button = new QPushButton(GetLocalizedQString(buttonText));
    button->setObjectName(GpevPDFXCompliancy::kEditButtonName);
    box->setObjectName(GpevPDFXCompliancy::kFixBoxName);
    auto* row = new QHBoxLayout(pane.GetFixPart());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    row->addWidget(button);
    row->addStretch();
    return button;
}

void GpevCompliancyFixText(GvvCheckBoxWithVariable* box, QComboBox* popup, int32_t text) {
    // The message is fetched anew on each call because the version name replaces its argument; a
    // label already filled in would have no place left for the next name.
    GString label = GStringFromQString(GetLocalizedQString(text), false);
    label.ReplaceArgs(GStringFromQString(popup->currentText(), false));
    box->setText(QStringFromGString(label));
}

} // namespace

// Static and handed the pane, so that the PDF/A and PDF 2.0 panes can use it on their own items.
// An item of another type opens no window and counts as not accepted.
bool GpevPDFXCompliancy::EditFixes(GpevProfileItemPane& pane, GpetProfileEditorTool* tool,
                                   int32_t versionCode) {
    auto* item = dynamic_cast<GpetPDFStandardsProblemItem*>(&pane.GetItem());
    if (!item)
        return false;
    // Clones are taken before the window opens: it changes the item's own fixes, so keeping mere
    // pointers to them would not preserve the former state.
    GpetFixList backup;
    for (const auto& fix : item->GetFixes())
        backup.push_back(fix->Clone());
    const bool accepted =
        GpevPDFStandardsFixesWindow::EditFixes(*item, tool, versionCode, item->GetStandard());
    if (!accepted) {
        item->SetFixes(std::move(backup));
        return false;
    }
    // The clones go, last first; the edit is the user's.
    while (!backup.empty())
        backup.pop_back();
    // The edit is noted when the pane stands in a GpevItemPaneWindow. In another window the cast
    // gives null, nothing is noted, and the result is still true.
    if (auto* window = dynamic_cast<GpevItemPaneWindow*>(pane.GetCheckPart()->window()))
        window->NoteUserEdit();
    return true;
}

GpevPDFXCompliancy::GpevPDFXCompliancy(GpetProfileItem& item, GpetProfileEditorTool* tool,
                                       QWidget* parent)
    : GpevProfileItemPane(item, parent), mTool(tool), mPopup(new QComboBox()),
      mFixBox(new GvvCheckBoxWithVariable()) {
    mPopup->setObjectName(kVersionPopupName);
    // One text for each entry of kGpevCompliancyPDFXCodes, in the same order: 204304 is row 6 and
    // so means code 8. Add or move a text only together with its code.
    for (int32_t id : {204252, 204253, 204254, 204255, 204289, 204290, 204304, 204305})
        mPopup->addItem(GetLocalizedQString(id));
    auto* top = new QWidget();
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(204251)));
    column->addWidget(mPopup);
    QPushButton* button = GpevCompliancyLayout(*this, top, mFixBox, 204292);
    AddMappedPopup(
        mPopup, 30053,
        GpevCompliancyMap(kGpevCompliancyPDFXCodes, std::size(kGpevCompliancyPDFXCodes)));
    AddCheckBox(mFixBox, 30001, nullptr, kEnableFix);
    EnableByButton(button, mFixBox, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203975));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203976));
    connect(button, SIGNAL(clicked()), this, SLOT(Button_EditPDFXFixesClicked()));
    // Connected after AddMappedPopup: an index change during binding would otherwise run the slot
    // and replace the item's stored fixes with the defaults.
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(Popup_PDFXVersionsClicked()));
    // Index changes made before the connection did not reach the slot, so the check box gets its
    // first text here.
    UpdateFixText();
}

void GpevPDFXCompliancy::UpdateFixText() {
    GpevCompliancyFixText(mFixBox, mPopup, 204257);
}

void GpevPDFXCompliancy::Popup_PDFXVersionsClicked() {
    UpdateFixText();
    auto* item = dynamic_cast<GpetPDFStandardsProblemItem*>(&GetItem());
    if (!item)
        return;
    // The former version's fixes, with the user's edits to them, are dropped before the defaults
    // go in.
    item->SetFixes(GpetFixList());
    item->AddDefaultFixes();
}

void GpevPDFXCompliancy::Button_EditPDFXFixesClicked() {
    // A stored code the popup does not list opens the window for that code.
    const int index = mPopup->currentIndex();
    // Row 7 gives code 9. Without a current row the index is -1, and the code comes from setting
    // 30053 instead of from outside the table.
    const int32_t version = index >= 0 && index < int(std::size(kGpevCompliancyPDFXCodes))
                                ? kGpevCompliancyPDFXCodes[index]
                                : ReadLongSetting(GetItem(), 30053);
    EditFixes(*this, mTool, version);
}

GpevPDFACompliancy::GpevPDFACompliancy(GpetProfileItem& item, GpetProfileEditorTool* tool,
                                       QWidget* parent)
    : GpevProfileItemPane(item, parent), mTool(tool), mPopup(new QComboBox()),
      mFixBox(new GvvCheckBoxWithVariable()) {
    mPopup->setObjectName(GpevPDFXCompliancy::kVersionPopupName);
    // Rows 0, 1 and 2 stand for the codes 1, 3 and 4 of kGpevCompliancyPDFACodes.
    for (int32_t id : {205111, 205113, 205114})
        mPopup->addItem(GetLocalizedQString(id));
    auto* top = new QWidget();
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(205100)));
    column->addWidget(mPopup);
    QPushButton* button = GpevCompliancyLayout(*this, top, mFixBox, 205171);
    AddMappedPopup(
        mPopup, 30058,
        GpevCompliancyMap(kGpevCompliancyPDFACodes, std::size(kGpevCompliancyPDFACodes)));
    AddCheckBox(mFixBox, 30059, nullptr, kEnableFix);
    EnableByButton(button, mFixBox, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203985));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203986));
    connect(button, SIGNAL(clicked()), this, SLOT(Button_EditPDFAFixesClicked()));
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(Popup_PDFAVersionsClicked()));
    Popup_PDFAVersionsClicked();
}

void GpevPDFACompliancy::Popup_PDFAVersionsClicked() {
    GpevCompliancyFixText(mFixBox, mPopup, 205150);
}

void GpevPDFACompliancy::Button_EditPDFAFixesClicked() {
    const int index = mPopup->currentIndex();
    // Repeats the PDF/A table by hand: row 1 is 3, row 2 is 4, and row 0 or no current row is 1. A
    // new row needs a case here as well as a table entry.
    GpevPDFXCompliancy::EditFixes(*this, mTool, index == 1 ? 3 : index == 2 ? 4 : 1);
}

GpevPDF20FeaturesUsed::GpevPDF20FeaturesUsed(GpetProfileItem& item, GpetProfileEditorTool* tool,
                                             QWidget* parent)
    : GpevProfileItemPane(item, parent), mTool(tool) {
    // There is no version popup in this pane, so the text is complete from the start and needs no
    // update slot.
    auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(205201));
    QPushButton* button =
        GpevCompliancyLayout(*this, new QLabel(GetLocalizedQString(205200)), box, 204292);
    AddCheckBox(box, 30062, nullptr, kEnableFix);
    EnableByButton(button, box, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203990));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203991));
    // The version is read from the item at the click, not captured. Passing this as context ends
    // the connection with the pane, so the lambda cannot run on a destroyed one.
    connect(button, &QPushButton::clicked, this, [this] {
        auto* item = dynamic_cast<GpetPDFStandardsProblemItem*>(&GetItem());
        if (item)
            GpevPDFXCompliancy::EditFixes(*this, mTool, item->GetStandardVersion());
    });
}
