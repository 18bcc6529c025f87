/*
 * Builds a three-tab pane that describes a line, rectangle, ellipse or text to be added to a page,
 * and binds its widgets to the visitor's settings through handlers. The Build functions create the
 * widgets first, since the constructor's handlers and slots use the member pointers they fill. The
 * chosen object type then decides which page of a stacked layout shows and which corner, position
 * and fill controls apply. The font goes its own way: it is kept as a resource under "Font", read
 * back by the display functions and replaced when a font is picked. Its state decides whether text
 * can be entered.
 */
#include "ui/fix-action-panes/GMOvChangeAddSimpleObject.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/add-action-panes/GalvImageRadioButtonHandler.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVAddSimpleObject.h"
#include "visitors/framework/GotFont.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSimpleObjectPositionTab = 471502;
constexpr int32_t kSimpleObjectFillTab = 471503;
constexpr int32_t kSimpleObjectStrokeTab = 471504;
constexpr int32_t kSimpleObjectAdd = 471510;
// First of four consecutive string ids, one per combo item: item 3, the text, is 471511 + 3 =
// 471514.
constexpr int32_t kSimpleObjectFirstObject = 471511; // "line", "rectangle", "ellipse", "text"
constexpr int32_t kSimpleObjectIn = 471521;
constexpr int32_t kSimpleObjectForeground = 471522;
constexpr int32_t kSimpleObjectBackground = 471523;
constexpr int32_t kSimpleObjectFrom = 450604;
constexpr int32_t kSimpleObjectTo = 450605;
constexpr int32_t kSimpleObjectX = 470901;
constexpr int32_t kSimpleObjectY = 470902;
constexpr int32_t kSimpleObjectWidth = 471530;
constexpr int32_t kSimpleObjectHeight = 471531;
constexpr int32_t kSimpleObjectFixedValue = 471565;
constexpr int32_t kSimpleObjectBoxValue = 471566;
constexpr int32_t kSimpleObjectCornerStyle = 471528;
constexpr int32_t kSimpleObjectRadius = 471527;
constexpr int32_t kSimpleObjectText = 471534;
constexpr int32_t kSimpleObjectVariable = 471555;
constexpr int32_t kSimpleObjectFontUnusable = 471219;
constexpr int32_t kSimpleObjectFont = 471535;
constexpr int32_t kSimpleObjectFontButton = 472080;
constexpr int32_t kSimpleObjectSize = 472000;
constexpr int32_t kSimpleObjectPoints = 492373;
constexpr int32_t kSimpleObjectPositionThe = 471540;
constexpr int32_t kSimpleObjectRelativeTo = 471542;
constexpr int32_t kSimpleObjectOfThe = 471543;
constexpr int32_t kSimpleObjectOffset = 471544;
constexpr int32_t kSimpleObjectOffsetX = 471545;
constexpr int32_t kSimpleObjectOffsetY = 471546;
constexpr int32_t kSimpleObjectPageRotation = 410667;
constexpr int32_t kSimpleObjectPageScaling = 471548;
constexpr int32_t kSimpleObjectFill = 471200;
constexpr int32_t kSimpleObjectStroke = 471201;
constexpr int32_t kSimpleObjectWeight = 471217;
constexpr int32_t kSimpleObjectFirstBox = 471007;    // media, crop, art, trim, bleed box
constexpr int32_t kSimpleObjectFirstAnchor = 471270; // "center" ... "center bottom"
// Each count sizes a combo and also the index map given to its handler, so a new item needs its
// string id, its value and the count to change together.
constexpr int32_t kSimpleObjectObjectCount = 4;
constexpr int32_t kSimpleObjectBoxCount = 5;
constexpr int32_t kSimpleObjectAnchorCount = 9;
constexpr int kSimpleObjectFieldWidth = 80;
constexpr int kSimpleObjectTextWidth = 120;
// Positions in the object combo, not setting values; the handler's map turns them into values
// counted from GOVAddSimpleObject::kLine.
constexpr int32_t kSimpleObjectLineIndex = 0;
constexpr int32_t kSimpleObjectTextIndex = 3;
constexpr int32_t kSimpleObjectRectangleIndex = 1;
// The picker lists the fonts a text can be set in, with the text as its sample.
constexpr int32_t kSimpleObjectPickerFlags = 4;
// Indexes into the stacked layout, which must follow the order in which BuildObjectTab adds the
// pages. Rectangle and ellipse share the shape page, so four object types need three pages.
constexpr int kSimpleObjectLinePage = 0;
constexpr int kSimpleObjectShapePage = 1;
constexpr int kSimpleObjectTextPage = 2;

