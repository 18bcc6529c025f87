/*
 * Builds the pane that describes a page region in one of three ways: an explicit rectangle, a
 * named page box or area, or a rectangle placed relative to a reference box. The constructor
 * creates the widgets, binds the hit type and three check boxes through handlers, loads the other
 * settings with ReadRegion and connects the slots last. The slots then write their settings to the
 * visitor and commit them. The setting Use says which of the three ways applies; the values of the
 * other ways stay stored beside it.
 */
#include "ui/select-action-panes/GMOvSelectInRegion.h"

#include "core/containers/GDict.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int32_t kInRegionDefineText = 471118;
constexpr int32_t kInRegionUseText = 471109;
constexpr int32_t kInRegionRelativeText = 471113;
constexpr int32_t kInRegionSelectText = 471105;
constexpr int32_t kInRegionAnnotsText = 471110;
constexpr int32_t kInRegionClipsText = 473920;
constexpr int32_t kInRegionRotationText = 410668;
constexpr int32_t kInRegionPlaceText = 433076;
constexpr int32_t kInRegionOfRegionText = 471114;
constexpr int32_t kInRegionRelativeToText = 471542;
constexpr int32_t kInRegionOfTheText = 471543;
constexpr int32_t kInRegionOffsetText = 471544;
constexpr int32_t kInRegionXText = 470901;
constexpr int32_t kInRegionYText = 470902;
constexpr int32_t kInRegionHeightText = 471406;
constexpr int32_t kInRegionWidthText = 471405;
constexpr int32_t kInRegionBoxList = 471007; // "media box" ... "bleed box"
constexpr int32_t kInRegionPrintingAreaText = 492665;
constexpr int32_t kInRegionArtOrTrimText = 492666;
constexpr int32_t kInRegionHitTypeList = 5203110;
// Nine consecutive texts, 4309534 to 4309542, for the anchor codes 0 to 8.
constexpr int32_t kInRegionFirstAnchorText = 4309534; // "center" ... "center bottom"
constexpr int kInRegionIndent = 15;
constexpr int kInRegionFieldWidth = 80;

// The modes of "Use".
constexpr int32_t kInRegionUsePageBox = 0;
// This mode and kInRegionUseArtOrTrim share the radio button of the page boxes, so three buttons
// cover five modes.
constexpr int32_t kInRegionUsePrintingArea = 1;
constexpr int32_t kInRegionUseRect = 2;
constexpr int32_t kInRegionUseRelative = 3;
constexpr int32_t kInRegionUseArtOrTrim = 4;

// Item data of the two entries after the separator. ReadRegion and UseOfPageBoxItem find the
// entries by these strings and so do not depend on their positions or translated texts.
const char kInRegionPrintingAreaData[] = "PrintingArea";
const char kInRegionArtOrTrimData[] = "TrimArtArea";

// The reference boxes in popup order, with the texts of their names.
struct InRegionReferenceBox {
    // The value kept in the setting ReferenceBox. It is not the position in the popup: the first
    // item stores 4 and the third stores 1.
    int32_t code;
    int32_t text;
};
constexpr InRegionReferenceBox kInRegionReferenceBoxes[] = {
    {4, 200515}, {2, 200514}, {1, 200513}, {5, 200516}, {3, 200517}};

GvvUnitSpinBoxWithVariable* MakeInRegionLength(QWidget* parent, const char* name) {
    auto* box = new GvvUnitSpinBoxWithVariable(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(kInRegionFieldWidth);
    return box;
}

QComboBox* MakeInRegionCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

// Also appends the label to the block, so that the labels of the relative part are enabled
// together with its fields.
QLabel* MakeInRegionLabel(QWidget* parent, int32_t text, std::vector<QWidget*>& block) {
    auto* label = new QLabel(GetLocalizedQString(text), parent);
    block.push_back(label);
    return label;
}

QHBoxLayout* MakeInRegionRow(bool indented) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    if (indented)
        row->addSpacing(kInRegionIndent);
    return row;
}

