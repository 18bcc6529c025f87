/*
 * Shows and edits how the page boxes of a document should be laid out, either for the press or for
 * the screen. The layout popup steers the pane: SetLayoutOptionView switches the stacked page with
 * its drawing and rewords the section title, the fix and the order label. Most inputs are bound to
 * settings of the item, but the order list is not. Its codes live in mOrder, are read once by
 * FillOrderList and are written back by SwapOrderRows after a move. List rows, mOrder and the
 * order settings therefore have to change together.
 */
#include "ui/profileitempanes/GpevPageBoxLayout.h"

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSettingValues.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIMultilinedRadioButton.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Message numbers of the texts in this pane. kPageBoxLayoutKinds is fetched as a list and fills
// the whole layout popup; the others are single texts.
enum : int32_t {
    kPageBoxLayoutHeading = 203100,
    kPageBoxLayoutKinds = 203011,
    kPageBoxLayoutPressTitle = 203093,
    kPageBoxLayoutScreenTitle = 203094,
    kPageBoxLayoutDistances = 203092,
    kPageBoxLayoutTrimToBleed = 203090,
    kPageBoxLayoutBleedToMedia = 203091,
    kPageBoxLayoutCropBox = 203087,
    kPageBoxLayoutCropIsTrim = 203088,
    kPageBoxLayoutCropIsMedia = 203089,
    kPageBoxLayoutScreenText = 203022,
    kPageBoxLayoutFix = 203098,
    kPageBoxLayoutPressName = 203099,
    kPageBoxLayoutScreenName = 203084,
    kPageBoxLayoutPressOrder = 203085,
    kPageBoxLayoutScreenOrder = 203086,
    kPageBoxLayoutUp = 203070,
    kPageBoxLayoutDown = 203071,
    kPageBoxLayoutScreenTip = 203473,
    kPageBoxLayoutPressTip = 203474,
    kPageBoxLayoutFixTip = 203476,
    kPageBoxLayoutMediaBox = 203095,
    kPageBoxLayoutBleedBox = 203096,
    kPageBoxLayoutTrimBox = 203097,
    // The list texts of the page-box codes 0 to 4; any other code lists the first.
    kPageBoxLayoutFirstBoxText = 200513,
};

constexpr int kPageBoxLayoutRadioWidth = 110;

// Code 4 gives message 200517, while 7 or -1 falls back to 200513. The fallback concerns the text
// alone; the caller keeps the code itself.
QString PageBoxLayoutBoxText(int32_t code) {
    return GetLocalizedQString(kPageBoxLayoutFirstBoxText + (code >= 0 && code <= 4 ? code : 0));
}

QFrame* PageBoxLayoutSeparator() {
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A box's outline through its corners, drawn with the painter's pen.
void PageBoxLayoutOutline(QPainter& painter, const QRect& box) {
    // Built from the corner points, so for a QRect the line runs on its last pixel column and row,
    // which are left + width - 1 and top + height - 1.
    QPainterPath path;
    path.moveTo(box.topLeft());
    path.lineTo(box.topRight());
    path.lineTo(box.bottomRight());
    path.lineTo(box.bottomLeft());
    path.closeSubpath();
    painter.drawPath(path);
}

// The leader from the outer box's right to a box's name: a line with a small hook at its end.
void PageBoxLayoutLeader(QPainter& painter, int y) {
    QPainterPath path;
    // Starts to the right of the outer box, whose last column is 97, and ends at 107, just before
    // the names at 110.
    path.moveTo(100, y);
    path.lineTo(107, y);
    path.lineTo(106, y + 1);
    path.lineTo(106, y - 1);
    painter.drawPath(path);
}

// Joins a nested box to its leader. Callers set a dashed pen first, which sets this line apart
// from the solid outlines.
void PageBoxLayoutLine(QPainter& painter, int fromX, int toX, int y) {
    QPainterPath path;
    path.moveTo(fromX, y);
    path.lineTo(toX, y);
    painter.drawPath(path);
}

} // namespace