// The position in this table is cast to GOVAddSimpleObject::CornerStyle when the buttons are made,
// so the rows must stay in the order of that enumeration.
const struct {
    const char* artwork;
    int32_t tip;
} kSimpleObjectCorners[] = {
    {"GMOv_rectangle.png", 471558},
    {"GMOv_round.png", 471559},
    {"GMOv_inverted.png", 471560},
    {"GMOv_chamfered.png", 471561},
};

// A name is given to those labels that need to be found by object name; without one the name stays
// empty.
QLabel* SimpleObjectLabel(int32_t text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(GetLocalizedQString(text), parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

GvvUnitSpinBoxWithVariable* SimpleObjectLength(QWidget* parent) {
    auto* box = new GvvUnitSpinBoxWithVariable(parent);
    box->setFixedWidth(kSimpleObjectFieldWidth);
    return box;
}

// The texts must have consecutive string ids. With firstText 471007 and count 5, the items use
// 471007 to 471011.
QComboBox* SimpleObjectCombo(QWidget* parent, int32_t firstText, int32_t count) {
    auto* combo = new QComboBox(parent);
    for (int32_t i = 0; i < count; ++i)
        combo->addItem(GetLocalizedQString(firstText + i));
    return combo;
}

// The returned row has no parent yet, so the caller has to add it to a layout, which then owns it.
// The widgets keep to the left because the stretch comes last.
QHBoxLayout* SimpleObjectRow(std::initializer_list<QWidget*> widgets, int stretch) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch(stretch);
    return row;
}

// Item i stands for box i + 1: media, crop, art, trim, bleed box.
GDict<int32_t, GOPage::PageBoxType> SimpleObjectBoxes() {
    // Both the combo of the position part and those of the two size groups use this map, so an
    // item index means the same box in each of them.
    GDict<int32_t, GOPage::PageBoxType> boxes;
    return MakeIndexValueMap(boxes, kSimpleObjectBoxCount, 1);
}

// The font stored under "Font"; a value of another type is refused.
GSharedObject<GOFontResource> SimpleObjectFont(const GOVisitorBase* visitor) {
    // Without a visitor there is no stored font, and callers get the same null object as for a
    // setting that holds a null font.
    if (!visitor)
        return GSharedObject<GOFontResource>();
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("Font"));
    const auto* font = GetValueAs<GSharedObject<GOFontResource>>(held.Get());
    if (!font)
        throw GSimpleException(2450);
    // Returned by value, so the caller shares ownership and the resource stays alive while it is
    // used, even if the setting is replaced meanwhile.
    return *font;
}

} // namespace