// The index of the code in the table; -1 when no item stands for it.
int InRegionIndexOf(const GTable<int32_t>& codes, int32_t code) {
    // With the reference box codes 4, 2, 1, 5, 3, code 5 gives index 3 and code 0 gives -1.
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        if (codes[i] == code)
            return int(i);
    }
    return -1;
}

} // namespace

GMOvSelectInRegion::GMOvSelectInRegion(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // 1. The grab widget, only where a host selects areas.
    if (GetAreaSelectionHook()) {
        // Without the hook there is no grab widget, so the layout, the connector and both grab
        // slots test mAreaWidget before using it.
        mAreaWidget = new GMOvSelectAreaWidget(true, this);
        mAreaWidget->setObjectName(QStringLiteral("AreaWidget"));
        connect(mAreaWidget, &GMOvSelectAreaWidget::areaChanged, this,
                &GMOvSelectInRegion::GrabSelectionActionTriggered);
        connect(mAreaWidget, &GMOvSelectAreaWidget::pageBoxChanged, this,
                &GMOvSelectInRegion::GrabPageBox);
    }

    // 2. The widgets.
    mDefineRegion = new QRadioButton(GetLocalizedQString(kInRegionDefineText), this);
    mDefineRegion->setObjectName(QStringLiteral("DefineRegion"));
    mPositionGrid = new GQUIEditPositionGrid(this);
    mPositionGrid->setObjectName(QStringLiteral("Rect"));
    mUseBox = new QRadioButton(GetLocalizedQString(kInRegionUseText), this);
    mUseBox->setObjectName(QStringLiteral("UseBox"));
    mPageBox = MakeInRegionCombo(this, "PageBox");
    mPageBox->addItems(GetLocalizedQStringList(kInRegionBoxList));
    // The separator takes an index of its own. With the five boxes at 0 to 4 it is index 5, and
    // the two areas follow at 6 and 7.
    mPageBox->insertSeparator(mPageBox->count());
    mPageBox->addItem(GetLocalizedQString(kInRegionPrintingAreaText),
                      QString::fromLatin1(kInRegionPrintingAreaData));
    mPageBox->addItem(GetLocalizedQString(kInRegionArtOrTrimText),
                      QString::fromLatin1(kInRegionArtOrTrimData));
    SetUniformComboItemSizes(mPageBox);
    auto* hitType = MakeInRegionCombo(this, "HitType");
    hitType->addItems(GetLocalizedQStringList(kInRegionHitTypeList));
    auto* annots = new GvvCheckBoxWithVariable(GetLocalizedQString(kInRegionAnnotsText), this);
    auto* clips = new GvvCheckBoxWithVariable(GetLocalizedQString(kInRegionClipsText), this);
    mUseRelative = new QRadioButton(GetLocalizedQString(kInRegionRelativeText), this);
    mUseRelative->setObjectName(QStringLiteral("UseRelative"));
    mOffsetX = MakeInRegionLength(this, "OffsetX");
    mOffsetY = MakeInRegionLength(this, "OffsetY");
    mHeight = MakeInRegionLength(this, "AreaHeight");
    // Sizes get a lower limit of zero; the offsets above get none here and keep the range of the
    // widget.
    mHeight->setMinimum(0);
    mWidth = MakeInRegionLength(this, "AreaWidth");
    mWidth->setMinimum(0);
    // Gathers the widgets of relative placement, labels included, which the third radio button
    // switches as one. A widget added to that part must go in here too, or the button will not
    // govern it.
    std::vector<QWidget*> block = {mOffsetX, mOffsetY, mHeight, mWidth};
    QLabel* place = MakeInRegionLabel(this, kInRegionPlaceText, block);
    QLabel* ofRegion = MakeInRegionLabel(this, kInRegionOfRegionText, block);
    QLabel* relativeTo = MakeInRegionLabel(this, kInRegionRelativeToText, block);
    QLabel* ofThe = MakeInRegionLabel(this, kInRegionOfTheText, block);
    QLabel* offset = MakeInRegionLabel(this, kInRegionOffsetText, block);
    QLabel* x = MakeInRegionLabel(this, kInRegionXText, block);
    QLabel* y = MakeInRegionLabel(this, kInRegionYText, block);
    QLabel* height = MakeInRegionLabel(this, kInRegionHeightText, block);
    QLabel* width = MakeInRegionLabel(this, kInRegionWidthText, block);
    mRegionAnchor = MakeInRegionCombo(this, "AreaAnchor");
    mPageAnchor = MakeInRegionCombo(this, "ReferenceBoxAnchor");
    // Index and code are equal for the anchors, but the codes are still kept in tables so that
    // ReadRegion can treat all three popups alike. Each addItem needs its Append, since the slots
    // use the popup index to look up the code.
    for (int32_t code = 0; code < 9; ++code) {
        const QString text = GetLocalizedQString(kInRegionFirstAnchorText + code);
        mRegionAnchor->addItem(text.toLower());
        mRegionAnchorCodes.Append(code);
        mPageAnchor->addItem(text);
        mPageAnchorCodes.Append(code);
    }
    mReferenceBox = MakeInRegionCombo(this, "ReferenceBox");
    for (const InRegionReferenceBox& box : kInRegionReferenceBoxes) {
        mReferenceBox->addItem(GetLocalizedQString(box.text));
        mReferenceBoxCodes.Append(box.code);
    }
    block.insert(block.end(), {mRegionAnchor, mPageAnchor, mReferenceBox});
    mUsePageRotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kInRegionRotationText), this);

    // 3. The layout.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* defineRow = MakeInRegionRow(false);
    defineRow->addWidget(mDefineRegion);
    defineRow->addSpacing(kInRegionIndent);
    if (mAreaWidget)
        defineRow->addWidget(mAreaWidget);
    column->addLayout(defineRow);
    QHBoxLayout* gridRow = MakeInRegionRow(true);
    gridRow->addWidget(mPositionGrid);
    gridRow->addStretch(1);
    column->addLayout(gridRow);
    column->addWidget(mUseBox);
    QHBoxLayout* boxRow = MakeInRegionRow(true);
    boxRow->addWidget(mPageBox);
    boxRow->addStretch(1);
    column->addLayout(boxRow);
    column->addWidget(mUseRelative);
    // A nested column, so that one indented row can shift the whole relative part by 15 pixels.
    auto* relative = new QVBoxLayout;
    relative->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* placeRow = MakeInRegionRow(false);
    placeRow->addWidget(place);
    placeRow->addWidget(mRegionAnchor);
    placeRow->addWidget(ofRegion);
    placeRow->addStretch(1);
    relative->addLayout(placeRow);
    QHBoxLayout* referenceRow = MakeInRegionRow(false);
    referenceRow->addWidget(relativeTo);
    referenceRow->addWidget(mPageAnchor);
    referenceRow->addWidget(ofThe);
    referenceRow->addWidget(mReferenceBox);
    referenceRow->addStretch(1);
    relative->addLayout(referenceRow);
    auto* offsetGrid = new QGridLayout;
    offsetGrid->setContentsMargins(0, 0, 0, 0);
    offsetGrid->addWidget(offset, 0, 0);
    offsetGrid->addWidget(x, 0, 1);
    offsetGrid->addWidget(y, 1, 1);
    offsetGrid->addWidget(mOffsetX, 0, 2);
    offsetGrid->addWidget(mOffsetY, 1, 2);
    QHBoxLayout* offsetRow = MakeInRegionRow(false);
    offsetRow->addLayout(offsetGrid);
    offsetRow->addStretch(1);
    relative->addLayout(offsetRow);
    auto* sizeGrid = new QGridLayout;
    sizeGrid->setContentsMargins(0, 0, 0, 0);
    sizeGrid->addWidget(width, 0, 0);
    sizeGrid->addWidget(height, 1, 0);
    sizeGrid->addWidget(mWidth, 0, 1);
    sizeGrid->addWidget(mHeight, 1, 1);
    QHBoxLayout* sizeRow = MakeInRegionRow(false);
    sizeRow->addLayout(sizeGrid);
    sizeRow->addStretch(1);
    relative->addLayout(sizeRow);
    QHBoxLayout* relativeRow = MakeInRegionRow(true);
    relativeRow->addLayout(relative);
    relativeRow->addStretch(1);
    column->addLayout(relativeRow);
    QHBoxLayout* hitRow = MakeInRegionRow(false);
    hitRow->addWidget(new QLabel(GetLocalizedQString(kInRegionSelectText), this));
    hitRow->addWidget(hitType);
    hitRow->addStretch(1);
    column->addLayout(hitRow);
    column->addWidget(annots);
    column->addWidget(clips);
    column->addWidget(mUsePageRotation);
    column->addStretch(1);

    // 4. Each radio button enables its part.
    auto* modes = new GalvRadioPaneConnector(this);
    std::vector<QWidget*> defineParts = {mPositionGrid};
    // The grab widget belongs to the rectangle part because a grab ends up in Rect and leaves Use
    // as it is.
    if (mAreaWidget)
        defineParts.push_back(mAreaWidget);
    modes->AddPanes(mDefineRegion, defineParts);
    modes->AddPane(mUseBox, mPageBox);
    modes->AddPanes(mUseRelative, block);

    // 5. The bound settings. The action keeps the hit type as a long.
    GDict<int32_t, int32_t> hitTypes;
    // Index and stored value are equal, 0 to 4. The handlers cover the inputs that have one widget
    // for one setting; the region itself needs the slots, since there one widget may change two
    // settings or half of one.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("HitType"), hitType,
                                             MakeIndexValueMap(hitTypes, 5, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("HandleAnnots"), annots));
    AddHandler(new GalvCheckBoxHandler(GBuffer("HandleClips"), clips));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), mUsePageRotation));

    // 6. and 7.
    ReadRegion();
    UpdateRotationEnabling();

    // 8. Connected last, so that filling the widgets wrote nothing.
    connect(mDefineRegion, SIGNAL(toggled(bool)), this,
            SLOT(RadioButton_DefineRegionClicked(bool)));
    connect(mPositionGrid, SIGNAL(PositionGridChanged()), this, SLOT(PositionTableChanged()));
    connect(mUseBox, SIGNAL(toggled(bool)), this, SLOT(RadioButton_UseBoxClicked(bool)));
    connect(mPageBox, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PopupMenu_PageBoxSelectionChanged(int)));
    connect(mUseRelative, SIGNAL(toggled(bool)), this, SLOT(RadioButton_UseRelativeClicked(bool)));
    connect(mOffsetX, SIGNAL(ValueChanged(double)), this, SLOT(OffsetXTextChanged(double)));
    connect(mOffsetY, SIGNAL(ValueChanged(double)), this, SLOT(OffsetYTextChanged(double)));
    connect(mHeight, SIGNAL(ValueChanged(double)), this, SLOT(HeightTextChanged(double)));
    connect(mWidth, SIGNAL(ValueChanged(double)), this, SLOT(WidthTextChanged(double)));
    connect(mRegionAnchor, SIGNAL(currentIndexChanged(int)), this,
            SLOT(RegionAnchorSelectionChanged(int)));
    connect(mPageAnchor, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PageAnchorSelectionChanged(int)));
    connect(mReferenceBox, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PageBoxSelectionChanged(int)));
}

