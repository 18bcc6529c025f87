/*
 * Builds four radio buttons, each with its own widgets below it, and ties the controls to eight
 * settings. The connector is given each button with its dependent widgets, while the handlers link
 * controls to settings, the popups and the button group through maps from index to stored value.
 * Handlers are added for the controls of all four conditions, not just the checked one. The popups
 * are filled from localized lists, so the order of those strings and the bases of the maps must
 * agree.
 */
#include "ui/select-action-panes/GMOvSelectPageByBoxProps.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Leads the first and the third condition alike; the widgets below each button tell them apart.
constexpr int32_t kBoxPropsIfText = 405151;
constexpr int32_t kBoxPropsDefinedList = 405152; // "is defined", "is not defined"
constexpr int32_t kBoxPropsBothText = 405155;
constexpr int32_t kBoxPropsDifferentText = 405156;
constexpr int32_t kBoxPropsOutsideText = 405157;
constexpr int32_t kBoxPropsBleedText = 405158;
constexpr int32_t kBoxPropsPairList = 405159; // trim and crop, trim and art
constexpr int32_t kBoxPropsAroundText = 405162;
constexpr int32_t kBoxPropsAroundList = 405163; // "Crop box", "Trim box"
// Fills two popups, both mapped from 2 upwards, so this order gives crop 2, art 3, trim 4 and
// bleed 5.
constexpr int32_t kBoxPropsBoxList = 471008;    // crop, art, trim, bleed
constexpr int32_t kBoxPropsComparisons = 440000;
constexpr int kBoxPropsPointsWidth = 80;

// Items keep the order of the localized list, which matters because the value maps know an item by
// its index alone.
QComboBox* BoxPropsPopup(QWidget* parent, int32_t list) {
    auto* popup = new QComboBox(parent);
    popup->addItems(GetLocalizedQStringList(list));
    return popup;
}

// A column of the widget above the label, then a closing stretch, as a row.
QHBoxLayout* BoxPropsStacked(QWidget* top, QWidget* bottom) {
    // Both layouts are created without a parent: the stack passes to the row by addLayout, and the
    // row has no owner until the caller adds it to a layout of its own.
    auto* stack = new QVBoxLayout;
    stack->addWidget(top);
    stack->addWidget(bottom);
    auto* row = new QHBoxLayout;
    row->addLayout(stack);
    row->addStretch(0);
    return row;
}

} // namespace