// The order matters here: build the widgets, add the handlers, bring the controls in line with the
// current values, and then connect the slots. Handlers for the size source, the size box and the
// corner style are added earlier, inside the Build functions that own those widgets.
GMOvChangeAddSimpleObject::GMOvChangeAddSimpleObject(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("Tabs"));
    // This call also fills the members for the line, shape and text pages, as BuildObjectTab
    // builds those pages itself.
    mTabs->addTab(BuildObjectTab(), GetLocalizedQString(kSimpleObjectPositionTab));
    mTabs->addTab(BuildFillTab(), GetLocalizedQString(kSimpleObjectFillTab));
    mTabs->addTab(BuildStrokeTab(), GetLocalizedQString(kSimpleObjectStrokeTab));
    auto* column = new QVBoxLayout(this);
    column->addWidget(mTabs);
    column->addStretch(1);

    // Item 0 maps to kLine and the next three items to the values that follow it, so the combo
    // order must match the order of the object constants.
    GDict<int32_t, int32_t> objects;
    AddHandler(new GalvPopupHandler<int32_t>(
        GBuffer("Object"), mObject,
        MakeIndexValueMap(objects, kSimpleObjectObjectCount, GOVAddSimpleObject::kLine)));
    // The items run foreground, background, so index 0 has to mean true for a setting called
    // "Foreground"; that is why the inverted map is used.
    GDict<int32_t, bool> layers;
    AddHandler(new GalvPopupHandler<bool>(GBuffer("Foreground"), mForeground,
                                          MakeIndexBoolMapInverted(layers)));
    // Nine anchors map to 0 through 8 with no shift, unlike the page boxes, whose values start at
    // 1.
    GDict<int32_t, int32_t> objectAnchors;
    AddHandler(new GalvPopupHandler<int32_t>(
        GBuffer("ObjectRelative"), mObjectRelative,
        MakeIndexValueMap(objectAnchors, kSimpleObjectAnchorCount, 0)));
    GDict<int32_t, int32_t> boxAnchors;
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("BoxRelative"), mBoxRelative,
                                      MakeIndexValueMap(boxAnchors, kSimpleObjectAnchorCount, 0)));
    AddHandler(
        new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("Box"), mBox, SimpleObjectBoxes()));
    // The width and height fields were made by BuildSizeGroup, which binds the choice between
    // fixed value and box but leaves the value field to be bound here.
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Width"), mWidth));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Height"), mHeight));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Radius"), mRadius));
    AddHandler(new GalvDataEntryHandler(GBuffer("FontSize"), mFontSize));
    AddHandler(new GalvDataEntryHandler(GBuffer("Text"), mText));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("StrokeWidth"), mStrokeWidth));
    AddHandler(new GalvCheckBoxHandler(GBuffer("HasFillColor"), mHasFill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("HasStrokeColor"), mHasStroke));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("FromX"), mFromX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("FromY"), mFromY));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("ToX"), mToX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("ToY"), mToY));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("BoxOffsetX"), mOffsetX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("BoxOffsetY"), mOffsetY));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), mUsePageRotation));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageScaling"), mUsePageScaling));

    // Called directly because the combo's signal is not connected until further down, so nothing
    // done to the combo so far has updated the pages or the controls.
    ObjectTypeChanged(mObject->currentIndex());
    // ObjectTypeChanged returns early for a line and then leaves the radius controls untouched, so
    // their first state is set here. UpdateRadiusVisibility cannot be used for this, as it depends
    // on the signal's sender.
    if (mCornerButtons[GOVAddSimpleObject::kRectangular]->isChecked()) {
        mRadiusLabel->setVisible(false);
        mRadius->setVisible(false);
    }
    // The font name field has no handler, so the stored name has to be put in by hand.
    ShowStoredFont();

    connect(mFontButton, SIGNAL(clicked()), this, SLOT(TextFontButtonClicked()));
    connect(mHasFill, SIGNAL(stateChanged(int)), this, SLOT(FillCheckClicked(int)));
    connect(mHasStroke, SIGNAL(stateChanged(int)), this, SLOT(StrokeCheckClicked(int)));
    connect(mObject, SIGNAL(currentIndexChanged(int)), this, SLOT(ObjectTypeChanged(int)));

    AddHandler(MakeColorPaneHandler("FillColor", mFillColor));
    AddHandler(MakeColorPaneHandler("StrokeColor", mStrokeColor));

    // Without a hook the picker has nothing to work with, so the button is hidden rather than left
    // without effect.
    if (GetPickButtonHook())
        connect(mTextVariable, SIGNAL(clicked()), this, SLOT(TextVariablesButtonClicked()));
    else
        mTextVariable->hide();

    // Repeats the enabling once the colour handlers are in place. Unlike the check box slots, this
    // asks for a valid colour only when the box is checked, so opening the pane with fill or
    // stroke off makes no such request here.
    const bool filled = mHasFill->isChecked();
    mFillColor->setEnabled(filled);
    if (filled)
        mFillColor->EnsureValidColor();
    const bool stroked = mHasStroke->isChecked();
    mStrokeColor->setEnabled(stroked);
    mStrokeWidth->setEnabled(stroked);
    mStrokeWidthLabel->setEnabled(stroked);
    if (stroked)
        mStrokeColor->EnsureValidColor();

    // Comes last, so the text field and the variable button end up disabled if the stored font
    // turns out to have no font program.
    UpdateFontState();
}

GMOvChangeAddSimpleObject::~GMOvChangeAddSimpleObject() = default;