GMOvSelectInRegion::~GMOvSelectInRegion() = default;

// Fills the parts of all modes, not just the current one, so that switching to another mode shows
// its stored values. It must run before the slots are connected, as they would write back every
// value set here.
void GMOvSelectInRegion::ReadRegion() {
    GOVisitorBase* visitor = GetVisitor();
    mPositionGrid->SetRect(ReadChoiceSetting<GRectBase<double>>(visitor, GBuffer("Rect")));
    const GPointBase<double> offset =
        ReadChoiceSetting<GPointBase<double>>(visitor, GBuffer("Offset"));
    mOffsetX->setValue(offset.mX);
    mOffsetY->setValue(offset.mY);
    // Area is shown as a size alone; its origin appears nowhere in the pane.
    const GRectBase<double> area = ReadChoiceSetting<GRectBase<double>>(visitor, GBuffer("Area"));
    mHeight->setValue(area.Height());
    mWidth->setValue(area.Width());
    const int32_t use = ReadChoiceSetting<int32_t>(visitor, GBuffer("Use"));
    if (use == kInRegionUsePageBox) {
        mUseBox->setChecked(true);
        const int32_t box = ReadChoiceSetting<int32_t>(visitor, GBuffer("PageBox"));
        // PageBox counts from 1 and the popup from 0, so a stored 3 selects index 2. A value
        // outside 1 to 5 leaves the popup without a selection.
        mPageBox->setCurrentIndex(box >= 1 && box <= 5 ? int(box - 1) : -1);
    } else if (use == kInRegionUsePrintingArea) {
        mUseBox->setChecked(true);
        mPageBox->setCurrentIndex(
            mPageBox->findData(QString::fromLatin1(kInRegionPrintingAreaData)));
    } else if (use == kInRegionUseArtOrTrim) {
        mUseBox->setChecked(true);
        mPageBox->setCurrentIndex(mPageBox->findData(QString::fromLatin1(kInRegionArtOrTrimData)));
    } else if (use == kInRegionUseRect) {
        mDefineRegion->setChecked(true);
    } else {
        // Reached for kInRegionUseRelative and also for a value that none of the branches above
        // knows.
        mUseRelative->setChecked(true);
    }
    // One row per popup that goes through a code table, holding its setting, its widget and its
    // table.
    const struct {
        const char* key;
        QComboBox* combo;
        const GTable<int32_t>* codes;
    } anchors[] = {{"AreaAnchor", mRegionAnchor, &mRegionAnchorCodes},
                   {"ReferenceBoxAnchor", mPageAnchor, &mPageAnchorCodes},
                   {"ReferenceBox", mReferenceBox, &mReferenceBoxCodes}};
    for (const auto& anchor : anchors) {
        const int index = InRegionIndexOf(*anchor.codes,
                                          ReadChoiceSetting<int32_t>(visitor, GBuffer(anchor.key)));
        // A code missing from the table leaves the popup on its present item. The setting keeps
        // its old value until the user picks another item.
        if (index >= 0)
            anchor.combo->setCurrentIndex(index);
    }
}

