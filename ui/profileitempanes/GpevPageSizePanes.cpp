/*
 * Builds the panes for page size, differing page sizes, pages fitted to columns or rows, and
 * differing orientations. The constructors share one course: small helpers make the widgets, these
 * are laid out in the check part and the fix part of the base pane, and the Add functions bind
 * them to keys. The first two panes then run an update slot once and connect it to their popups,
 * as the anchor control shows for one placement choice only. The page size pane also writes the
 * wanted size into its fix's text, and so follows field values, bound variables and the length
 * unit. The column and row panes share one constructor and differ in the ids and keys they hand to
 * it.
 */
#include "ui/profileitempanes/GpevPageSizePanes.h"

#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUINinePointControl.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The corners and the centre.
constexpr int32_t kPageSizePanesAnchorPoints = 91;

// The column becomes the layout of the part it is given. Qt allows one layout per widget, so each
// constructor calls this once for its check part and once for its fix part.
QVBoxLayout* PageSizePanesColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// The row has no parent at first; adding it to a column with addLayout hands it over, and the
// widgets in it then move to the widget that the column belongs to.
QHBoxLayout* PageSizePanesRow() {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QLabel* PageSizePanesLabel(int32_t id) {
    return new QLabel(GetLocalizedQString(id));
}

// A length field from 0 on, between 80 and 120 pixels wide unless fixed.
GvvUnitSpinBoxWithVariable* PageSizePanesField(int fixedWidth = 0) {
    // The lower limit keeps negative lengths out of the sizes, tolerance and spacing made here. A
    // fixedWidth of 0 or less selects the flexible range; the custom size fields pass 80 to stay
    // narrow.
    auto* field = new GvvUnitSpinBoxWithVariable();
    field->setMinimum(0);
    if (fixedWidth > 0) {
        field->setFixedWidth(fixedWidth);
    } else {
        field->setMinimumWidth(80);
        field->setMaximumWidth(120);
    }
    return field;
}

// The order is fixed by the update slots, which show the anchor control when index 1 is chosen,
// here the entry 200733.
QComboBox* PageSizePanesPlacementPopup() {
    auto* popup = new QComboBox();
    popup->addItem(GetLocalizedQString(200734));
    popup->addItem(GetLocalizedQString(200733));
    return popup;
}

GQUINinePointControl* PageSizePanesAnchor() {
    return new GQUINinePointControl(nullptr, kPageSizePanesAnchorPoints, kPageSizePanesAnchorPoints,
                                    GQUINinePointControl::kBottomLeft,
                                    GQUINinePointControl::kBottomLeft, true);
}

// The length as the fix's text names it: a bound variable's readable name, else the number in
// the user's unit, 5 decimals for units of an inch or more and 4 for smaller ones, and the unit.
QString PageSizePanesLengthText(const GvvUnitSpinBoxWithVariable* field) {
    // The variable is tested first, so its name wins over the number that the field holds at the
    // same time.
    const GvvLineEditWithVariable* edit = field->GetLineEditWithVariable();
    if (!edit->GetVariableId().isEmpty())
        return edit->GetVariableDisplayName();
    // The field's value does not depend on the display unit; dividing by the unit's factor
    // converts it. With a factor of 72, a value of 144 becomes 2.
    const double factor = GetDefaultUnitFactor();
    // A larger unit needs more decimals for the same precision, as one step in its last decimal is
    // a longer distance. The comparison includes equality, so the unit with index 2 itself gets 5.
    const int decimals = factor >= GetUnitFactor(2) ? 5 : 4;
    return QString::number(field->value() / factor, 'f', decimals) +
           QStringFromGString(GetDefaultUnitAbbreviation());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Page size

GpevPageSize::GpevPageSize(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mWidth(PageSizePanesField()),
      mHeight(PageSizePanesField()), mTolerance(PageSizePanesField()),
      mOrientationBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200744))),
      mFixBox(new GvvCheckBoxWithVariable(" ")), mPlacement(PageSizePanesPlacementPopup()),
      mAnchor(PageSizePanesAnchor()) {
    auto* checkColumn = PageSizePanesColumn(GetCheckPart());
    checkColumn->addWidget(PageSizePanesLabel(200611));
    QHBoxLayout* sizeRow = PageSizePanesRow();
    sizeRow->addWidget(mWidth, 1);
    sizeRow->addWidget(PageSizePanesLabel(200633));
    sizeRow->addWidget(mHeight, 1);
    sizeRow->addStretch();
    checkColumn->addLayout(sizeRow);
    QHBoxLayout* toleranceRow = PageSizePanesRow();
    toleranceRow->addWidget(PageSizePanesLabel(200742));
    toleranceRow->addWidget(mTolerance, 1);
    toleranceRow->addStretch();
    checkColumn->addLayout(toleranceRow);
    checkColumn->addWidget(mOrientationBox);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    // This label is a local variable because it is needed again just once, to tie its enabled
    // state to the fix box; the fix part owns it after layout.
    QLabel* moving = PageSizePanesLabel(200660);
    auto* fixColumn = PageSizePanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    QHBoxLayout* placementRow = PageSizePanesRow();
    // The indent sets the placement and anchor rows below the fix box as its dependent options.
    placementRow->addSpacing(18);
    placementRow->addWidget(moving);
    placementRow->addWidget(mPlacement);
    placementRow->addStretch(1);
    fixColumn->addLayout(placementRow);
    QHBoxLayout* anchorRow = PageSizePanesRow();
    anchorRow->addSpacing(18);
    anchorRow->addWidget(mAnchor);
    anchorRow->addStretch(1);
    fixColumn->addLayout(anchorRow);
    fixColumn->addStretch();

    AddDoubleSpinBox(mWidth, kWidthKey);
    AddDoubleSpinBox(mHeight, kHeightKey);
    AddDoubleSpinBox(mTolerance, kToleranceKey);
    // The controls of the fix part name mFixBox as the box they are tied to, while the box itself
    // passes nullptr. The width, height and tolerance fields above belong to the check and so are
    // not tied to it.
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    AddNinePointControl(mAnchor, kAnchorKey, mFixBox, kEnableFix);
    AddPopup(mPlacement, kPlacementKey, 0, mFixBox, kEnableFix);
    EnableByButton(moving, mFixBox, kEnableFix);
    AddCheckBox(mOrientationBox, kIgnoreOrientationKey);
    // The fix box was created with a blank as its text, because the real one needs the two sizes.
    // This call supplies it and sets the first visibility of the anchor, before the connections
    // below take over.
    UpdateCheckBoxText();

    connect(mWidth, SIGNAL(ValueChanged(double)), this, SLOT(UpdateCheckBoxText()));
    connect(mHeight, SIGNAL(ValueChanged(double)), this, SLOT(UpdateCheckBoxText()));
    // Binding a variable is reported by the line edit inside the field, separately from the
    // field's ValueChanged. Without these two connections the fix's text could go on showing a
    // number after a variable was chosen, or the name of the variable before it.
    connect(mWidth->GetLineEditWithVariable(), SIGNAL(VariableChanged(const QString&)), this,
            SLOT(UpdateCheckBoxText()));
    connect(mHeight->GetLineEditWithVariable(), SIGNAL(VariableChanged(const QString&)), this,
            SLOT(UpdateCheckBoxText()));
    // Placement has no part in the text; it is connected because the same slot also shows or hides
    // the anchor.
    connect(mPlacement, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateCheckBoxText()));
    // A new length unit changes how the sizes read without a change of their values, so the field
    // signals cannot be relied on to refresh the text.
    Connect(kLengthUnitChangedMessageId);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203484));
}

