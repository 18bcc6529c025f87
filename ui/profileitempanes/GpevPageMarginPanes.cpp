/*
 * Builds two settings panes for content close to the page edge, one for bleed and one for the safe
 * zone. Both constructors lay out their widgets, bind them to numeric keys through the base
 * class's Add functions, then call UpdateText once and connect it to the controls it reads. The
 * margin fields come from PageMarginPanesGroup, which fills a GpevPageMarginGroup that binding and
 * relabelling then use, so it has to run before them. UpdateText holds no state of its own: it
 * derives labels and pictures from the current check boxes and popup, and can run at any time
 * after construction.
 */
#include "ui/profileitempanes/GpevPageMarginPanes.h"

#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GMOvDistancePictures.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Row labels: left, right, top, bottom; the first two while the margins are mirrored.
constexpr int32_t kPageMarginPanesLabels[4] = {200587, 200588, 200589, 200590};
// The inner id is the higher of the two, so the pair does not follow the row order: row 0 takes
// 200592 and row 1 takes 200591.
constexpr int32_t kPageMarginPanesInner = 200592;
constexpr int32_t kPageMarginPanesOuter = 200591;

// Passing the widget to the layout's constructor installs the column as that widget's layout. A
// QWidget accepts one layout, so call this once per widget.
QVBoxLayout* PageMarginPanesColumn(QWidget* widget) {
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// The group's form and picture in a row, the mirror box under them, indented by 15.
QLayout* PageMarginPanesGroup(GpevPageMarginGroup& group, int32_t mirrorText, QWidget* picture,
                              QLayout* pictures) {
    // The group's pointers are null until this function has filled them. The widgets start without
    // a parent and get one when the returned layout is added below a layout that is installed on a
    // widget, as the callers do.
    auto* form = new QFormLayout();
    form->setLabelAlignment(Qt::AlignLeft);
    form->setFormAlignment(Qt::AlignLeft);
    // The row index is also the offset of the field's key: the constructors bind mFields[row] to a
    // base key plus row. Reordering the labels alone would put a distance under the wrong name.
    for (int row = 0; row < 4; ++row) {
        group.mLabels[row] = new QLabel(GetLocalizedQString(kPageMarginPanesLabels[row]));
        group.mFields[row] = new GvvUnitSpinBoxWithVariable();
        group.mFields[row]->setMinimumWidth(80);
        group.mFields[row]->setMaximumWidth(120);
        form->addRow(group.mLabels[row], group.mFields[row]);
    }
    group.mMirrorBox = new GvvCheckBoxWithVariable(GetLocalizedQString(mirrorText));

    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(form);
    // The two parameters are alternatives. The inside group of the bleed pane passes a single
    // widget, the beyond group a stacked layout that can switch pictures, and the safe type zone
    // passes null for both, which leaves the form alone in the row.
    if (picture)
        top->addWidget(picture);
    if (pictures)
        top->addLayout(pictures);
    top->addStretch();
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(group.mMirrorBox);
    column->addStretch();
    auto* indent = new QHBoxLayout();
    indent->setContentsMargins(0, 0, 0, 0);
    indent->addSpacing(15);
    indent->addLayout(column);
    return indent;
}

// Touches rows 0 and 1, since mirroring concerns the horizontal margins; top and bottom keep the
// labels they were built with. The texts are set in both states, so unchecking the box brings back
// left and right.
void PageMarginPanesRelabel(const GpevPageMarginGroup& group) {
    const bool mirrored = group.mMirrorBox->isChecked();
    group.mLabels[0]->setText(
        GetLocalizedQString(mirrored ? kPageMarginPanesInner : kPageMarginPanesLabels[0]));
    group.mLabels[1]->setText(
        GetLocalizedQString(mirrored ? kPageMarginPanesOuter : kPageMarginPanesLabels[1]));
}

// The constructors fetch this layout again with an unchecked static_cast to QVBoxLayout, so the
// content widget has to keep a layout of that type.
QWidget* PageMarginPanesSectionContent() {
    auto* content = new QWidget();
    PageMarginPanesColumn(content);
    return content;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Bleed

GpevPageBleed::GpevPageBleed(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mSection(nullptr), mReference(new QComboBox()),
      mBeyondLabel(new QLabel(GetLocalizedQString(204229))), mPictures(new QStackedLayout()),
      mSubpathsBox(new GvvCheckBoxWithVariable(GetLocalizedQString(204220))),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(204219))) {
    // The order of the two entries matters: UpdateText treats index 0 as the case with the extra
    // label and the first picture, and index 1 as the other.
    mReference->addItem(GetLocalizedQString(204217));
    mReference->addItem(GetLocalizedQString(204218));

    QWidget* content = PageMarginPanesSectionContent();
    auto* contentColumn = static_cast<QVBoxLayout*>(content->layout());

    auto* insideBox = new QGroupBox();
    auto* insideColumn = new QVBoxLayout(insideBox);
    insideColumn->addWidget(new QLabel(GetLocalizedQString(204227)));
    insideColumn->addLayout(
        PageMarginPanesGroup(mInside, 204212, new GMOvDistanceToTrimPane(), nullptr));
    insideColumn->addStretch();
    contentColumn->addWidget(insideBox);

    auto* beyondBox = new QGroupBox();
    auto* beyondColumn = new QVBoxLayout(beyondBox);
    auto* referenceRow = new QHBoxLayout();
    referenceRow->setContentsMargins(0, 0, 0, 0);
    referenceRow->addWidget(new QLabel(GetLocalizedQString(204228)));
    referenceRow->addWidget(mReference);
    referenceRow->addStretch();
    beyondColumn->addLayout(referenceRow);
    beyondColumn->addWidget(mBeyondLabel);
    // The pages are added in the order of the reference popup's entries, because UpdateText
    // selects page 0 or 1 from the popup's index.
    mPictures->addWidget(new GMOvDistanceBeyondTrimPane());
    mPictures->addWidget(new GMOvDistanceToBleedPane(nullptr, false));
    beyondColumn->addLayout(PageMarginPanesGroup(mBeyond, 204212, nullptr, mPictures));
    beyondColumn->addStretch();
    contentColumn->addWidget(beyondBox);
    contentColumn->addWidget(mSubpathsBox);
    contentColumn->addStretch();

    // The section takes its finished content in the constructor, which is why mSection starts as
    // null and is set this late.
    mSection = new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator,
                                            true, GetLocalizedQString(204226));
    auto* checkColumn = PageMarginPanesColumn(GetCheckPart());
    checkColumn->addWidget(mSection);
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);

    auto* fixColumn = PageMarginPanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    fixColumn->addStretch();

    // Consecutive keys follow the row order: kInsideKeys is 6058, so left is 6058, right 6059, top
    // 6060 and bottom 6061. The mirror box has the next key, 6062, so a further row would collide
    // with it.
    for (int row = 0; row < 4; ++row)
        AddDoubleSpinBox(mInside.mFields[row], kInsideKeys + row);
    AddCheckBox(mInside.mMirrorBox, kInsideMirrorKey);
    for (int row = 0; row < 4; ++row)
        AddDoubleSpinBox(mBeyond.mFields[row], kBeyondKeys + row);
    AddCheckBox(mBeyond.mMirrorBox, kBeyondMirrorKey);
    AddCheckBox(mSubpathsBox, kSubpathsKey);
    AddStateWidget(mSection, kSectionKey);
    AddPopup(mReference, kReferenceKey, 0);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);

    // The connections below report later changes only, so this first call brings labels and
    // picture in line with the controls as they stand after binding.
    UpdateText();
    // SIGNAL and SLOT connect by name at run time. Renaming UpdateText without changing these
    // strings would still compile, but the labels would stop following the boxes.
    connect(mInside.mMirrorBox, SIGNAL(toggled(bool)), this, SLOT(UpdateText()));
    connect(mBeyond.mMirrorBox, SIGNAL(toggled(bool)), this, SLOT(UpdateText()));
    connect(mReference, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateText()));
}