void GMOvSelectInRegion::UpdateRotationEnabling() {
    // Takes the mode from the setting and not from the radio buttons, so a new mode must be
    // written before this is called. The box is enabled for the rectangle (2) and relative
    // placement (3), and disabled for 0, 1 and 4; its check mark is not touched.
    const int32_t use = ReadChoiceSetting<int32_t>(GetVisitor(), GBuffer("Use"));
    mUsePageRotation->setEnabled(use == kInRegionUseRect || use == kInRegionUseRelative);
}

// Does not commit, so that a caller can write several settings and commit them together.
void GMOvSelectInRegion::WriteLong(const char* key, int32_t value) {
    WriteChoiceSetting<int32_t>(GetVisitor(), GBuffer(key), value);
}

// The common end of the three radio button slots. The mode is written first because
// UpdateRotationEnabling reads it back from the visitor.
void GMOvSelectInRegion::WriteUse(int32_t use) {
    WriteLong("Use", use);
    CommitVisitorSettings();
    UpdateRotationEnabling();
}

int32_t GMOvSelectInRegion::UseOfPageBoxItem(int index) const {
    // The test for a negative index matters because findData returns -1 when nothing is found,
    // which would otherwise equal the index of a popup without a selection.
    if (index >= 0 && index == mPageBox->findData(QString::fromLatin1(kInRegionPrintingAreaData)))
        return kInRegionUsePrintingArea;
    if (index >= 0 && index == mPageBox->findData(QString::fromLatin1(kInRegionArtOrTrimData)))
        return kInRegionUseArtOrTrim;
    // Also the result for index -1, when no item is selected.
    return kInRegionUsePageBox;
}