// Ends the subscription made in the constructor, so that a change of unit does not reach a pane
// that is being destroyed. The two calls have to name the same message id.
GpevPageSize::~GpevPageSize() {
    Disconnect(kLengthUnitChangedMessageId);
}

// Neither the id nor the empty message is looked at: whatever arrives leads to a full refresh. A
// second subscription that needs other handling would have to test the id here.
void GpevPageSize::Receive(int32_t, const GEmptyMessage&) {
    UpdateCheckBoxText();
}

// The template is fetched anew on each call because ReplaceArgs writes into the string itself; a
// text already filled in has no places left for the next sizes.
void GpevPageSize::UpdateCheckBoxText() {
    GString text = GetLocalizedString(200669);
    text.ReplaceArgs(GStringFromQString(PageSizePanesLengthText(mWidth), false),
                     GStringFromQString(PageSizePanesLengthText(mHeight), false), GString(""));
    mFixBox->setText(QStringFromGString(text));
    // Index 1 is the second entry of the placement popup. With the first entry the anchor is
    // hidden altogether, which is separate from the enabling that follows the fix box.
    mAnchor->setVisible(mPlacement->currentIndex() == 1);
}

// ---------------------------------------------------------------------------------------------
// Different page sizes

GpevDifferentPageSize::GpevDifferentPageSize(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200701))), mSize(new QComboBox()),
      mWidth(PageSizePanesField(80)), mBy(PageSizePanesLabel(200633)),
      mHeight(PageSizePanesField(80)), mPlacement(PageSizePanesPlacementPopup()),
      mAnchor(PageSizePanesAnchor()) {
    // The third entry, index 2, is the one for which UpdateCustomSize shows the width and height
    // fields, so new entries in front of it would require a change there.
    for (const int32_t id : {200697, 200698, 200699})
        mSize->addItem(GetLocalizedQString(id));

    auto* found = PageSizePanesLabel(200703);
    found->setWordWrap(true);
    PageSizePanesColumn(GetCheckPart())->addWidget(found);
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    QLabel* moving = PageSizePanesLabel(200660);
    auto* fixColumn = PageSizePanesColumn(GetFixPart());
    QHBoxLayout* fixRow = PageSizePanesRow();
    fixRow->addWidget(mFixBox);
    fixRow->addWidget(mSize);
    fixRow->addStretch(1);
    fixColumn->addLayout(fixRow);
    QHBoxLayout* customRow = PageSizePanesRow();
    // The leading stretch pushes the custom size to the right edge, below the row with the size
    // popup.
    customRow->addStretch(1);
    customRow->addWidget(mWidth);
    customRow->addWidget(mBy);
    customRow->addWidget(mHeight);
    fixColumn->addLayout(customRow);
    QHBoxLayout* placementRow = PageSizePanesRow();
    placementRow->addSpacing(18);
    placementRow->addWidget(moving);
    placementRow->addWidget(mPlacement);
    placementRow->addStretch(1);
    fixColumn->addLayout(placementRow);
    QHBoxLayout* anchorRow = PageSizePanesRow();
    anchorRow->addSpacing(18);
    anchorRow->addWidget(mAnchor);
    anchorRow->addStretch(1);
    fixColumn->addLayout(anchorRow);
    fixColumn->addStretch();

    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    AddPopup(mSize, kSizeKey, 0, mFixBox, kEnableFix);
    AddDoubleSpinBox(mWidth, kWidthKey, mFixBox, kEnableFix);
    EnableByButton(mBy, nullptr, kEnableFix);
    AddDoubleSpinBox(mHeight, kHeightKey, mFixBox, kEnableFix);
    EnableByButton(moving, mFixBox, kEnableFix);
    AddPopup(mPlacement, kPlacementKey, 0, mFixBox, kEnableFix);
    AddNinePointControl(mAnchor, kAnchorKey, mFixBox, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203700));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203710));

    // One slot serves both popups, since it works out both visibilities from the current indexes
    // and ignores which popup changed.
    connect(mSize, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateCustomSize()));
    connect(mPlacement, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateCustomSize()));
    // Nothing above hides the custom fields or the anchor, so without this call they would show at
    // first whatever the popups say.
    UpdateCustomSize();
}