GMOvSelectPageByBoxProps::GMOvSelectPageByBoxProps(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* defined = new QRadioButton(GetLocalizedQString(kBoxPropsIfText), this);
    QComboBox* definedBox = BoxPropsPopup(this, kBoxPropsBoxList);
    QComboBox* definedStatus = BoxPropsPopup(this, kBoxPropsDefinedList);
    auto* different = new QRadioButton(GetLocalizedQString(kBoxPropsBothText), this);
    QComboBox* pair = BoxPropsPopup(this, kBoxPropsPairList);
    auto* differentLabel = new QLabel(GetLocalizedQString(kBoxPropsDifferentText), this);
    auto* tooLarge = new QRadioButton(GetLocalizedQString(kBoxPropsIfText), this);
    QComboBox* tooLargeBox = BoxPropsPopup(this, kBoxPropsBoxList);
    auto* tooLargeLabel = new QLabel(GetLocalizedQString(kBoxPropsOutsideText), this);
    auto* bleed = new QRadioButton(GetLocalizedQString(kBoxPropsBleedText), this);
    QComboBox* comparison = BoxPropsPopup(this, kBoxPropsComparisons);
    auto* points = new GvvUnitSpinBoxWithVariable(this);
    points->setFixedWidth(kBoxPropsPointsWidth);
    // Rules out negative distances; no upper limit is set here.
    points->setMinimum(0);
    auto* around = new QLabel(GetLocalizedQString(kBoxPropsAroundText), this);
    QComboBox* aroundBox = BoxPropsPopup(this, kBoxPropsAroundList);

    auto* definedRow = new QHBoxLayout;
    definedRow->addWidget(definedBox);
    definedRow->addWidget(definedStatus, 1);
    definedRow->addStretch(0);
    auto* compareRow = new QHBoxLayout;
    compareRow->addWidget(comparison);
    compareRow->addWidget(points);
    compareRow->addStretch(0);
    auto* aroundRow = new QHBoxLayout;
    aroundRow->addWidget(around);
    aroundRow->addWidget(aroundBox, 1);
    aroundRow->addStretch(0);
    // Does for two rows what BoxPropsStacked does for two widgets; that helper takes widgets, not
    // layouts, so the stack is built by hand.
    auto* bleedStack = new QVBoxLayout;
    bleedStack->addLayout(compareRow);
    bleedStack->addLayout(aroundRow);
    auto* bleedRow = new QHBoxLayout;
    bleedRow->addLayout(bleedStack);
    bleedRow->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(defined);
    column->addLayout(definedRow);
    column->addWidget(different);
    column->addLayout(BoxPropsStacked(pair, differentLabel));
    column->addWidget(tooLarge);
    column->addLayout(BoxPropsStacked(tooLargeBox, tooLargeLabel));
    column->addWidget(bleed);
    column->addLayout(bleedRow);
    column->addStretch(1);

    // Each condition's widgets work only while its button is checked; with no button checked
    // (a stored option no button stands for) none does.
    const std::vector<std::vector<QWidget*>> dependents = {{definedBox, definedStatus},
                                                           {pair, differentLabel},
                                                           {tooLargeBox, tooLargeLabel},
                                                           {comparison, points, around, aroundBox}};
    // Must stay in step with dependents: index i picks the button, its widgets and its group id,
    // and the id in turn gives the stored option.
    const std::vector<QRadioButton*> buttons = {defined, different, tooLarge, bleed};
    auto* connector = new GalvRadioPaneConnector(this);
    auto* options = new QButtonGroup(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (QWidget* widget : dependents[i])
            widget->setEnabled(false);
        connector->AddPanes(buttons[i], dependents[i]);
        options->addButton(buttons[i], int(i));
    }

    // Button i stores 666 + i; the box popups store the crop (2) to bleed (5) codes.
    GDict<int32_t, int32_t> optionValues;
    GDict<int32_t, int32_t> definedBoxes;
    GDict<int32_t, bool> notDefined;
    GDict<int32_t, int32_t> pairs;
    GDict<int32_t, int32_t> tooLargeBoxes;
    GDict<int32_t, int32_t> aroundBoxes;
    GDict<int32_t, int32_t> comparisons;
    // Ids 0 to 3 become 666 to 669: the third button, tooLarge, has id 2 and stores 668.
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("SelectOption"), options,
                                                        MakeIndexValueMap(optionValues, 4, 666)));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("DefinedStatusPageBox"), definedBox,
                                             MakeIndexValueMap(definedBoxes, 4, 2)));
    // Item 0, "is defined", stores false and item 1, "is not defined", stores true, in line with
    // the negative name of the setting.
    AddHandler(new GalvPopupHandler<bool>(GBuffer("SelectIfBoxNotDefined"), definedStatus,
                                          MakeIndexBoolMap(notDefined)));
    // Item 0, trim and crop, stores 101 and item 1, trim and art, stores 102.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("DefinedAndDifferentPageBox"), pair,
                                             MakeIndexValueMap(pairs, 2, 101)));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("TooLargePageBox"), tooLargeBox,
                                             MakeIndexValueMap(tooLargeBoxes, 4, 2)));
    // This popup offers just crop and trim, whose codes are not consecutive. Starting at 2 in
    // steps of 2, item 0 stores 2 (crop) and item 1 stores 4 (trim), the same codes as in the full
    // box list.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("PageBox2"), aroundBox,
                                             MakeIndexValueMap(aroundBoxes, 2, 2, 2)));
    // The first comparison stores 1 and the sixth stores 6, one more than the item index.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperation"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Points"), points));
}

GMOvSelectPageByBoxProps::~GMOvSelectPageByBoxProps() = default;