int32_t GMOvSelectInRegion::GrabMode() const {
    // Read at the moment of a grab: the check box decides whether the rectangle is taken with the
    // page transform or from the media box.
    return mUsePageRotation->isChecked() ? GMOvSelectAreaWidget::kWithPageTransform
                                         : GMOvSelectAreaWidget::kFromMediaBox;
}

void GMOvSelectInRegion::TakeGrabbedRect(const GRectBase<double>& rect) {
    {
        // Blocked so that the grid's change signal does not run PositionTableChanged, which would
        // write and commit the same rectangle a second time.
        GQUISignalBlocker blocker(mPositionGrid);
        mPositionGrid->SetRect(rect);
    }
    // Stores what the grid returns and not the argument, so that the setting agrees with the
    // fields on screen.
    WriteChoiceSetting<GRectBase<double>>(GetVisitor(), GBuffer("Rect"), mPositionGrid->GetRect());
    CommitVisitorSettings();
}

void GMOvSelectInRegion::GrabSelectionActionTriggered() {
    GRectBase<double> area;
    // If the widget delivers no area, both the grid and the setting keep their rectangle.
    if (mAreaWidget && mAreaWidget->GetArea(area, GrabMode()))
        TakeGrabbedRect(area);
}

// Copies the page box as fixed coordinates into Rect. The mode stays that of an explicit
// rectangle, and the setting PageBox is not involved.
void GMOvSelectInRegion::GrabPageBox(GOPage::PageBoxType inPageBoxType) {
    GRectBase<double> box;
    if (mAreaWidget && mAreaWidget->GetPageBox(inPageBoxType, box, GrabMode()))
        TakeGrabbedRect(box);
}