GpevDifferentPageSize::~GpevDifferentPageSize() = default;

// The two conditions are independent: size index 2 with placement index 0 shows the fields and
// hides the anchor, size index 0 with placement index 1 does the reverse. The label between the
// fields goes with them, so that it does not stand alone in the row.
void GpevDifferentPageSize::UpdateCustomSize() {
    const bool custom = mSize->currentIndex() == 2;
    mWidth->setVisible(custom);
    mBy->setVisible(custom);
    mHeight->setVisible(custom);
    mAnchor->setVisible(mPlacement->currentIndex() == 1);
}

// ---------------------------------------------------------------------------------------------
// Fit to columns or rows

GpevPageSizeFitPane::GpevPageSizeFitPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                                         const Keys& keys)
    : GpevProfileItemPane(item, parent), mSection(nullptr), mSize(PageSizePanesField()),
      mSpacing(PageSizePanesField()),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(texts.fix))) {
    // The form is filled before the section is made, because the section receives it as finished
    // content; mSection is null until then.
    auto* content = new QWidget();
    auto* form = new QFormLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft);
    form->setFormAlignment(Qt::AlignLeft);
    form->addRow(PageSizePanesLabel(texts.sizeLabel), mSize);
    form->addRow(PageSizePanesLabel(200737), mSpacing);
    mSection = new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator,
                                            false, GetLocalizedQString(texts.title));
    auto* checkColumn = PageSizePanesColumn(GetCheckPart());
    checkColumn->addWidget(mSection);
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);
    PageSizePanesColumn(GetFixPart())->addWidget(mFixBox);

    // The keys come from the subclass, so this constructor can bind the same four controls for
    // columns and for rows without knowing which it serves.
    AddStateWidget(mSection, keys.section);
    AddDoubleSpinBox(mSize, keys.size);
    AddDoubleSpinBox(mSpacing, keys.spacing);
    AddCheckBox(mFixBox, keys.fix, nullptr, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(texts.checkTip));
    // The check's tip is chosen by the subclass, but this one is fixed, so both subclasses show
    // the same tip on the fix part.
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203713));
}