GpevPageBoxLayoutDrawings::GpevPageBoxLayoutDrawings(int variant, QWidget* parent)
    : QWidget(parent), mVariant(variant) {
    // Room for the fixed coordinates in paintEvent: boxes down to 97 and names from 110 on. A
    // larger widget does not scale the drawing, which stays at the top left.
    setMinimumSize(180, 100);
}

GpevPageBoxLayoutDrawings::~GpevPageBoxLayoutDrawings() = default;

// Paints from the outside in, because each fill covers what lies beneath it. Variant 1 has three
// nested boxes; any other variant shows the outer box alone.
void GpevPageBoxLayoutDrawings::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.save();
    // Covers the pixels 2 to 97 in both directions.
    const QRect outer(2, 2, 96, 96);
    QPen pen = painter.pen();
    pen.setColor(Qt::black);
    pen.setWidth(1);
    // The painter works with a copy of the pen, so a change to the local pen takes effect only
    // after another setPen.
    painter.setPen(pen);

    PageBoxLayoutOutline(painter, outer);
    PageBoxLayoutLeader(painter, 25);
    // The text's baseline is five pixels below its leader, which puts the line at about the middle
    // of the letters; the pairs 40 and 45, and 55 and 60, follow the same rule.
    painter.drawText(QPoint(110, 30), GetLocalizedQString(kPageBoxLayoutMediaBox));
    // Shrunk by one pixel on each side so that the fill leaves the outline visible.
    painter.fillRect(outer.adjusted(1, 1, -1, -1), Qt::white);

    if (mVariant == 1) {
        // Fifteen pixels in on each side: 17 to 82. The dashed line below starts at 85, three
        // pixels past this edge, and ends at the outer box's edge, 97.
        const QRect middle = outer.adjusted(15, 15, -15, -15);
        PageBoxLayoutOutline(painter, middle);
        painter.fillRect(middle.adjusted(1, 1, -1, -1), Qt::darkGray);
        PageBoxLayoutLeader(painter, 40);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        PageBoxLayoutLine(painter, 85, 97, 40);
        painter.drawText(QPoint(110, 45), GetLocalizedQString(kPageBoxLayoutBleedBox));

        // Another fifteen pixels in: 32 to 67, with its dashed line starting at 70.
        const QRect inner = middle.adjusted(15, 15, -15, -15);
        // Back to a solid pen, or the inner outline and its leader would be dashed like the line
        // before them.
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        PageBoxLayoutOutline(painter, inner);
        painter.fillRect(inner.adjusted(1, 1, -1, -1), Qt::gray);
        PageBoxLayoutLeader(painter, 55);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        PageBoxLayoutLine(painter, 70, 97, 55);
        painter.drawText(QPoint(110, 60), GetLocalizedQString(kPageBoxLayoutTrimBox));
    }
    painter.restore();
}