// Connected to toggled, so it runs when the button loses its check mark as well as when it gains
// it. Qt unchecks the old button before the new one reports its change, so the last mode written
// is that of the new button.
void GMOvSelectInRegion::RadioButton_DefineRegionClicked(bool) {
    WriteUse(kInRegionUseRect);
}

// Runs for edits in the grid itself; grabbed rectangles are stored by TakeGrabbedRect.
void GMOvSelectInRegion::PositionTableChanged() {
    WriteChoiceSetting<GRectBase<double>>(GetVisitor(), GBuffer("Rect"), mPositionGrid->GetRect());
    CommitVisitorSettings();
}

void GMOvSelectInRegion::RadioButton_UseBoxClicked(bool) {
    // The button alone does not fix the mode: the item now in the popup decides between page box,
    // printing area and art or trim.
    WriteUse(UseOfPageBoxItem(mPageBox->currentIndex()));
}

void GMOvSelectInRegion::PopupMenu_PageBoxSelectionChanged(int inIndex) {
    GDict<int32_t, int32_t> boxes;
    // The map covers the page boxes only. For the printing area, art or trim, or no selection,
    // Find gives null and PageBox is stored as 0, while Use tells the cases apart.
    const int32_t* box = MakeIndexValueMap_1to5(boxes).Find(mPageBox->currentIndex());
    WriteLong("PageBox", box ? *box : 0);
    WriteLong("Use", UseOfPageBoxItem(inIndex));
    // The enabling of page rotation needs no update here, because the modes UseOfPageBoxItem can
    // return all leave it disabled.
    CommitVisitorSettings();
}