GpevPageSizeFitPane::~GpevPageSizeFitPane() = default;

// The brace lists fill Texts and Keys by position, so their order has to follow the member order
// of those structs. In the keys, the width comes first and lands in keys.size.
GpevPageSizeFitToColumns::GpevPageSizeFitToColumns(GpetProfileItem& item, QWidget* parent)
    : GpevPageSizeFitPane(item, parent, {200735, 200736, 200738, 203703},
                          {kWidthKey, kSpacingKey, kSectionKey, kFixKey}) {}

GpevPageSizeFitToColumns::~GpevPageSizeFitToColumns() = default;

// Here the height key takes the place that the column pane gives to the width, so the inherited
// mSize field holds a height. The title, size label, fix and check tip ids are its own as well.
GpevPageSizeFitToRows::GpevPageSizeFitToRows(GpetProfileItem& item, QWidget* parent)
    : GpevPageSizeFitPane(item, parent, {200739, 200740, 200741, 203704},
                          {kHeightKey, kSpacingKey, kSectionKey, kFixKey}) {}

GpevPageSizeFitToRows::~GpevPageSizeFitToRows() = default;

// ---------------------------------------------------------------------------------------------
// Different page orientations

GpevDifferentPageOrientations::GpevDifferentPageOrientations(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200731))),
      mOrientation(new QComboBox()) {
    // The popup index follows this order: 200692 is 0, 200693 is 1 and 200732 is 2.
    for (const int32_t id : {200692, 200693, 200732})
        mOrientation->addItem(GetLocalizedQString(id));
    PageSizePanesColumn(GetCheckPart())->addWidget(PageSizePanesLabel(200730));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = PageSizePanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    QHBoxLayout* row = PageSizePanesRow();
    row->addSpacing(16);
    row->addWidget(mOrientation);
    row->addStretch();
    fixColumn->addLayout(row);
    fixColumn->addStretch();

    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // The popup is tied to the fix box and changes nothing else in the pane, which is why this
    // constructor ends without an update slot or a connection.
    AddPopup(mOrientation, kOrientationKey, 0, mFixBox, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203701));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203714));
}

GpevDifferentPageOrientations::~GpevDifferentPageOrientations() = default;