// The members are plain pointers to widgets and a layout that belong to Qt's parent tree, which
// deletes them; nothing has to be freed here.
GpevPageBleed::~GpevPageBleed() = default;

// Refreshes both groups and the picture whichever control sent the signal, so the slot needs no
// argument.
void GpevPageBleed::UpdateText() {
    PageMarginPanesRelabel(mInside);
    PageMarginPanesRelabel(mBeyond);
    // With index 1 the label is hidden and picture page 1 shows; with index 0 the label is visible
    // beside page 0. An empty selection, index -1, would count as nonzero and also give page 1.
    const bool toBleedBox = mReference->currentIndex() != 0;
    mBeyondLabel->setHidden(toBleedBox);
    mPictures->setCurrentIndex(toBleedBox ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Safe type zone

GpevPageSafeTypeZone::GpevPageSafeTypeZone(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mSection(nullptr), mPageBox(new QComboBox()),
      mReduceBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200586))),
      mTextOnlyBox(new GvvCheckBoxWithVariable(GetLocalizedQString(200552))) {
    // An id's position in this list becomes its popup index, 0 to 4, so inserting an id in the
    // middle shifts the entries behind it.
    for (const int32_t id : {200513, 200514, 200515, 200516, 200517})
        mPageBox->addItem(GetLocalizedQString(id));

    QWidget* content = PageMarginPanesSectionContent();
    auto* contentColumn = static_cast<QVBoxLayout*>(content->layout());
    auto* zoneBox = new QGroupBox();
    auto* zoneColumn = new QVBoxLayout(zoneBox);
    auto* boxRow = new QHBoxLayout();
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(new QLabel(GetLocalizedQString(200585)));
    boxRow->addWidget(mPageBox);
    boxRow->addStretch();
    zoneColumn->addLayout(boxRow);
    zoneColumn->addWidget(mReduceBox);
    zoneColumn->addLayout(PageMarginPanesGroup(mMargins, 200551, nullptr, nullptr));
    contentColumn->addWidget(zoneBox);
    contentColumn->addWidget(mTextOnlyBox);
    contentColumn->addStretch();

    mSection = new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator,
                                            true, GetLocalizedQString(200584));
    auto* checkColumn = PageMarginPanesColumn(GetCheckPart());
    checkColumn->addWidget(mSection);
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);

    AddPopup(mPageBox, kPageBoxKey, 0);
    AddCheckBox(mReduceBox, kReduceKey);
    // The four margins occupy 6046 to 6049 in the order left, right, top, bottom, directly before
    // the mirror box's 6050.
    for (int row = 0; row < 4; ++row)
        AddDoubleSpinBox(mMargins.mFields[row], kMarginKeys + row);
    AddCheckBox(mMargins.mMirrorBox, kMirrorKey);
    AddStateWidget(mSection, kSectionKey);
    AddCheckBox(mTextOnlyBox, kTextOnlyKey);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203483));
    UpdateText();
    // The mirror box is the one control here that changes a text, so the page box popup and the
    // other check boxes need no connection to UpdateText.
    connect(mMargins.mMirrorBox, SIGNAL(toggled(bool)), this, SLOT(UpdateText()));
}

GpevPageSafeTypeZone::~GpevPageSafeTypeZone() = default;

void GpevPageSafeTypeZone::UpdateText() {
    PageMarginPanesRelabel(mMargins);
}