void GMOvSelectInRegion::RadioButton_UseRelativeClicked(bool) {
    WriteUse(kInRegionUseRelative);
}

// A stored value of another type than the pane's is left as it is.
void GMOvSelectInRegion::OffsetXTextChanged(double inText) {
    // The setting holds both coordinates, so the other one comes from the stored point: with (10,
    // 20) stored and 15 entered, (15, 20) is written.
    const auto* held =
        GetValueAs<GPointBase<double>>(GetVisitor()->GetSetting(GBuffer("Offset")).Get());
    if (!held)
        return;
    WriteChoiceSetting(GetVisitor(), GBuffer("Offset"), GPointBase<double>(inText, held->mY));
    CommitVisitorSettings();
}

// Counterpart of OffsetXTextChanged that keeps the stored x and replaces y.
void GMOvSelectInRegion::OffsetYTextChanged(double inText) {
    const auto* held =
        GetValueAs<GPointBase<double>>(GetVisitor()->GetSetting(GBuffer("Offset")).Get());
    if (!held)
        return;
    WriteChoiceSetting(GetVisitor(), GBuffer("Offset"), GPointBase<double>(held->mX, inText));
    CommitVisitorSettings();
}

void GMOvSelectInRegion::HeightTextChanged(double inText) {
    const auto* held =
        GetValueAs<GRectBase<double>>(GetVisitor()->GetSetting(GBuffer("Area")).Get());
    if (!held)
        return;
    // The vertical start is set to 0 so that the end equals the height, while the horizontal
    // extent is kept: (0, 0, 100, 50) with 80 entered becomes (0, 0, 100, 80).
    WriteChoiceSetting(GetVisitor(), GBuffer("Area"),
                       GRectBase<double>(held->mX0, 0, held->mX1, inText));
    CommitVisitorSettings();
}

void GMOvSelectInRegion::WidthTextChanged(double inText) {
    const auto* held =
        GetValueAs<GRectBase<double>>(GetVisitor()->GetSetting(GBuffer("Area")).Get());
    if (!held)
        return;
    // The same for the other direction: the horizontal start becomes 0, the end becomes the width,
    // and the vertical extent stays as stored.
    WriteChoiceSetting(GetVisitor(), GBuffer("Area"),
                       GRectBase<double>(0, held->mY0, inText, held->mY1));
    CommitVisitorSettings();
}

void GMOvSelectInRegion::RegionAnchorSelectionChanged(int inIndex) {
    // Qt reports -1 when a popup loses its selection; such an index has no code, so the stored
    // anchor is kept.
    if (inIndex < 0 || inIndex >= mRegionAnchorCodes.GetCount())
        return;
    WriteLong("AreaAnchor", mRegionAnchorCodes[inIndex]);
    CommitVisitorSettings();
}

void GMOvSelectInRegion::PageAnchorSelectionChanged(int inIndex) {
    if (inIndex < 0 || inIndex >= mPageAnchorCodes.GetCount())
        return;
    // Stores the anchor on the reference box, the point from which the offset counts; AreaAnchor
    // holds the matching point of the region.
    WriteLong("ReferenceBoxAnchor", mPageAnchorCodes[inIndex]);
    CommitVisitorSettings();
}

// Serves the reference box of relative placement and not mPageBox, whose slot is
// PopupMenu_PageBoxSelectionChanged.
void GMOvSelectInRegion::PageBoxSelectionChanged(int inIndex) {
    if (inIndex < 0 || inIndex >= mReferenceBoxCodes.GetCount())
        return;
    // The code comes from the table, not from the index: the first item stores 4 and the last
    // stores 3.
    WriteLong("ReferenceBox", mReferenceBoxCodes[inIndex]);
    CommitVisitorSettings();
}
