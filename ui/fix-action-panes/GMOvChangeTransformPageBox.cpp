/*
 * Builds a pane that reads from top to bottom as a horizontal and a vertical percentage, an anchor
 * point, the page box it belongs to and a rotation option. Two local helpers lay out the rows,
 * each added to the column at once, so the order of the calls is the order on screen. The handlers
 * are added at the end, when the fields exist and the combos are filled, and tie each control to
 * its setting by key.
 */
#include "ui/fix-action-panes/GMOvChangeTransformPageBox.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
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
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kTransformPageBoxXText = 470901;
constexpr int32_t kTransformPageBoxYText = 470902;
constexpr int32_t kTransformPageBoxPercentText = 441010;
constexpr int32_t kTransformPageBoxAnchoredText = 473411;
constexpr int32_t kTransformPageBoxOfTheText = 471258;
constexpr int32_t kTransformPageBoxRotation = 410667;

// Adds an empty row to the column and returns it for filling. The row is owned by the column from
// the start, so the caller must not add it again.
QHBoxLayout* TransformPageBoxRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    return row;
}

// Builds a complete row of label, field and percent sign, and returns just the field, which the
// constructor needs for its handler.
GvvLineEditWithVariable* AddTransformPageBoxScale(QWidget* pane, QVBoxLayout* column,
                                                  int32_t labelId) {
    auto* field = new GvvLineEditWithVariable(pane);
    field->setFixedWidth(80);
    // The bounds are so wide that in practice only the form of the number is checked, with up to
    // four decimals. Negative values and zero lie within the range.
    field->setValidator(new GQUIDoubleValidator(-1e37, 1e37, 4, field));
    QHBoxLayout* row = TransformPageBoxRow(column);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(field);
    row->addWidget(new QLabel(GetLocalizedQString(kTransformPageBoxPercentText), pane));
    row->addStretch(1);
    return field;
}

} // namespace

GMOvChangeTransformPageBox::GMOvChangeTransformPageBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    GvvLineEditWithVariable* across =
        AddTransformPageBoxScale(this, column, kTransformPageBoxXText);
    GvvLineEditWithVariable* up = AddTransformPageBoxScale(this, column, kTransformPageBoxYText);
    auto* anchor = new QComboBox(this);
    // The entries must stay in step with MakeAnchorPointMap below, which supplies the values for
    // this combo; FillTransformOrderBoxCombo and MakeTransformOrderBoxMap form a pair in the same
    // way.
    FillAnchorPointCombo(anchor);
    QHBoxLayout* anchorRow = TransformPageBoxRow(column);
    anchorRow->addWidget(new QLabel(GetLocalizedQString(kTransformPageBoxAnchoredText), this));
    anchorRow->addWidget(anchor);
    anchorRow->addStretch(1);
    auto* box = new QComboBox(this);
    FillTransformOrderBoxCombo(box);
    QHBoxLayout* boxRow = TransformPageBoxRow(column);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kTransformPageBoxOfTheText), this));
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    auto* rotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kTransformPageBoxRotation), this);
    column->addWidget(rotation);
    column->addStretch(1);

    // The map functions work on these dictionaries, and each result is passed on to the handler of
    // its combo.
    GDict<int32_t, int32_t> anchors;
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // The fields hold percentages, as their labels say, and are bound as they are: no factor is
    // applied here between 100 shown and the setting.
    AddHandler(new GalvDataEntryHandler(GBuffer("ScaleX"), across));
    AddHandler(new GalvDataEntryHandler(GBuffer("ScaleY"), up));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReferenceCorner"), anchor,
                                             MakeAnchorPointMap(anchors)));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeTransformOrderBoxMap(boxes)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
}

GMOvChangeTransformPageBox::~GMOvChangeTransformPageBox() = default;