QWidget* GMOvChangeAddSimpleObject::BuildObjectTab() {
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);

    auto* group = new QGroupBox(tab);
    auto* groupColumn = new QVBoxLayout(group);
    mObject = SimpleObjectCombo(group, kSimpleObjectFirstObject, kSimpleObjectObjectCount);
    mInLabel = SimpleObjectLabel(kSimpleObjectIn, group, "InLabel");
    mForeground = new QComboBox(group);
    mForeground->addItem(GetLocalizedQString(kSimpleObjectForeground));
    mForeground->addItem(GetLocalizedQString(kSimpleObjectBackground));
    auto* objectRow = new QHBoxLayout;
    objectRow->addWidget(SimpleObjectLabel(kSimpleObjectAdd, group));
    objectRow->addWidget(mObject);
    // Italian puts the layer without the word between.
    if (GetCurrentLanguage() == GString("itIT"))
        mInLabel->setVisible(false);
    else
        objectRow->addWidget(mInLabel);
    objectRow->addWidget(mForeground);
    objectRow->addStretch(0);
    groupColumn->addLayout(objectRow);
    // Owned before the pages are built, as building a page may throw.
    mPages = new QStackedLayout;
    groupColumn->addLayout(mPages);
    // The order of these three calls fixes the page indexes that ObjectTypeChanged selects: 0 for
    // the line, 1 for the shapes, 2 for the text.
    mPages->addWidget(BuildLinePage());
    mPages->addWidget(BuildShapePage());
    mPages->addWidget(BuildTextPage());
    column->addWidget(group);

    // These labels are kept as members because SetPositionControlsVisible hides them for a line.
    // The label between the two anchor combos is not kept and stays visible.
    mObjectRelativeLabel = SimpleObjectLabel(kSimpleObjectPositionThe, tab, "ObjectRelativeLabel");
    mObjectRelative = SimpleObjectCombo(tab, kSimpleObjectFirstAnchor, kSimpleObjectAnchorCount);
    mBoxRelative = SimpleObjectCombo(tab, kSimpleObjectFirstAnchor, kSimpleObjectAnchorCount);
    column->addLayout(
        SimpleObjectRow({mObjectRelativeLabel, mObjectRelative,
                         SimpleObjectLabel(kSimpleObjectRelativeTo, tab), mBoxRelative},
                        0));
    mBox = SimpleObjectCombo(tab, kSimpleObjectFirstBox, kSimpleObjectBoxCount);
    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(SimpleObjectLabel(kSimpleObjectOfThe, tab));
    boxRow->addWidget(mBox);
    boxRow->addStretch(0);
    column->addLayout(boxRow);

    mOffsetLabel = SimpleObjectLabel(kSimpleObjectOffset, tab, "OffsetLabel");
    mOffsetXLabel = SimpleObjectLabel(kSimpleObjectOffsetX, tab, "OffsetXLabel");
    mOffsetYLabel = SimpleObjectLabel(kSimpleObjectOffsetY, tab, "OffsetYLabel");
    mOffsetX = SimpleObjectLength(tab);
    mOffsetY = SimpleObjectLength(tab);
    // The caption stands in the first row only, so the Y label and field go to columns 1 and 2 of
    // the second row, right below those for X.
    auto* offsets = new QGridLayout;
    offsets->addWidget(mOffsetLabel, 0, 0);
    offsets->addWidget(mOffsetXLabel, 0, 1);
    offsets->addWidget(mOffsetX, 0, 2);
    offsets->addWidget(mOffsetYLabel, 1, 1);
    offsets->addWidget(mOffsetY, 1, 2);
    offsets->setColumnStretch(3, 1);
    column->addLayout(offsets);

    mUsePageRotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSimpleObjectPageRotation), tab);
    mUsePageScaling =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kSimpleObjectPageScaling), tab);
    column->addWidget(mUsePageRotation);
    column->addWidget(mUsePageScaling);
    column->addStretch(1);
    return tab;
}

