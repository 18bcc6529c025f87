/*
 * Builds the settings pane for printing separation names on a page and ties each control to a
 * visitor setting. The constructor creates the controls, lays them out in rows, and then adds one
 * handler per control with the key of its setting. Popups work by item index: a dictionary built
 * beside the captions turns the index into the stored value, so captions and dictionary must keep
 * the same order. The font name can also arrive from the font picker window, which is opened with
 * this pane as its client and answers through FontPicked.
 */
#include "ui/add-action-panes/GMOvAddSeparationNames.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GPositionSupport.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontNameRow.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvPopupPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace {

// These are ids of localized texts, resolved through GetLocalizedQString. The three ids whose
// names say First or Stack start a run, and the constructor adds the item index to them, so the
// texts of a run must stay consecutive.
constexpr int32_t kSeparationNamesLayoutText = 474189;
constexpr int32_t kSeparationNamesStackText = 474186; // then "Reflow", "On same location"
constexpr int32_t kSeparationNamesColorText = 474352;
constexpr int32_t kSeparationNamesInColorText = 474175;
constexpr int32_t kSeparationNamesBlackPatchesText = 474350;
constexpr int32_t kSeparationNamesColorPatchesText = 474351;
constexpr int32_t kSeparationNamesFontText = 474181;
constexpr int32_t kSeparationNamesFontButtonText = 474184;
constexpr int32_t kSeparationNamesSizeText = 474174;
constexpr int32_t kSeparationNamesPointsText = 492373;
constexpr int32_t kSeparationNamesRotationText = 474180;
constexpr int32_t kSeparationNamesDegreesText = 474182;
constexpr int32_t kSeparationNamesBoxText = 471824;
constexpr int32_t kSeparationNamesPositionText = 471540;
constexpr int32_t kSeparationNamesOfTextText = 471825;
constexpr int32_t kSeparationNamesRelativeText = 471542;
constexpr int32_t kSeparationNamesOfBoxText = 471826;
constexpr int32_t kSeparationNamesOffsetText = 471544;
constexpr int32_t kSeparationNamesXText = 471545;
constexpr int32_t kSeparationNamesYText = 471546;
constexpr int32_t kSeparationNamesExcludeProcessText = 474172;
constexpr int32_t kSeparationNamesExcludeZeroText = 474173;
constexpr int32_t kSeparationNamesStrokeText = 474353;
constexpr int32_t kSeparationNamesFirstBoxText = 200513;     // media, crop, trim, bleed, art
constexpr int32_t kSeparationNamesFirstAnchorText = 4309534; // the nine anchors in order
constexpr int kSeparationNamesAnchorCount = 9;
constexpr int kSeparationNamesNameWidth = 120;
constexpr int kSeparationNamesSizeWidth = 80;
constexpr int kSeparationNamesOffsetIndent = 40;
constexpr int32_t kSeparationNamesRotations[] = {0, 90, 180, 270};
// Page box behind each item of the box popup, in the order of the captions that start at
// kSeparationNamesFirstBoxText. The values are not ascending because the captions put trim and
// bleed before art: index 2 shows trim and stands for 4, index 4 shows art and stands for 3.
constexpr GOPage::PageBoxType kSeparationNamesBoxes[] = {
    GOPage::PageBoxType(1), GOPage::PageBoxType(2), GOPage::PageBoxType(4), GOPage::PageBoxType(5),
    GOPage::PageBoxType(3)};

// The pane becomes the label's parent and so deletes it; callers can create labels inline and keep
// no pointer.
QLabel* SeparationNamesLabel(int32_t text, QWidget* pane) {
    return new QLabel(GetLocalizedQString(text), pane);
}

// Puts the widgets side by side, left-aligned. The returned row has no parent, so the caller must
// add it to a layout, which then owns it. With noMargin false the margins stay as Qt sets them.
QHBoxLayout* SeparationNamesRow(std::initializer_list<QWidget*> widgets, bool noMargin) {
    auto* row = new QHBoxLayout;
    if (noMargin)
        row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // The trailing stretch takes up the spare width, which keeps the widgets together at the left
    // edge.
    row->addStretch(0);
    return row;
}

} // namespace

