/*
 * Builds two like groups, one for columns and one for rows, in which a check box governs a size
 * and a spacing. A helper lays out a group's grid and ties its labels and fields to the check box;
 * the constructor then binds the six inputs to their named settings. The groups do not depend on
 * each other, so either, both or neither may be checked.
 */
#include "ui/check-action-panes/GMOvCheckPageFormat.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageFormatLeadText = 492223;
constexpr int32_t kPageFormatColumnsText = 492224;
constexpr int32_t kPageFormatColumnWidthText = 492225;
constexpr int32_t kPageFormatColumnSpacingText = 492226;
constexpr int32_t kPageFormatRowsText = 492227;
constexpr int32_t kPageFormatRowHeightText = 492228;
constexpr int32_t kPageFormatRowSpacingText = 492229;
constexpr int kPageFormatFieldWidth = 80;
constexpr int kPageFormatIndent = 15;

// The box is made without a parent and gets the pane as its parent once its grid is placed in the
// pane's column. Its lower limit of 0 rules out negative lengths but admits 0.
GvvUnitSpinBoxWithVariable* MakePageFormatLength() {
    auto* box = new GvvUnitSpinBoxWithVariable;
    box->setMinimum(0.0);
    box->setMaximumWidth(kPageFormatFieldWidth);
    return box;
}

// The indented grid of a size and a spacing, both enabled while their check box is checked.
QHBoxLayout* MakePageFormatGrid(QWidget* pane, GvvCheckBoxWithVariable* check, int32_t sizeText,
                                GvvUnitSpinBoxWithVariable* size, int32_t spacingText,
                                GvvUnitSpinBoxWithVariable* spacing) {
    auto* sizeLabel = new QLabel(GetLocalizedQString(sizeText), pane);
    auto* spacingLabel = new QLabel(GetLocalizedQString(spacingText), pane);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(sizeLabel, 0, 0);
    grid->addWidget(size, 0, 1);
    grid->addWidget(spacingLabel, 1, 0);
    grid->addWidget(spacing, 1, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The 15-pixel spacer sets the grid in from the check box above it, to show that the fields
    // belong to that box.
    row->addItem(new QSpacerItem(kPageFormatIndent, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    row->addLayout(grid);
    // A stretch factor of 0 still adds an expandable spacer, which takes up the width that the
    // fields, capped at 80 pixels, leave over.
    row->addStretch(0);
    auto* connector = new GalvCheckPaneConnector(pane, check);
    // The labels are handed over along with the fields, so that a whole group changes its state
    // together.
    connector->AddPanes({sizeLabel, size, spacingLabel, spacing});
    return row;
}

} // namespace

GMOvCheckPageFormat::GMOvCheckPageFormat(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* columns = new GvvCheckBoxWithVariable(GetLocalizedQString(kPageFormatColumnsText), this);
    auto* rows = new GvvCheckBoxWithVariable(GetLocalizedQString(kPageFormatRowsText), this);
    GvvUnitSpinBoxWithVariable* columnWidth = MakePageFormatLength();
    GvvUnitSpinBoxWithVariable* columnSpacing = MakePageFormatLength();
    GvvUnitSpinBoxWithVariable* rowHeight = MakePageFormatLength();
    GvvUnitSpinBoxWithVariable* rowSpacing = MakePageFormatLength();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kPageFormatLeadText), this));
    column->addWidget(columns);
    column->addLayout(MakePageFormatGrid(this, columns, kPageFormatColumnWidthText, columnWidth,
                                         kPageFormatColumnSpacingText, columnSpacing));
    column->addWidget(rows);
    column->addLayout(MakePageFormatGrid(this, rows, kPageFormatRowHeightText, rowHeight,
                                         kPageFormatRowSpacingText, rowSpacing));
    column->addStretch(0);

    // The check's "PageBox" is neither shown nor changed here.
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckWidth"), columns));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("ColumnWidth"), columnWidth));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("ColumnSpacing"), columnSpacing));
    // The settings are named after the measured direction: rows are switched by "CheckHeight",
    // columns by "CheckWidth".
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckHeight"), rows));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RowHeight"), rowHeight));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RowSpacing"), rowSpacing));
}

GMOvCheckPageFormat::~GMOvCheckPageFormat() = default;
