/*
 * Builds a pane of two combo boxes, an angle field and a check box, and ties each to a named
 * setting through a handler. The combo boxes work by item position: mAnchors and mBoxes turn that
 * position into the stored number. The constructor therefore fills maps and items first, lays the
 * widgets out next and adds the handlers last. No signal is connected here, since no control
 * changes the state of another.
 */
#include "ui/fix-action-panes/GMOvChangeRotateSelection.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRotateSelectionLeadText = 410666;
constexpr int32_t kRotateSelectionOfTheText = 471258;
constexpr int32_t kRotateSelectionAngleText = 471482;
constexpr int32_t kRotateSelectionUnitText = 410517;
constexpr int32_t kRotateSelectionRotation = 410667;
// The reference boxes: trim, crop, media, bleed, art box, then the selection's own two.
const struct {
    int32_t code;
    int32_t text;
} kRotateSelectionBoxes[] = {
    {4, 200515}, // trim box
    {2, 200514}, // crop box
    {1, 200513}, // media box
    {5, 200516}, // bleed box
    {3, 200517}, // art box
    {6, 471483}, // selection bounding box
    {7, 471484}, // visible area of selection
};

// The row joins the column at once, so rows appear in the order of the calls and belong to the
// column's layout; the caller only has to add widgets.
QHBoxLayout* RotateSelectionRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    return row;
}

} // namespace

GMOvChangeRotateSelection::GMOvChangeRotateSelection(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mAnchors(5), mBoxes(5) {
    auto* rotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRotateSelectionRotation), this);
    auto* anchor = new QComboBox(this);
    auto* box = new QComboBox(this);
    auto* angle = new GvvLineEditWithVariable(this);
    angle->setFixedWidth(80);
    // The field takes one decimal, so 12.5 fits and 12.25 does not. Negative angles are within the
    // range.
    angle->setValidator(new GQUIDoubleValidator(-1e37, 1e37, 1, angle));

    MakeAnchorPointMap(mAnchors);
    int32_t index = 0;
    // Key and item position advance together in this loop: position 0 gets code 4 and position 5
    // gets code 6. Reordering the table moves the items but keeps the number stored for each box.
    for (const auto& entry : kRotateSelectionBoxes) {
        mBoxes.Set(index++, entry.code);
        box->insertItem(box->count(), QIcon(), GetLocalizedQString(entry.text));
    }
    FillAnchorPointCombo(anchor);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* lead = RotateSelectionRow(column);
    lead->addWidget(new QLabel(GetLocalizedQString(kRotateSelectionLeadText), this));
    lead->addWidget(anchor);
    lead->addStretch(0);
    QHBoxLayout* boxRow = RotateSelectionRow(column);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kRotateSelectionOfTheText), this));
    boxRow->addWidget(box);
    boxRow->addStretch(0);
    QHBoxLayout* angleRow = RotateSelectionRow(column);
    angleRow->addWidget(new QLabel(GetLocalizedQString(kRotateSelectionAngleText), this));
    angleRow->addWidget(angle);
    angleRow->addWidget(new QLabel(GetLocalizedQString(kRotateSelectionUnitText), this));
    angleRow->addStretch(0);
    column->addWidget(rotation);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("Degrees"), angle));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SourceAnchorPoint"), anchor, mAnchors));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("SourceBox"), box, mBoxes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
}

GMOvChangeRotateSelection::~GMOvChangeRotateSelection() = default;