// Builds the widgets first, then binds them, then connects the slots, and finally calls
// SetLayoutOptionView once for the stored layout. Keeping that order means the slots do not run on
// half-built widgets.
GpevPageBoxLayout::GpevPageBoxLayout(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mLayout(new QComboBox()),
      mBleedDistance(new GvvUnitSpinBoxWithVariable()),
      mMediaDistance(new GvvUnitSpinBoxWithVariable()), mFixBox(new GvvCheckBoxWithVariable()),
      mOrderLabel(new QLabel()), mOrderList(new QListWidget()),
      mUp(new QPushButton(GetLocalizedQString(kPageBoxLayoutUp))),
      mDown(new QPushButton(GetLocalizedQString(kPageBoxLayoutDown))) {
    // The check part: heading, layout kind, and the kind's requirements in a section.
    auto* heading = new QLabel(GetLocalizedQString(kPageBoxLayoutHeading));
    heading->setContentsMargins(15, 0, 0, 0);
    // Row 0 has to be the screen layout, since SetLayoutOptionView takes any other row for the
    // press layout.
    mLayout->addItems(GetLocalizedQStringList(kPageBoxLayoutKinds));

    auto* group = new QGroupBox();
    auto* pressPage = new QWidget();
    auto* pressColumn = new QVBoxLayout(pressPage);
    // The index in mDrawings equals the variant: 1 for the press page with its nested boxes, 0 for
    // the screen page.
    mDrawings[1] = new GpevPageBoxLayoutDrawings(1);
    pressColumn->addWidget(mDrawings[1], 0, Qt::AlignHCenter);
    pressColumn->addWidget(PageBoxLayoutSeparator());
    pressColumn->addWidget(new QLabel(GetLocalizedQString(kPageBoxLayoutDistances)));
    for (GvvUnitSpinBoxWithVariable* spin : {mBleedDistance, mMediaDistance}) {
        spin->setMinimumWidth(80);
        spin->setMaximumWidth(120);
    }
    auto* form = new QFormLayout();
    form->addRow(GetLocalizedQString(kPageBoxLayoutTrimToBleed), mBleedDistance);
    form->addRow(GetLocalizedQString(kPageBoxLayoutBleedToMedia), mMediaDistance);
    auto* distanceRow = new QHBoxLayout();
    distanceRow->addStretch();
    distanceRow->addLayout(form);
    distanceRow->addStretch();
    pressColumn->addLayout(distanceRow);
    pressColumn->addWidget(PageBoxLayoutSeparator());
    auto* cropLabel = new QLabel(GetLocalizedQString(kPageBoxLayoutCropBox));
    // The index of a radio button is also the value it is bound to further down: 0 makes the crop
    // box the trim box, 1 the media box.
    mCropRadios[0] = new GQUIMultilinedRadioButton(kPageBoxLayoutRadioWidth,
                                                   GetLocalizedQString(kPageBoxLayoutCropIsTrim));
    mCropRadios[1] = new GQUIMultilinedRadioButton(kPageBoxLayoutRadioWidth,
                                                   GetLocalizedQString(kPageBoxLayoutCropIsMedia));
    auto* cropGrid = new QGridLayout();
    cropGrid->addWidget(cropLabel, 0, 0, Qt::AlignTop);
    cropGrid->addWidget(mCropRadios[0], 0, 1);
    cropGrid->addWidget(mCropRadios[1], 1, 1);
    pressColumn->addLayout(cropGrid);
    pressColumn->addStretch(1);

    auto* screenPage = new QWidget();
    auto* screenColumn = new QVBoxLayout(screenPage);
    mDrawings[0] = new GpevPageBoxLayoutDrawings(0);
    screenColumn->addWidget(mDrawings[0], 0, Qt::AlignHCenter);
    mScreenLabel = new QLabel(GetLocalizedQString(kPageBoxLayoutScreenText));
    mScreenLabel->setWordWrap(true);
    screenColumn->addWidget(mScreenLabel);
    screenColumn->addStretch();

    // The fix part: the fix, then the wanted order of the boxes with Up and Down beside it.
    mOrderLabel->setText(GetLocalizedQString(kPageBoxLayoutScreenOrder));
    mOrderLabel->setWordWrap(true);
    // Appends the rows before the selection slot is connected, so filling the list does not call
    // UpdateButtons.
    FillOrderList();
    mOrderList->setMaximumHeight(100);

    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(mFixBox);
    fixColumn->addSpacing(18);
    fixColumn->addWidget(mOrderLabel);
    fixColumn->addSpacing(18);
    auto* orderRow = new QHBoxLayout();
    orderRow->addWidget(mOrderList, 0, Qt::AlignTop);
    auto* buttonColumn = new QVBoxLayout();
    buttonColumn->addWidget(mUp);
    buttonColumn->addWidget(mDown);
    buttonColumn->addStretch();
    orderRow->addLayout(buttonColumn);
    fixColumn->addLayout(orderRow);

    // The press page is stack index 0 and the screen page index 1, the reverse of the popup, where
    // row 0 is the screen. SetLayoutOptionView does the conversion.
    mPages = new QStackedLayout(group);
    mPages->addWidget(pressPage);
    mPages->addWidget(screenPage);
    mPages->setCurrentIndex(0);
    mSection = new GQUIExpandCollapseWidget(group, true, GQUIExpandCollapseWidget::kNoSeparator,
                                            true, GetLocalizedQString(kPageBoxLayoutPressTitle));

    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->addWidget(heading);
    auto* popupRow = new QHBoxLayout();
    popupRow->setContentsMargins(15, 0, 0, 0);
    popupRow->addWidget(mLayout);
    popupRow->addStretch();
    checkColumn->addLayout(popupRow);
    checkColumn->addWidget(mSection);

    // Makes the two buttons exclude each other whatever widgets they sit in; Qt's automatic
    // exclusion covers only buttons with the same parent.
    auto* cropGroup = new QButtonGroup(this);
    cropGroup->setExclusive(true);
    cropGroup->addButton(mCropRadios[0]->GetRadioButton());
    cropGroup->addButton(mCropRadios[1]->GetRadioButton());

    AddPopup(mLayout, kLayoutKey, 0);
    AddStateWidget(mSection, kSectionKey);
    AddDoubleSpinBox(mBleedDistance, kBleedOffsetKey);
    AddDoubleSpinBox(mMediaDistance, kMediaOffsetKey);
    // Both buttons share one key and differ in the value, 0 or 1.
    AddMultilinedRadioButton(mCropRadios[0], kCropBoxKey, 0);
    AddMultilinedRadioButton(mCropRadios[1], kCropBoxKey, 1);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // The label, the list and both buttons follow the fix box. UpdateButtons narrows this further
    // for the buttons according to the current row.
    EnableByButton(mOrderLabel, mFixBox, kEnableFix);
    EnableByButton(mOrderList, mFixBox, kEnableFix);
    EnableByButton(mUp, mFixBox, kEnableFix);
    EnableByButton(mDown, mFixBox, kEnableFix);
    mOrderList->setObjectName("orderList");
    mUp->setObjectName("upButton");
    mDown->setObjectName("downButton");

    connect(mUp, SIGNAL(clicked()), this, SLOT(Button_UpClicked()));
    connect(mDown, SIGNAL(clicked()), this, SLOT(Button_DownClicked()));
    // Connected after the popup is bound, so the view is brought up to date by the direct call
    // below and after that by the user's changes.
    connect(mLayout, SIGNAL(currentIndexChanged(int)), this, SLOT(SetLayoutOptionView()));
    connect(mOrderList, SIGNAL(itemSelectionChanged()), this, SLOT(UpdateButtons()));
    SetLayoutOptionView();

    const QString pressTip = GetLocalizedQStringWrapped(kPageBoxLayoutPressTip);
    // Qt passes a tooltip request on to the parent when a widget has no tip of its own, so this
    // text also answers for children of the check part. The screen text gets its own tip below, or
    // it would show the press one.
    GetCheckPart()->setToolTip(pressTip);
    cropLabel->setToolTip(pressTip);
    mCropRadios[0]->setToolTip(pressTip);
    mCropRadios[1]->setToolTip(pressTip);
    mScreenLabel->setToolTip(GetLocalizedQStringWrapped(kPageBoxLayoutScreenTip));
    const QString fixTip = GetLocalizedQStringWrapped(kPageBoxLayoutFixTip);
    mFixBox->setToolTip(fixTip);
    mOrderLabel->setToolTip(fixTip);
}

GpevPageBoxLayout::~GpevPageBoxLayout() = default;

// Appends rows, so a second call would double the list; it is called once, from the constructor.
// Row r comes from the setting kFirstOrderKey + r.
void GpevPageBoxLayout::FillOrderList() {
    for (int row = 0; row < kOrderRows; ++row) {
        const int32_t code = ReadLongSetting(GetItem(), kFirstOrderKey + row);
        mOrderList->addItem(PageBoxLayoutBoxText(code));
        // Keeps the code as stored, even if the list shows the fallback text for it. A stored 7 is
        // listed like 0 but is written back as 7.
        mOrder[size_t(row)] = code;
    }
}

// Only changes what is shown and writes no setting. It can be called at any time once the
// constructor has created the stack and the section.
void GpevPageBoxLayout::SetLayoutOptionView() {
    const bool press = mLayout->currentIndex() != 0;
    // Popup row 0 shows stack page 1, the screen; any other row shows page 0, the press.
    mPages->setCurrentIndex(press ? 0 : 1);
    mOrderLabel->setText(
        GetLocalizedQString(press ? kPageBoxLayoutPressOrder : kPageBoxLayoutScreenOrder));
    // Starts from the raw message each time, so the placeholder is there to be replaced however
    // often the layout changes.
    mFixBox->setText(GetLocalizedQString(kPageBoxLayoutFix)
                         .replace("%1", GetLocalizedQString(press ? kPageBoxLayoutPressName
                                                                  : kPageBoxLayoutScreenName)));
    mSection->SetTitle(
        GetLocalizedQString(press ? kPageBoxLayoutPressTitle : kPageBoxLayoutScreenTitle));
}

void GpevPageBoxLayout::UpdateButtons() {
    // A list the fix's rule keeps disabled keeps its buttons disabled too.
    const int row = mOrderList->currentRow();
    const bool usable = mOrderList->isEnabled();
    // Up is off in the first row and Down in the last: with four rows, row 3 gives 3 + 1 == 4.
    mUp->setEnabled(usable && row != 0);
    mDown->setEnabled(usable && row + 1 != mOrderList->count());
}

void GpevPageBoxLayout::Button_UpClicked() {
    const int row = mOrderList->currentRow();
    // Leaves out the first row and also -1, the row of a list without a current item, so the swap
    // gets two valid rows.
    if (row > 0) {
        SwapOrderRows(row, row - 1);
        // The moved entry may have reached the top, where Up has to go off.
        UpdateButtons();
    }
}

void GpevPageBoxLayout::Button_DownClicked() {
    const int row = mOrderList->currentRow();
    // The lower bound keeps out -1, for which row + 1 would be a valid index and the swap would
    // read item(-1).
    if (row >= 0 && row < mOrderList->count() - 1) {
        SwapOrderRows(row, row + 1);
        UpdateButtons();
    }
}

// Exchanges two entries in the list, in mOrder and in the settings. Both rows must exist, as the
// items are used without a null test. Moving row 0 down in an order that starts 3, 1 makes it
// start 1, 3.
void GpevPageBoxLayout::SwapOrderRows(int a, int b) {
    QListWidgetItem* first = mOrderList->item(a);
    QListWidgetItem* second = mOrderList->item(b);
    // A copy of the text, needed because the next line overwrites it.
    const QString text = first->text();
    first->setText(second->text());
    second->setText(text);
    // The items stay in place and only their texts move, so the selection has to follow the moved
    // entry to b; a repeated click then moves the same entry on.
    mOrderList->setCurrentRow(b);
    // Must happen before the loop below, which writes from mOrder.
    std::swap(mOrder[size_t(a)], mOrder[size_t(b)]);
    // Writes the whole order and not just the two rows, so the settings match the list completely
    // after a move. The list has no binding that would do this.
    for (int row = 0; row < kOrderRows; ++row)
        GetItem().SetSetting(kFirstOrderKey + row, MakeSettingValue<int32_t>(mOrder[size_t(row)]));
    // Comes after the settings are written, so that whoever reacts to the edit or to the signal
    // finds the new order in the item.
    NoteUserEdit();
    emit ProfileItemChanged();
}