QWidget* GMOvChangeAddSimpleObject::BuildLinePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("LinePage"));
    mFromX = SimpleObjectLength(page);
    mFromY = SimpleObjectLength(page);
    mToX = SimpleObjectLength(page);
    mToY = SimpleObjectLength(page);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    // One table row per end point, so both grid rows are laid out by the same loop: word, X label,
    // X field, Y label, Y field, in columns 0 to 4.
    const struct {
        int32_t word;
        GvvUnitSpinBoxWithVariable* x;
        GvvUnitSpinBoxWithVariable* y;
    } rows[] = {{kSimpleObjectFrom, mFromX, mFromY}, {kSimpleObjectTo, mToX, mToY}};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(SimpleObjectLabel(rows[row].word, page), row, 0);
        grid->addWidget(SimpleObjectLabel(kSimpleObjectX, page), row, 1);
        grid->addWidget(rows[row].x, row, 2);
        grid->addWidget(SimpleObjectLabel(kSimpleObjectY, page), row, 3);
        grid->addWidget(rows[row].y, row, 4);
    }
    grid->setColumnStretch(5, 1);
    return page;
}

// Makes one group for width or height, in which the size is either a typed value or taken from a
// page box. The new field is handed back through the reference, so the caller's member is set on
// return. valueKey serves only for the group's object name, for instance "WidthGroup".
QWidget* GMOvChangeAddSimpleObject::BuildSizeGroup(int32_t title, const char* useBoxKey,
                                                   const char* valueKey, const char* boxKey,
                                                   GvvUnitSpinBoxWithVariable*& value) {
    auto* group = new QGroupBox(GetLocalizedQString(title), this);
    group->setObjectName(QString::fromLatin1(valueKey) + QStringLiteral("Group"));
    auto* fixed = new QRadioButton(GetLocalizedQString(kSimpleObjectFixedValue), group);
    // The suffix is the numeric form of the setting: "UseBoxWidth#0" is the fixed value,
    // "UseBoxWidth#1" the box.
    fixed->setObjectName(QString::fromLatin1(useBoxKey) + QStringLiteral("#0"));
    value = SimpleObjectLength(group);
    auto* fromBox = new QRadioButton(GetLocalizedQString(kSimpleObjectBoxValue), group);
    fromBox->setObjectName(QString::fromLatin1(useBoxKey) + QStringLiteral("#1"));
    QComboBox* box = SimpleObjectCombo(group, kSimpleObjectFirstBox, kSimpleObjectBoxCount);
    auto* grid = new QGridLayout(group);
    grid->addWidget(fixed, 0, 0);
    grid->addWidget(value, 0, 1);
    grid->addWidget(fromBox, 1, 0);
    grid->addWidget(box, 1, 1);
    grid->setColumnStretch(2, 1);

    // An edited value, or a chosen box, decides which of the two is used.
    connect(value, &QAbstractSpinBox::editingFinished, fixed,
            [fixed]() { fixed->setChecked(true); });
    // QComboBox emits activated on a choice by the user and not on setCurrentIndex, so filling the
    // combo from code does not switch the radio button over.
    connect(box, QOverload<int>::of(&QComboBox::activated), fromBox,
            [fromBox](int) { fromBox->setChecked(true); });

    // The setting answers whether a box is used, so the fixed value stands for false and the page
    // box for true.
    GDict<QAbstractButton*, bool> uses;
    uses.Set(fixed, false);
    uses.Set(fromBox, true);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer(useBoxKey), uses));
    AddHandler(
        new GalvPopupHandler<GOPage::PageBoxType>(GBuffer(boxKey), box, SimpleObjectBoxes()));
    return group;
}

