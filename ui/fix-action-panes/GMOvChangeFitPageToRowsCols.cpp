/*
 * Builds a page box choice and two check boxes, each governing an indented grid with a cell size
 * and a spacing. The constructor creates the fields, MakeFitPageGrid places them and ties them to
 * their check box, and then each of the seven controls gets a handler for its own setting. Columns
 * and rows use the same helper and differ only in the texts and fields passed in.
 */
#include "ui/fix-action-panes/GMOvChangeFitPageToRowsCols.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFitPageChangeText = 405380;
constexpr int32_t kFitPageToFitText = 405381;
constexpr int32_t kFitPageColumnsText = 405382;
constexpr int32_t kFitPageColumnWidthText = 405383;
constexpr int32_t kFitPageColumnSpacingText = 405384;
constexpr int32_t kFitPageRowsText = 405385;
constexpr int32_t kFitPageRowHeightText = 405386;
constexpr int32_t kFitPageRowSpacingText = 405387;
// "media box" ... "bleed box".
constexpr int32_t kFitPageFirstBoxText = 471007;
constexpr int kFitPageFieldWidth = 80;
constexpr int kFitPageIndent = 15;

// The fixed width keeps the fields of the two separate grids equally wide, as no common layout
// column aligns them.
GvvUnitSpinBoxWithVariable* MakeFitPageLength(QWidget* pane) {
    auto* box = new GvvUnitSpinBoxWithVariable(pane);
    box->setFixedWidth(kFitPageFieldWidth);
    return box;
}

// The indented grid of a cell size and a spacing, enabled with their labels while the check box
// is checked.
QHBoxLayout* MakeFitPageGrid(QWidget* pane, GvvCheckBoxWithVariable* check, int32_t sizeText,
                             GvvUnitSpinBoxWithVariable* size, int32_t spacingText,
                             GvvUnitSpinBoxWithVariable* spacing) {
    // The labels are created here and kept in variables because the connector below needs them as
    // well as the fields.
    auto* sizeLabel = new QLabel(GetLocalizedQString(sizeText), pane);
    auto* spacingLabel = new QLabel(GetLocalizedQString(spacingText), pane);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(sizeLabel, 0, 0);
    grid->addWidget(size, 0, 1);
    grid->addWidget(spacingLabel, 1, 0);
    grid->addWidget(spacing, 1, 1);
    // Column 2 is empty and takes the spare width, so each field stays next to its label instead
    // of drifting to the right.
    grid->setColumnStretch(2, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(kFitPageIndent);
    row->addLayout(grid, 1);
    auto* connector = new GalvCheckPaneConnector(pane, check);
    // Labels and fields are passed together, so that a whole line changes its state and not just
    // the field.
    connector->AddPanes({sizeLabel, size, spacingLabel, spacing});
    // The row has no parent yet. The caller has to add it to a layout, which then takes ownership
    // of it.
    return row;
}

} // namespace

GMOvChangeFitPageToRowsCols::GMOvChangeFitPageToRowsCols(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* box = new QComboBox(this);
    // One text id yields the whole list of items. Their order matters, since the handler's map
    // below identifies a page box by its item index alone.
    box->addItems(GetLocalizedQStringList(kFitPageFirstBoxText));
    auto* columns = new GvvCheckBoxWithVariable(GetLocalizedQString(kFitPageColumnsText), this);
    auto* rows = new GvvCheckBoxWithVariable(GetLocalizedQString(kFitPageRowsText), this);
    GvvUnitSpinBoxWithVariable* columnWidth = MakeFitPageLength(this);
    GvvUnitSpinBoxWithVariable* columnSpacing = MakeFitPageLength(this);
    GvvUnitSpinBoxWithVariable* rowHeight = MakeFitPageLength(this);
    GvvUnitSpinBoxWithVariable* rowSpacing = MakeFitPageLength(this);

    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(new QLabel(GetLocalizedQString(kFitPageChangeText), this));
    boxRow->addWidget(box);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kFitPageToFitText), this));
    boxRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(boxRow);
    column->addWidget(columns);
    column->addLayout(MakeFitPageGrid(this, columns, kFitPageColumnWidthText, columnWidth,
                                      kFitPageColumnSpacingText, columnSpacing));
    column->addWidget(rows);
    column->addLayout(MakeFitPageGrid(this, rows, kFitPageRowHeightText, rowHeight,
                                      kFitPageRowSpacingText, rowSpacing));
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("FitToColumns"), columns));
    AddHandler(new GalvCheckBoxHandler(GBuffer("FitToRows"), rows));
    // Item i is page box i + 1: media, crop, art, trim, bleed.
    GDict<int32_t, int32_t> boxes;
    // Item 0 is stored as 1 and item 4 as 5. The bound is written out rather than taken from the
    // combo box, so a longer or shorter item list needs a change here too.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, i + 1);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBoxType"), box, boxes));
    // Pairs each setting key with its field, so that all four lengths get the same lower limit and
    // the same kind of handler. A further length needs just one more entry.
    const struct {
        const char* key;
        GvvUnitSpinBoxWithVariable* field;
    } lengths[] = {{"ColumnWidth", columnWidth},
                   {"ColumnSpacing", columnSpacing},
                   {"RowHeight", rowHeight},
                   {"RowSpacing", rowSpacing}};
    for (const auto& length : lengths) {
        // Zero is a permitted length, a negative one is not. The limit is set before the field
        // goes to its handler, so it already holds when the handler starts to use the field.
        length.field->setMinimum(0.0);
        AddHandler(new GalvUnitLineEditHandler(GBuffer(length.key), length.field));
    }
}

GMOvChangeFitPageToRowsCols::~GMOvChangeFitPageToRowsCols() = default;
