/*
 * Builds the same set of controls for width and for height: a combo box for the rule and a stack
 * of pages with the rule's parameter. Each side is made by MakeScaleSelectionSide, stacked and
 * connected by StackScaleSelectionSide, then placed in the grid. The handlers come last, so
 * showing a stored rule also turns the stack to its page. The item order of the rules is shared by
 * the texts, the page table and the ScalingAction numbers, and these have to change together.
 */
#include "ui/fix-action-panes/GMOvChangeScaleSelection.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUINinePointControl.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvNinePointControlHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVChangeScaleSelection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>

namespace {

constexpr int32_t kScaleSelectionWidthText = 471530;
constexpr int32_t kScaleSelectionHeightText = 471531;
constexpr int32_t kScaleSelectionAnchorText = 5204607;
constexpr int32_t kScaleSelectionPercentText = 441010;
constexpr int32_t kScaleSelectionBoxList = 471007; // "media box" ... "bleed box"
// "Don't change", the proportional item of its side, then the four further rules.
constexpr int32_t kScaleSelectionActionTexts[] = {5204600, 0, 5204603, 5204604, 5204605, 5204606};
constexpr int32_t kScaleSelectionWidthProportional = 5204601;
constexpr int32_t kScaleSelectionHeightProportional = 5204602;
// The stack page each rule shows: none, none, percentage, value, value, page box.
constexpr int kScaleSelectionPages[] = {0, 0, 2, 1, 1, 3};
constexpr double kScaleSelectionLimit = 1e37;

// The widgets of one side.
struct ScaleSelectionSide {
    QComboBox* action;
    GvvUnitSpinBoxWithVariable* value;
    GvvLineEditWithVariable* scale;
    QComboBox* box;
    QStackedLayout* pages;
};

// Leaves pages null; StackScaleSelectionSide has to run on the result before its layout can be
// placed.
ScaleSelectionSide MakeScaleSelectionSide(QWidget* pane, int32_t proportionalText) {
    ScaleSelectionSide side{};
    side.action = new QComboBox(pane);
    // The 0 in the table is a placeholder for the text that differs by side: item 1 becomes
    // 5204601 for width and 5204602 for height.
    for (int32_t text : kScaleSelectionActionTexts)
        side.action->addItem(GetLocalizedQString(text ? text : proportionalText));
    side.value = new GvvUnitSpinBoxWithVariable(pane);
    side.value->setFixedWidth(80);
    side.scale = new GvvLineEditWithVariable(pane);
    side.scale->setFixedWidth(80);
    auto* validator = new GQUIDoubleValidator(side.scale);
    validator->SetMinimum(-kScaleSelectionLimit);
    validator->SetMaximum(kScaleSelectionLimit);
    // Four decimals are allowed, so 33.3333 can be entered as a percentage.
    validator->SetDecimals(4);
    side.scale->setValidator(validator);
    side.box = new QComboBox(pane);
    side.box->addItems(GetLocalizedQStringList(kScaleSelectionBoxList));
    return side;
}

void StackScaleSelectionSide(QWidget* pane, ScaleSelectionSide& side) {
    // The order of the addWidget calls sets the page numbers that kScaleSelectionPages uses: 0 is
    // empty, 1 the value, 2 the percentage with its sign, 3 the page box. A page inserted in
    // between shifts the numbers after it.
    side.pages = new QStackedLayout;
    side.pages->setContentsMargins(0, 0, 0, 0);
    side.pages->addWidget(new QWidget(pane));
    side.pages->addWidget(side.value);
    auto* percentPage = new QWidget(pane);
    auto* percentRow = new QHBoxLayout(percentPage);
    percentRow->setContentsMargins(0, 0, 0, 0);
    side.scale->setParent(percentPage);
    percentRow->addWidget(side.scale);
    percentRow->addWidget(new QLabel(GetLocalizedQString(kScaleSelectionPercentText), percentPage));
    percentRow->addStretch(1);
    side.pages->addWidget(percentPage);
    auto* boxPage = new QWidget(pane);
    auto* boxRow = new QHBoxLayout(boxPage);
    boxRow->setContentsMargins(0, 0, 0, 0);
    side.box->setParent(boxPage);
    boxRow->addWidget(side.box);
    boxRow->addStretch(1);
    side.pages->addWidget(boxPage);
    // The lambda copies this pointer, since side refers to a local struct of the constructor that
    // is gone when the signal arrives.
    QStackedLayout* pages = side.pages;
    // A rule outside the six keeps the page shown.
    QObject::connect(side.action, QOverload<int>::of(&QComboBox::currentIndexChanged),
                     [pages](int index) {
                         if (index >= 0 && index < int(std::size(kScaleSelectionPages)))
                             pages->setCurrentIndex(kScaleSelectionPages[index]);
                     });
}

} // namespace

GMOvChangeScaleSelection::GMOvChangeScaleSelection(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    ScaleSelectionSide width = MakeScaleSelectionSide(this, kScaleSelectionWidthProportional);
    ScaleSelectionSide height = MakeScaleSelectionSide(this, kScaleSelectionHeightProportional);
    auto* anchor = new GQUINinePointControl(this, -1, -1, 16, 16, true);
    StackScaleSelectionSide(this, width);
    StackScaleSelectionSide(this, height);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kScaleSelectionWidthText), this), 0, 0);
    grid->addWidget(width.action, 0, 1);
    // The stack was created without a parent; the grid takes ownership of it here.
    grid->addLayout(width.pages, 0, 2);
    grid->addWidget(new QLabel(GetLocalizedQString(kScaleSelectionHeightText), this), 1, 0);
    grid->addWidget(height.action, 1, 1);
    grid->addLayout(height.pages, 1, 2);
    grid->addWidget(new QLabel(GetLocalizedQString(kScaleSelectionAnchorText), this), 2, 0);
    grid->addWidget(anchor, 2, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);

    using Action = GOVChangeScaleSelection::ScalingAction;
    GDict<int32_t, Action> actions;
    // The item position is used directly as the ScalingAction number, 0 to 5. The bound has to
    // match the number of entries in kScaleSelectionActionTexts.
    for (int32_t i = 0; i < 6; ++i)
        actions.Set(i, Action(i));
    GDict<int32_t, GOPage::PageBoxType> boxes;
    // Page box numbers start at 1, so item 0 stands for type 1 and item 4 for type 5. The texts in
    // the kScaleSelectionBoxList list have to follow that order.
    for (int32_t i = 0; i < 5; ++i)
        boxes.Set(i, static_cast<GOPage::PageBoxType>(i + 1));
    // A stored rule that selects item 5 makes the stack show page 3. For item 0 the index does not
    // change and no signal comes, but the stack already starts on its empty page 0.
    AddHandler(new GalvPopupHandler<Action>(GBuffer("WidthScalingAction"), width.action, actions));
    AddHandler(
        new GalvPopupHandler<Action>(GBuffer("HeightScalingAction"), height.action, actions));
    // One value per side serves both item 3 and item 4, which share page 1, so switching between
    // these two rules keeps the number entered.
    AddHandler(new GalvUnitLineEditHandler(GBuffer("WidthValue"), width.value));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("HeightValue"), height.value));
    AddHandler(new GalvDataEntryHandler(GBuffer("WidthScale"), width.scale));
    AddHandler(new GalvDataEntryHandler(GBuffer("HeightScale"), height.scale));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("WidthBox"), width.box, boxes));
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("HeightBox"), height.box, boxes));
    AddHandler(new GalvNinePointControlHandler(GBuffer("Anchor"), anchor));
}

GMOvChangeScaleSelection::~GMOvChangeScaleSelection() = default;