// Serves rectangle and ellipse alike. The corner row and the radius are built for both, and
// SetCornerControlsVisible hides them for the ellipse.
QWidget* GMOvChangeAddSimpleObject::BuildShapePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ShapePage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* groups = new QHBoxLayout;
    column->addLayout(groups);
    groups->addWidget(
        BuildSizeGroup(kSimpleObjectWidth, "UseBoxWidth", "Width", "WidthBox", mWidth));
    groups->addWidget(
        BuildSizeGroup(kSimpleObjectHeight, "UseBoxHeight", "Height", "HeightBox", mHeight));

    mCornerLabel = SimpleObjectLabel(kSimpleObjectCornerStyle, page, "CornerStyleLabel");
    mCorners = new QButtonGroup(this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    GDict<QAbstractButton*, GOVAddSimpleObject::CornerStyle> styles;
    // The loop index is at once the row in kSimpleObjectCorners, the button group id, the position
    // in mCornerButtons and the corner style's number. Code that writes
    // mCornerButtons[GOVAddSimpleObject::kRectangular] relies on this agreement.
    for (int32_t style = 0; style < 4; ++style) {
        QToolButton* button =
            CreateIconToolButton(QString::fromLatin1(kSimpleObjectCorners[style].artwork), page);
        button->setObjectName(QStringLiteral("CornerStyle#") + QString::number(style));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setToolTip(GetLocalizedQStringWrapped(kSimpleObjectCorners[style].tip));
        mCorners->addButton(button, style);
        mCornerButtons.push_back(button);
        buttons->addWidget(button);
        styles.Set(button, static_cast<GOVAddSimpleObject::CornerStyle>(style));
        // clicked comes from a user's click and not from setChecked, so a style set from code does
        // not run this slot. That is why the constructor and SetCornerControlsVisible read
        // isChecked themselves.
        connect(button, &QToolButton::clicked, this,
                &GMOvChangeAddSimpleObject::UpdateRadiusVisibility);
    }
    buttons->addStretch(1);
    mRadiusLabel = SimpleObjectLabel(kSimpleObjectRadius, page, "RadiusLabel");
    mRadius = SimpleObjectLength(page);
    // A radius below zero cannot be entered; it is the one length field here that is given a lower
    // limit.
    mRadius->setMinimum(0);
    auto* radiusRow = new QHBoxLayout;
    radiusRow->setContentsMargins(0, 0, 0, 0);
    radiusRow->addWidget(mRadiusLabel);
    radiusRow->addWidget(mRadius);
    radiusRow->addStretch(1);
    auto* corners = new QGridLayout;
    corners->setContentsMargins(0, 0, 0, 0);
    corners->addWidget(mCornerLabel, 0, 0);
    corners->addLayout(buttons, 0, 1);
    corners->addLayout(radiusRow, 1, 1);
    corners->setColumnStretch(3, 1);
    column->addLayout(corners);
    column->addStretch(1);
    AddHandler(new GalvImageRadioButtonHandler<GOVAddSimpleObject::CornerStyle>(
        GBuffer("CornerStyle"), styles));
    return page;
}

QWidget* GMOvChangeAddSimpleObject::BuildTextPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TextPage"));
    mText = new GvvLineEditWithVariable(page);
    mText->setFixedWidth(kSimpleObjectTextWidth);
    mTextVariable = new QPushButton(GetLocalizedQString(kSimpleObjectVariable), page);
    mTextVariable->setObjectName(QStringLiteral("TextVariable"));
    // Focus meant for the button goes to the text field, so the user can go on typing after a
    // variable is picked.
    mTextVariable->setFocusProxy(mText);
    mFontStatus = new QLabel(page);
    mFontStatus->setObjectName(QStringLiteral("FontStatus"));
    mFontName = new GvvLineEditWithVariable(page);
    mFontName->setObjectName(QStringLiteral("FontName"));
    mFontName->setFixedWidth(kSimpleObjectTextWidth);
    // The field is for display only: its text is set by ShowStoredFont and FontPicked, and the
    // font itself changes through the button.
    mFontName->setEnabled(false);
    mFontButton = new QPushButton(GetLocalizedQString(kSimpleObjectFontButton), page);
    mFontButton->setObjectName(QStringLiteral("FontButton"));
    mFontSize = new GvvLineEditWithVariable(page);
    mFontSize->setFixedWidth(kSimpleObjectFieldWidth);
    mFontSize->setValidator(new GQUIDoubleValidator(0, 1e37, 1, mFontSize));

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(SimpleObjectLabel(kSimpleObjectText, page), 0, 0);
    grid->addWidget(mText, 0, 1);
    grid->addWidget(mTextVariable, 0, 2);
    grid->addWidget(mFontStatus, 0, 3);
    grid->addWidget(SimpleObjectLabel(kSimpleObjectFont, page), 1, 0);
    grid->addWidget(mFontName, 1, 1);
    grid->addWidget(mFontButton, 1, 2);
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    column->addLayout(SimpleObjectRow({SimpleObjectLabel(kSimpleObjectSize, page), mFontSize,
                                       SimpleObjectLabel(kSimpleObjectPoints, page)},
                                      0));
    return page;
}

