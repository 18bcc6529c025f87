/*
 * Manages three like rows, for text fill, text stroke and other fill, each with a check box, a
 * colour space popup and an optional component count. Handlers bind the check boxes and the count
 * fields, while the popup index and the count's special value -1 are written by the class itself.
 * Each slot just picks its row from mRows and passes it to a method shared by the three. The
 * constructor builds the rows, attaches handlers and slots, and then shows the stored popup
 * choices.
 */
#include "ui/select-action-panes/GMOvSelectByColorSpace.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectByColorSpaceFirstSpace = 472614;
constexpr int32_t kSelectByColorSpaceIndexed = 472641;
constexpr int32_t kSelectByColorSpaceShading = 472642;
constexpr int32_t kSelectByColorSpaceStroke = 472625;
constexpr int32_t kSelectByColorSpaceFill = 472626;
constexpr int32_t kSelectByColorSpaceTextGroup = 472627;
constexpr int32_t kSelectByColorSpaceOtherGroup = 472628;
constexpr int32_t kSelectByColorSpaceComponents = 472640;
// This has to equal the number of popup items, the listed texts plus the two added singly, because
// a stored index is accepted from 0 to 11.
constexpr int kSelectByColorSpaceItems = 12;
constexpr int kSelectByColorSpaceFieldStretch = 32;

// ICC tagged, DeviceN and NChannel have a number of components to choose.
bool SelectByColorSpaceHasComponents(int index) {
    // These are popup rows, so adding or moving an item before them means changing the numbers
    // here.
    return index == 6 || index == 7 || index == 9;
}

} // namespace

GMOvSelectByColorSpace::GMOvSelectByColorSpace(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // This table, the captions and the three slot tables below are all indexed by row and have to
    // share one order: fill, stroke, other fill. The keys are string literals, so the rows can go
    // on using them after this local table is gone.
    const struct {
        const char* check;
        const char* popup;
        const char* count;
    } keys[kRowCount] = {{"CheckTextFill", "PopupTextFill", "TextFillNrOfComponents"},
                         {"CheckTextStroke", "PopupTextStroke", "TextStrokeNrOfComponents"},
                         {"CheckImageFill", "PopupImageFill", "ImageFillNrOfComponents"}};
    const int32_t texts[kRowCount] = {kSelectByColorSpaceFill, kSelectByColorSpaceStroke,
                                      kSelectByColorSpaceFill};

    auto* textGroup = new QGroupBox(GetLocalizedQString(kSelectByColorSpaceTextGroup), this);
    auto* textColumn = new QVBoxLayout(textGroup);
    auto* otherGroup = new QGroupBox(GetLocalizedQString(kSelectByColorSpaceOtherGroup), this);
    auto* otherColumn = new QVBoxLayout(otherGroup);
    for (int i = 0; i < kRowCount; ++i) {
        Row& row = mRows[i];
        row.checkKey = keys[i].check;
        row.popupKey = keys[i].popup;
        row.countKey = keys[i].count;
        QGroupBox* group = i == kOtherFillRow ? otherGroup : textGroup;
        row.box = new GvvCheckBoxWithVariable(GetLocalizedQString(texts[i]), group);
        row.popup = new QComboBox(group);
        row.popup->setObjectName(QString::fromLatin1(row.popupKey));
        row.popup->addItems(GetLocalizedQStringList(kSelectByColorSpaceFirstSpace));
        row.popup->addItem(QIcon(), GetLocalizedQString(kSelectByColorSpaceIndexed));
        row.popup->addItem(QIcon(), GetLocalizedQString(kSelectByColorSpaceShading));
        CreateComponentsWidget(row, group);
        auto* grid = new QGridLayout;
        grid->addWidget(row.box, 0, 0, Qt::AlignTop);
        grid->addWidget(row.popup, 0, 1, Qt::AlignTop);
        grid->addWidget(row.components, 0, 2, Qt::AlignTop);
        grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 3);
        grid->setColumnStretch(3, 1);
        // The row reserves the height of the component widget even while that is hidden, so the
        // layout does not jump when it appears.
        grid->setRowMinimumHeight(0, row.components->sizeHint().height());
        (i == kOtherFillRow ? otherColumn : textColumn)->addLayout(grid);
    }
    textColumn->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(textGroup);
    column->addWidget(otherGroup);
    column->addStretch(1);

    // The check box handlers come first, because the loop after this one takes the enabled state
    // from the boxes.
    for (Row& row : mRows)
        AddHandler(new GalvCheckBoxHandler(GBuffer(row.checkKey), row.box));
    for (Row& row : mRows) {
        row.popup->setEnabled(row.box->isChecked());
        row.components->setEnabled(row.box->isChecked());
    }
    // The slots are named by text, so renaming one has to be repeated here; a mismatch shows up at
    // run time and not when compiling.
    const char* const checkSlots[kRowCount] = {SLOT(CheckBox_FillColorSpaceClicked(int)),
                                               SLOT(CheckBox_StrokeColorSpaceClicked(int)),
                                               SLOT(CheckBox_OtherFillColorSpaceClicked(int))};
    const char* const popupSlots[kRowCount] = {
        SLOT(PopupMenu_FillColorSpaceSelectionChanged(int)),
        SLOT(PopupMenu_StrokeColorSpaceSelectionChanged(int)),
        SLOT(PopupMenu_OtherFillColorSpaceSelectionChanged(int))};
    const char* const componentSlots[kRowCount] = {
        SLOT(CheckBox_FillColorComponentsClicked(int)),
        SLOT(CheckBox_StrokeColorComponentsClicked(int)),
        SLOT(CheckBox_OtherFillColorComponentsClicked(int))};
    // The popup slots are connected before the stored choices are shown. Showing an index other
    // than the current one therefore runs PopupChanged, which stores it again and commits.
    for (int i = 0; i < kRowCount; ++i) {
        Row& row = mRows[i];
        connect(row.box, SIGNAL(stateChanged(int)), this, checkSlots[i]);
        connect(row.popup, SIGNAL(currentIndexChanged(int)), this, popupSlots[i]);
        connect(row.componentsBox, SIGNAL(stateChanged(int)), this, componentSlots[i]);
        AddHandler(new GalvDataEntryHandler(GBuffer(row.countKey), row.count));
    }
    for (Row& row : mRows) {
        // A stored index outside 0 to 11 selects no item, so 12 turns into -1. Without a stored
        // number the popup stays where it is.
        const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(row.popupKey));
        if (const int32_t* index = GetValueAs<int32_t>(held.Get()))
            row.popup->setCurrentIndex(*index >= 0 && *index < kSelectByColorSpaceItems ? *index
                                                                                        : -1);
        // This cannot be left to the slot: a filled combo box already stands at row 0, so a stored
        // 0 changes nothing and sends no signal.
        UpdateComponentsForPopup(row);
    }
    // The counts stored for rows without a component field reach the action's members too, so
    // that what it saves is what its settings say.
    visitor->LoadSettings();
}