GMOvAddSeparationNames::GMOvAddSeparationNames(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Items are added in the order of the values 0, 1 and 2 that the layouts dictionary stores
    // further down.
    auto* layout = new QComboBox(this);
    for (int32_t i = 0; i < 3; ++i)
        layout->addItem(GetLocalizedQString(kSeparationNamesStackText + i));
    auto* color = new QComboBox(this);
    // The order matters twice: the stroke connector's flags and the colorings dictionary both
    // refer to these items by index.
    for (const int32_t text : {kSeparationNamesInColorText, kSeparationNamesBlackPatchesText,
                               kSeparationNamesColorPatchesText})
        color->addItem(GetLocalizedQString(text));
    // The one control kept as a member, because FontPicked needs it after the constructor has
    // returned.
    mFontName = new GvvLineEditWithVariable(this);
    mFontName->setMinimumWidth(kSeparationNamesNameWidth);
    auto* picker = new QPushButton(GetLocalizedQString(kSeparationNamesFontButtonText), this);
    auto* size = new GvvLineEditWithVariable(this);
    size->setFixedWidth(kSeparationNamesSizeWidth);
    // A line edit does not take ownership of its validator, so the field is passed as the parent
    // to have both deleted together.
    size->setValidator(new GQUIDoubleValidator(0, 1e37, 1, size));
    auto* rotation = new QComboBox(this);
    // The captions come from the same array as the stored values, so a new angle added there
    // reaches both. Index 1 shows 90 and stores 90.
    for (const int32_t degrees : kSeparationNamesRotations)
        rotation->addItem(QString::number(degrees));
    auto* box = new QComboBox(this);
    for (int32_t i = 0; i < int32_t(std::size(kSeparationNamesBoxes)); ++i)
        box->addItem(GetLocalizedQString(kSeparationNamesFirstBoxText + i));
    auto* textAnchor = new QComboBox(this);
    auto* boxAnchor = new QComboBox(this);
    // Both anchor popups offer the same nine captions and later share one dictionary.
    for (int32_t i = 0; i < kSeparationNamesAnchorCount; ++i) {
        textAnchor->addItem(GetLocalizedQString(kSeparationNamesFirstAnchorText + i));
        boxAnchor->addItem(GetLocalizedQString(kSeparationNamesFirstAnchorText + i));
    }
    auto* xOffset = new GvvUnitSpinBoxWithVariable(this);
    auto* yOffset = new GvvUnitSpinBoxWithVariable(this);
    auto* excludeProcess =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSeparationNamesExcludeProcessText), this);
    auto* excludeZero =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSeparationNamesExcludeZeroText), this);
    auto* stroke =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSeparationNamesStrokeText), this);

    // Passing the pane installs the column as its layout, so rows added below belong to the pane
    // at once.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(
        SeparationNamesRow({SeparationNamesLabel(kSeparationNamesLayoutText, this), layout}, true));
    column->addLayout(
        SeparationNamesRow({SeparationNamesLabel(kSeparationNamesColorText, this), color}, true));
    column->addLayout(SeparationNamesRow(
        {SeparationNamesLabel(kSeparationNamesFontText, this), mFontName, picker}, true));
    column->addLayout(
        SeparationNamesRow({SeparationNamesLabel(kSeparationNamesSizeText, this), size,
                            SeparationNamesLabel(kSeparationNamesPointsText, this)},
                           true));
    column->addLayout(
        SeparationNamesRow({SeparationNamesLabel(kSeparationNamesRotationText, this), rotation,
                            SeparationNamesLabel(kSeparationNamesDegreesText, this)},
                           true));
    column->addLayout(
        SeparationNamesRow({SeparationNamesLabel(kSeparationNamesBoxText, this), box}, false));
    column->addLayout(
        SeparationNamesRow({SeparationNamesLabel(kSeparationNamesPositionText, this), textAnchor,
                            SeparationNamesLabel(kSeparationNamesOfTextText, this)},
                           false));
    column->addLayout(
        SeparationNamesRow({SeparationNamesLabel(kSeparationNamesRelativeText, this), boxAnchor,
                            SeparationNamesLabel(kSeparationNamesOfBoxText, this)},
                           false));
    column->addWidget(SeparationNamesLabel(kSeparationNamesOffsetText, this));
    auto* offsets = new QGridLayout;
    offsets->addWidget(SeparationNamesLabel(kSeparationNamesXText, this), 0, 0);
    offsets->addWidget(xOffset, 0, 1);
    offsets->addWidget(SeparationNamesLabel(kSeparationNamesYText, this), 1, 0);
    offsets->addWidget(yOffset, 1, 1);
    // Column 2 holds no widget. Giving it the stretch keeps the captions and offset fields narrow
    // instead of spreading them over the pane.
    offsets->setColumnStretch(2, 1);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addSpacing(kSeparationNamesOffsetIndent);
    offsetRow->addLayout(offsets);
    column->addLayout(offsetRow);
    column->addWidget(excludeProcess);
    column->addWidget(excludeZero);
    column->addWidget(stroke);
    // Spare height collects below the last check box, so the rows stay packed at the top.
    column->addStretch(1);

    // The stroke is offered for the items that add colour patches.
    auto* strokeForPatches = new GalvPopupPaneConnector(
        this, color, GTable<bool>{false, true, true}, GalvPopupPaneConnector::kEnable);
    // The flags in the table are matched to the popup by index: item 0 disables the stroke box,
    // items 1 and 2 enable it. A new colour item needs a flag at the same position.
    strokeForPatches->AddPane(stroke);

    // Stored value and item index are the same number here; the dictionary exists because the
    // popup handler is built from one.
    GDict<int32_t, int32_t> layouts;
    for (int32_t i = 0; i < 3; ++i)
        layouts.Set(i, i);
    GDict<int32_t, int32_t> rotations;
    for (int32_t i = 0; i < int32_t(std::size(kSeparationNamesRotations)); ++i)
        rotations.Set(i, kSeparationNamesRotations[i]);
    // The first flag is set for the two items with patches, the second for the two items in
    // colour. Black patches are therefore (true, false) and colour patches (true, true). The pair
    // (false, false) has no item.
    GDict<int32_t, std::pair<bool, bool>> colorings;
    colorings.Set(0, std::pair<bool, bool>(false, true));
    colorings.Set(1, std::pair<bool, bool>(true, false));
    colorings.Set(2, std::pair<bool, bool>(true, true));
    GDict<int32_t, GOPage::PageBoxType> boxes;
    for (int32_t i = 0; i < int32_t(std::size(kSeparationNamesBoxes)); ++i)
        boxes.Set(i, kSeparationNamesBoxes[i]);
    GDict<int32_t, GPositionSupport::Position> anchors;
    // The index is cast straight to a Position, so the anchor captions have to follow the numeric
    // order of that enumeration from 0 to 8.
    for (int32_t i = 0; i < kSeparationNamesAnchorCount; ++i)
        anchors.Set(i, GPositionSupport::Position(i));

    // Each key names the visitor setting that its control edits. The strings must match the
    // setting names exactly, including the prefix that two of the check boxes below carry.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Layout"), layout, layouts));
    AddHandler(new GalvDataEntryHandler(GBuffer("FontName"), mFontName));
    AddHandler(new GalvDataEntryHandler(GBuffer("FontSize"), size));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Rotation"), rotation, rotations));
    // Filling a combo box makes item 0 current, so the test for a negative index further down has
    // a meaning only after this handler has been added.
    AddHandler(new GalvPopupHandler<std::pair<bool, bool>>(GBuffer("ColorVisualization"), color,
                                                           colorings));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("ReferenceBox"), box, boxes));
    AddHandler(new GalvPopupHandler<GPositionSupport::Position>(GBuffer("ObjectsAnchor"),
                                                                textAnchor, anchors));
    AddHandler(new GalvPopupHandler<GPositionSupport::Position>(GBuffer("ReferenceBoxAnchor"),
                                                                boxAnchor, anchors));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("XOffset"), xOffset));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("YOffset"), yOffset));
    AddHandler(new GalvCheckBoxHandler(GBuffer("cAttr_ExcludeProcess"), excludeProcess));
    AddHandler(new GalvCheckBoxHandler(GBuffer("cAttr_ExcludeZero"), excludeZero));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AddStroke"), stroke));

    // A stored colouring no item stands for leaves the stroke offered.
    if (color->currentIndex() < 0)
        stroke->setEnabled(true);

    // The slot is looked up by its text at run time. Renaming FontPickerButtonClicked without
    // changing this string still compiles, but leaves the button without effect.
    connect(picker, SIGNAL(clicked()), this, SLOT(FontPickerButtonClicked()));
}

GMOvAddSeparationNames::~GMOvAddSeparationNames() = default;

// Called with the font chosen in the picker. The pane and the field both go to the shared helper,
// so the setting and the displayed name are updated together.
void GMOvAddSeparationNames::FontPicked(const GotFont& font) {
    StorePickedFontName(this, mFontName, font);
}

// Passes the pane as the client to be told of the choice, and its top-level window as the last
// argument.
void GMOvAddSeparationNames::FontPickerButtonClicked() {
    ShowFontPickerWindow(this, kFontNamePickerFlags, window());
}