QWidget* GMOvChangeAddSimpleObject::BuildFillTab() {
    auto* tab = new QWidget(this);
    mHasFill = new GvvCheckBoxWithVariable(GetLocalizedQString(kSimpleObjectFill), tab);
    mFillColor = new GMOvMutatorColorPane(tab);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(mHasFill);
    column->addLayout(SimpleObjectRow({mFillColor}, 1));
    column->addStretch(1);
    return tab;
}

// The weight label is a member because it is enabled and disabled together with the field it
// describes.
QWidget* GMOvChangeAddSimpleObject::BuildStrokeTab() {
    auto* tab = new QWidget(this);
    mHasStroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kSimpleObjectStroke), tab);
    mStrokeColor = new GMOvMutatorColorPane(tab);
    mStrokeWidthLabel = SimpleObjectLabel(kSimpleObjectWeight, tab, "StrokeWidthLabel");
    mStrokeWidth = SimpleObjectLength(tab);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(mHasStroke);
    column->addLayout(SimpleObjectRow({mStrokeColor}, 1));
    column->addLayout(SimpleObjectRow({mStrokeWidthLabel, mStrokeWidth}, 1));
    column->addStretch(1);
    return tab;
}

// Shows the corner controls for a rectangle and hides them for other shapes. The radius needs a
// second condition, as a plain rectangular corner has none: with visible true and the rectangular
// button checked, the buttons show but the radius does not.
void GMOvChangeAddSimpleObject::SetCornerControlsVisible(bool visible) {
    mCornerLabel->setVisible(visible);
    for (QToolButton* button : mCornerButtons)
        button->setVisible(visible);
    const bool radius = visible && !mCornerButtons[GOVAddSimpleObject::kRectangular]->isChecked();
    mRadiusLabel->setVisible(radius);
    mRadius->setVisible(radius);
}

void GMOvChangeAddSimpleObject::SetPositionControlsVisible(bool visible) {
    // The casts give the list one element type, which a braced list in a range-based for needs.
    // The box combo and its anchor are left out, so they stay visible for a line.
    for (QWidget* widget :
         {static_cast<QWidget*>(mObjectRelativeLabel), static_cast<QWidget*>(mObjectRelative),
          static_cast<QWidget*>(mOffsetLabel), static_cast<QWidget*>(mOffsetXLabel),
          static_cast<QWidget*>(mOffsetYLabel), static_cast<QWidget*>(mOffsetX),
          static_cast<QWidget*>(mOffsetY)})
        widget->setVisible(visible);
}

void GMOvChangeAddSimpleObject::ObjectTypeChanged(int /*inIndex*/) {
    // The index is read from the combo instead of the argument, so the constructor's direct call
    // and the signal behave alike.
    const int index = mObject->currentIndex();
    if (index == kSimpleObjectLineIndex) {
        mPages->setCurrentIndex(kSimpleObjectLinePage);
        // A line is placed by its two end points, so the object's own anchor and the offsets do
        // not apply.
        SetPositionControlsVisible(false);
        // A line is never filled.
        mHasFill->setChecked(false);
        // The fill stays off after this: going from a filled rectangle to a line and back leaves
        // the box unchecked, and the user has to check it again.
        mHasFill->setEnabled(false);
        // Done here as well as in FillCheckClicked, because a box that was already unchecked emits
        // no stateChanged and the slot would not run.
        mFillColor->setEnabled(false);
        return;
    }
    // Index 1 shows the shape page with corners, index 2 the same page without them, and index 3
    // the text page.
    SetCornerControlsVisible(index == kSimpleObjectRectangleIndex);
    mPages->setCurrentIndex(index == kSimpleObjectTextIndex ? kSimpleObjectTextPage
                                                            : kSimpleObjectShapePage);
    SetPositionControlsVisible(true);
    mHasFill->setEnabled(true);
    // Enabling a check box emits no stateChanged, so the slot is called by hand to bring the
    // colour pane in line with the box.
    FillCheckClicked(mHasFill->checkState());
    mHasStroke->setEnabled(true);
    StrokeCheckClicked(mHasStroke->checkState());
}