GMOvSelectByColorSpace::~GMOvSelectByColorSpace() = default;

// Builds the check box and number field for the component count. The row's countKey has to be set
// before, since the object names are made from it. The widget starts hidden, and
// UpdateComponentsForPopup decides whether it is shown.
void GMOvSelectByColorSpace::CreateComponentsWidget(Row& row, QGroupBox* group) {
    row.components = new QWidget(group);
    row.components->setObjectName(QString::fromLatin1(row.countKey) + QStringLiteral("Widget"));
    auto* column = new QVBoxLayout(row.components);
    column->setContentsMargins(0, 0, 0, 0);
    row.componentsBox = new GvvCheckBoxWithVariable(
        GetLocalizedQString(kSelectByColorSpaceComponents), row.components);
    row.componentsBox->setObjectName(QString::fromLatin1(row.countKey) + QStringLiteral("Check"));
    column->addWidget(row.componentsBox);
    row.count = new GvvLineEditWithVariable(row.components);
    auto* validator = new GQUIIntValidator(row.count);
    // Counts begin at 1, which keeps them apart from -1, the stored mark for no particular count.
    validator->SetMinimum(1);
    row.count->setValidator(validator);
    row.count->setText(QStringLiteral("1"));
    column->addWidget(row.count, kSelectByColorSpaceFieldStretch);
    column->addStretch(1);
    row.components->hide();
}

// Returns -1 both for a stored -1 and when the setting holds no 32-bit number, so callers treat
// the two alike as no count chosen.
int32_t GMOvSelectByColorSpace::StoredCount(const Row& row) const {
    const GSharedObject<GValueImp> held = GetVisitor()->GetSetting(GBuffer(row.countKey));
    const int32_t* count = GetValueAs<int32_t>(held.Get());
    return count ? *count : -1;
}

// Writes the setting without committing, so that several values can be written before one commit.
// The callers PopupChanged and ComponentsChecked do that commit.
void GMOvSelectByColorSpace::StoreLong(const char* key, int32_t value) {
    GetVisitor()->SetSetting(GBuffer(key),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value)));
}

