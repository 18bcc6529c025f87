/*
 * Builds a column with two percentage fields, a pair of radio buttons, one row with anchor point
 * and page box, and a check box, and ties each control to a named setting. The helper functions
 * add a finished row to the column, so the order of the calls is the order on screen. The anchor
 * and box choices apply to both radio buttons and stay enabled for either. Nothing is connected
 * here; the handlers link controls and settings.
 */
#include "ui/fix-action-panes/GMOvChangeScaleXY.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kScaleXYXText = 470901;
constexpr int32_t kScaleXYYText = 470902;
constexpr int32_t kScaleXYPercentText = 441010;
constexpr int32_t kScaleXYAnchoredText = 473411;
constexpr int32_t kScaleXYMovingText = 410108;
constexpr int32_t kScaleXYOfTheText = 471258;
constexpr int32_t kScaleXYRotation = 410667;

// Adds label, field and percent sign as one row and returns the field, because the constructor
// still has to give it a handler.
GvvLineEditWithVariable* AddScaleXYPercentRow(QWidget* pane, QVBoxLayout* column, int32_t labelId) {
    auto* field = new GvvLineEditWithVariable(pane);
    field->setFixedWidth(80);
    // Allows four decimals and also negative percentages; 99.9975 fits, a fifth decimal does not.
    field->setValidator(new GQUIDoubleValidator(-1e37, 1e37, 4, field));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(field);
    row->addWidget(new QLabel(GetLocalizedQString(kScaleXYPercentText), pane));
    row->addStretch(1);
    column->addLayout(row);
    return field;
}

// The trailing stretch takes the spare width, so the widget keeps to the left at its own size.
void AddScaleXYWidgetRow(QVBoxLayout* column, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    row->addStretch(1);
    column->addLayout(row);
}

} // namespace

GMOvChangeScaleXY::GMOvChangeScaleXY(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    GvvLineEditWithVariable* across = AddScaleXYPercentRow(this, column, kScaleXYXText);
    GvvLineEditWithVariable* up = AddScaleXYPercentRow(this, column, kScaleXYYText);
    auto* anchored = new QRadioButton(GetLocalizedQString(kScaleXYAnchoredText), this);
    auto* moving = new QRadioButton(GetLocalizedQString(kScaleXYMovingText), this);
    // The group makes the two buttons exclusive and gives them the ids 0 and 1. The handler's map
    // is keyed by these ids, so swapping them would swap the stored true and false.
    auto* group = new QButtonGroup(this);
    group->addButton(anchored, 0);
    group->addButton(moving, 1);
    AddScaleXYWidgetRow(column, anchored);
    AddScaleXYWidgetRow(column, moving);
    auto* anchor = new QComboBox(this);
    // Items are identified by position alone. The order in which this fills the combo box has to
    // agree with the keys of MakeAnchorPointMap, and likewise FillTransformOrderBoxCombo with
    // MakeTransformOrderBoxMap.
    FillAnchorPointCombo(anchor);
    auto* box = new QComboBox(this);
    FillTransformOrderBoxCombo(box);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(anchor);
    boxRow->addWidget(new QLabel(GetLocalizedQString(kScaleXYOfTheText), this));
    boxRow->addWidget(box);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    auto* rotation = new GvvCheckBoxWithVariable(GetLocalizedQString(kScaleXYRotation), this);
    AddScaleXYWidgetRow(column, rotation);
    column->addStretch(1);

    // Start out empty; each is filled by the Make function called in the handler's argument list,
    // whose result is what the handler receives.
    GDict<int32_t, int32_t> anchors;
    GDict<int32_t, GOPage::PageBoxType> boxes;
    GDict<int32_t, bool> aboutAnchor;
    AddHandler(new GalvDataEntryHandler(GBuffer("TransformX"), across));
    AddHandler(new GalvDataEntryHandler(GBuffer("TransformY"), up));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReferenceCorner"), anchor,
                                             MakeAnchorPointMap(anchors)));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeTransformOrderBoxMap(boxes)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
    // "Anchored at the" true, "Moving page content to the" false.
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("ScaleXYUseAnchorPoint"), group,
                                                     MakeIndexBoolMapInverted(aboutAnchor)));
}

GMOvChangeScaleXY::~GMOvChangeScaleXY() = default;