// Also called directly from ObjectTypeChanged, so the state is read from the box and the argument
// is ignored.
void GMOvChangeAddSimpleObject::FillCheckClicked(int /*inState*/) {
    mFillColor->setEnabled(mHasFill->isChecked());
    mFillColor->EnsureValidColor();
}

void GMOvChangeAddSimpleObject::StrokeCheckClicked(int /*inState*/) {
    // The weight label and field follow the check box along with the colour, as a weight means
    // nothing without a stroke.
    const bool stroked = mHasStroke->isChecked();
    mStrokeColor->setEnabled(stroked);
    mStrokeWidth->setEnabled(stroked);
    mStrokeWidthLabel->setEnabled(stroked);
    mStrokeColor->EnsureValidColor();
}

void GMOvChangeAddSimpleObject::UpdateRadiusVisibility() {
    // Works only as a slot: called directly, sender() would be null, match no button and show the
    // radius. The clicked button alone decides, so the checked state need not be read.
    const bool rectangular = sender() == mCornerButtons[GOVAddSimpleObject::kRectangular];
    mRadiusLabel->setVisible(!rectangular);
    mRadius->setVisible(!rectangular);
}

// With no font stored, the name field is left as it is. A setting of the wrong type throws from
// SimpleObjectFont, and so out of the constructor too.
void GMOvChangeAddSimpleObject::ShowStoredFont() {
    const GSharedObject<GOFontResource> font = SimpleObjectFont(GetVisitor());
    if (font.IsNull())
        return;
    GString name;
    font->GetFontName(name, false);
    mFontName->setText(QStringFromGString(name));
}

// Text entry is open unless a stored font lacks its font program. A missing font counts as usable,
// so a pane with no font chosen yet still accepts text.
void GMOvChangeAddSimpleObject::UpdateFontState() {
    bool usable = true;
    const GSharedObject<GOFontResource> font = SimpleObjectFont(GetVisitor());
    if (!font.IsNull())
        usable = font->HasFontProgram();
    mText->setEnabled(usable);
    mTextVariable->setEnabled(usable);
    // The message has to be cleared too, since a usable font may follow an unusable one while the
    // pane is open.
    if (usable)
        mFontStatus->clear();
    else
        mFontStatus->setText(GetLocalizedQString(kSimpleObjectFontUnusable));
}

void GMOvChangeAddSimpleObject::TextFontButtonClicked() {
    // Nothing is stored here; the name field and the "Font" setting change in FontPicked. The
    // current text goes along as the sample.
    ShowFontPickerWindowWithSample(this, kSimpleObjectPickerFlags,
                                   GStringFromQString(mText->text(), false), window());
}

// Takes over a picked font: shows its name, makes a resource for it in the scratch document,
// stores that under "Font", commits, and then refreshes the text controls.
void GMOvChangeAddSimpleObject::FontPicked(const GotFont& font) {
    mFontName->setText(QStringFromGString(font.GetName()));
    GSharedObject<GOFontResource> resource;
    // Without a scratch document, or after a failed build, the resource stays null and is still
    // stored below, so the earlier font is replaced and not kept beside a new name.
    if (GODocument* scratch = GODocument::ScratchDocument()) {
        // A font file that cannot be read makes no resource, like a font without one.
        try {
            resource = GSharedObject<GOFontResource>(
                font.MakeFontResource(*scratch, GStringFromQString(mText->text(), false)));
        } catch (const GException&) {
            resource = GSharedObject<GOFontResource>();
        }
    }
    // The stored type must be exactly a GSharedObject<GOFontResource>, because SimpleObjectFont
    // asks for that type and throws 2450 for another.
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("Font"),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<GSharedObject<GOFontResource>>(resource)));
    CommitVisitorSettings();
    // Has to follow SetSetting, as UpdateFontState reads the font back from the visitor and would
    // otherwise judge the previous one.
    UpdateFontState();
}

void GMOvChangeAddSimpleObject::TextVariablesButtonClicked() {
    // The constructor connects this slot only if a hook exists. The picker works on the text
    // field, and the commit after it passes the changed text on to the visitor's settings.
    GQUIVariablePickerWindow::RunVariablePicker(GetPickButtonHook(), mText);
    CommitVisitorSettings();
}