// Brings the component widget in line with the popup's row. With row 6 and a stored count of 4 the
// box is ticked and the field shows "4". Moving to row 0 stores -1 and hides the widget, so on
// returning to row 6 the box is unticked and the field shows "1": the 4 is not remembered.
void GMOvSelectByColorSpace::UpdateComponentsForPopup(Row& row) {
    if (SelectByColorSpaceHasComponents(row.popup->currentIndex())) {
        const int32_t count = StoredCount(row);
        {
            // The box shows the stored count; its slot would store it again.
            const GQUISignalBlocker blocker(row.componentsBox);
            row.componentsBox->setChecked(count != -1);
        }
        {
            // Here too the setting is the source, and the text shown must not come back as an
            // entry. For -1 the field shows "1" as a placeholder.
            const GQUISignalBlocker blocker(row.count);
            row.count->setText(count == -1 ? QStringLiteral("1") : QString::number(count));
        }
        // The box's signal was blocked above, so its effect on the field has to be applied
        // directly.
        ApplyComponentsCheckBox(row);
        row.components->show();
        return;
    }
    row.components->hide();
    StoreLong(row.countKey, -1);
    // The field has a handler on the same key, so an unblocked "1" could replace the -1 just
    // stored.
    const GQUISignalBlocker blocker(row.count);
    row.count->setText(QStringLiteral("1"));
}

// Makes the stored count and the field follow the tick. It runs from the box's slot and also when
// the popup is shown or changed, so it has to leave a valid count alone.
void GMOvSelectByColorSpace::ApplyComponentsCheckBox(Row& row) {
    if (row.componentsBox->isChecked()) {
        // Just the mark -1 is replaced, by 1; a stored 4 passes through unchanged.
        if (StoredCount(row) == -1) {
            StoreLong(row.countKey, 1);
            row.count->setText(QStringLiteral("1"));
        }
        row.count->setEnabled(true);
        return;
    }
    // Unticked means no particular count, whatever number was in the field before.
    StoreLong(row.countKey, -1);
    row.count->setEnabled(false);
    const GQUISignalBlocker blocker(row.count);
    row.count->setText(QStringLiteral("1"));
}

// Changes just what can be used. The tick itself is left to the check box handler, and the popup
// choice and count stay stored while the row is off.
void GMOvSelectByColorSpace::ColorSpaceChecked(Row& row) {
    row.popup->setEnabled(row.box->isChecked());
    row.components->setEnabled(row.box->isChecked());
}

// The index is stored first, then the count that goes with it, and one commit covers both. An
// index of -1, no item chosen, is stored as well and hides the component widget.
void GMOvSelectByColorSpace::PopupChanged(Row& row, int index) {
    StoreLong(row.popupKey, index);
    UpdateComponentsForPopup(row);
    CommitVisitorSettings();
}

// Ticking the box where no count was stored leaves 1 in the setting, unticking it leaves -1, and
// either way the change is committed.
void GMOvSelectByColorSpace::ComponentsChecked(Row& row) {
    ApplyComponentsCheckBox(row);
    CommitVisitorSettings();
}

// The state passed by the signal is ignored here, as in the other check box slots, because the
// shared method asks the box itself.
void GMOvSelectByColorSpace::CheckBox_FillColorSpaceClicked(int) {
    ColorSpaceChecked(mRows[kFillRow]);
}

void GMOvSelectByColorSpace::PopupMenu_FillColorSpaceSelectionChanged(int inIndex) {
    PopupChanged(mRows[kFillRow], inIndex);
}

void GMOvSelectByColorSpace::CheckBox_StrokeColorSpaceClicked(int) {
    ColorSpaceChecked(mRows[kStrokeRow]);
}

void GMOvSelectByColorSpace::PopupMenu_StrokeColorSpaceSelectionChanged(int inIndex) {
    PopupChanged(mRows[kStrokeRow], inIndex);
}

void GMOvSelectByColorSpace::CheckBox_OtherFillColorSpaceClicked(int) {
    ColorSpaceChecked(mRows[kOtherFillRow]);
}

// The third row differs from the others in its group box alone and goes through the same path.
void GMOvSelectByColorSpace::PopupMenu_OtherFillColorSpaceSelectionChanged(int inIndex) {
    PopupChanged(mRows[kOtherFillRow], inIndex);
}

void GMOvSelectByColorSpace::CheckBox_StrokeColorComponentsClicked(int) {
    ComponentsChecked(mRows[kStrokeRow]);
}

void GMOvSelectByColorSpace::CheckBox_FillColorComponentsClicked(int) {
    ComponentsChecked(mRows[kFillRow]);
}

// An unticked box on this row clears this row's count; the counts of the two text rows are stored
// under their own keys and stay as they are.
void GMOvSelectByColorSpace::CheckBox_OtherFillColorComponentsClicked(int) {
    ComponentsChecked(mRows[kOtherFillRow]);
}
