/*
 * Edits how one page box is set, for the box kind given to the constructor. Four radio buttons
 * choose the method, and a connector ties each to the group of controls that belongs to it. The
 * constructor builds the controls, then the handlers that link them to the visitor's settings, and
 * last the validating connections, an order it depends on. From then on a changed corner field
 * runs ValidateNewRect, which keeps the rectangle ordered and not empty, and a picked area passes
 * through TakeArea into the same fields. mValidating keeps the fields' own signals from starting
 * that work again.
 */
#include "ui/fix-action-panes/GMOvChangeBox.h"

#include "core/containers/GDict.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kChangeBoxNewRectText = 471000;
constexpr int32_t kChangeBoxResizeText = 471001;
constexpr int32_t kChangeBoxUseBoxSizeText = 471002;
constexpr int32_t kChangeBoxLowerLeftText = 471003;
constexpr int32_t kChangeBoxUpperRightText = 471004;
// "media box" ... "bleed box": the text of box kind k is this plus k - 1.
constexpr int32_t kChangeBoxFirstBoxText = 471007;
constexpr int32_t kChangeBoxRequireBoxText = 471017;
constexpr int32_t kChangeBoxFitSelectionText = 471018;
constexpr int32_t kChangeBoxOffsetsText = 471019;
constexpr int32_t kChangeBoxOnlyIfDifferText = 471023;
constexpr int32_t kChangeBoxAnchorLabelText = 471024;
constexpr int32_t kChangeBoxContentGroupText = 471025;
constexpr int32_t kChangeBoxIgnoreMatrixText = 410669;
constexpr int32_t kChangeBoxLeftText = 472005;
constexpr int32_t kChangeBoxRightText = 472006;
constexpr int32_t kChangeBoxBottomText = 472007;
constexpr int32_t kChangeBoxTopText = 472008;
constexpr int kChangeBoxFieldWidth = 80;

// The anchor items in their order, with the text and the "TransformType" each stands for: the
// upper corners store 2 and 3 although they come after the lower ones.
const struct {
    int32_t text;
    int32_t value;
} kChangeBoxAnchors[] = {{471020, 0}, {471814, 1}, {470852, 4}, {470854, 5},
                         {470856, 2}, {470858, 3}, {471021, 6}};

// The corner fields of the new rectangle pass false and keep their natural width; margins and
// offsets pass true and get 80 pixels, so that their columns line up.
GvvUnitSpinBoxWithVariable* MakeChangeBoxLength(QWidget* parent, bool fixedWidth) {
    auto* box = new GvvUnitSpinBoxWithVariable(parent);
    if (fixedWidth)
        box->setFixedWidth(kChangeBoxFieldWidth);
    return box;
}

QLabel* MakeChangeBoxLabel(int32_t text, QWidget* parent) {
    return new QLabel(GetLocalizedQString(text), parent);
}

} // namespace

// boxKind uses the numbering 1 to 5 of the source loop below. It decides which source box is left
// out and whether the content position or the missing-box option is shown; the settings connected
// are the same for every kind.
GMOvChangeBox::GMOvChangeBox(GOVisitorBase* visitor, QWidget* parent, int32_t boxKind)
    : GMOvVisitorPane(visitor, parent), mBoxKind(boxKind) {
    // The four methods.
    auto* newRect = new QRadioButton(GetLocalizedQString(kChangeBoxNewRectText), this);
    auto* resize = new QRadioButton(GetLocalizedQString(kChangeBoxResizeText), this);
    mUseBoxSize = new QRadioButton(GetLocalizedQString(kChangeBoxUseBoxSizeText), this);
    auto* fitSelection = new QRadioButton(GetLocalizedQString(kChangeBoxFitSelectionText), this);
    QRadioButton* const methods[] = {newRect, resize, mUseBoxSize, fitSelection};
    auto* methodGroup = new QButtonGroup(this);
    methodGroup->setExclusive(true);
    GDict<QAbstractButton*, int32_t> methodValues;
    for (int32_t i = 0; i < 4; ++i) {
        methods[i]->setObjectName(QStringLiteral("Type#") + QString::number(i));
        methodGroup->addButton(methods[i]);
        // Button i stores i + 1, so the names run from Type#0 to Type#3 while the values run from
        // 1 to 4: "Type#2", the box-size method, stores 3.
        methodValues.Set(methods[i], i + 1);
    }

    // 2. The new rectangle.
    auto* rectGroup = new QGroupBox(this);
    mLowerLeftX = MakeChangeBoxLength(rectGroup, false);
    mLowerLeftY = MakeChangeBoxLength(rectGroup, false);
    mUpperRightX = MakeChangeBoxLength(rectGroup, false);
    mUpperRightY = MakeChangeBoxLength(rectGroup, false);
    auto* rectGrid = new QGridLayout;
    rectGrid->addWidget(MakeChangeBoxLabel(kChangeBoxLowerLeftText, rectGroup), 0, 0);
    rectGrid->addWidget(mLowerLeftX, 0, 1);
    rectGrid->addWidget(mLowerLeftY, 0, 2);
    rectGrid->addWidget(MakeChangeBoxLabel(kChangeBoxUpperRightText, rectGroup), 1, 0);
    rectGrid->addWidget(mUpperRightX, 1, 1);
    rectGrid->addWidget(mUpperRightY, 1, 2);
    rectGrid->setColumnStretch(3, 1);
    // The area picker is built only when a hook for it is installed. Without one the grid becomes
    // the group's own layout; with one it sits beside the picker in a row, because a widget can
    // have just one layout.
    if (GetAreaSelectionHook()) {
        mAreaWidget = new GMOvSelectAreaWidget(false, rectGroup);
        mAreaWidget->setObjectName(QStringLiteral("AreaWidget"));
        auto* rectRow = new QHBoxLayout(rectGroup);
        rectRow->addLayout(rectGrid);
        rectRow->addWidget(mAreaWidget);
        // The lambda looks the members up when it runs, so it may use mIgnorePageMatrix, which is
        // created further down.
        connect(mAreaWidget, &GMOvSelectAreaWidget::areaChanged, this, [this] { TakeArea(); });
    } else {
        rectGroup->setLayout(rectGrid);
    }

    // 4. The margins.
    auto* resizeGroup = new QGroupBox(this);
    auto* leftResize = MakeChangeBoxLength(resizeGroup, true);
    auto* topResize = MakeChangeBoxLength(resizeGroup, true);
    auto* rightResize = MakeChangeBoxLength(resizeGroup, true);
    auto* bottomResize = MakeChangeBoxLength(resizeGroup, true);
    auto* resizeGrid = new QGridLayout(resizeGroup);
    resizeGrid->addWidget(MakeChangeBoxLabel(kChangeBoxLeftText, resizeGroup), 0, 0);
    resizeGrid->addWidget(leftResize, 0, 1);
    resizeGrid->addWidget(MakeChangeBoxLabel(kChangeBoxTopText, resizeGroup), 0, 2);
    resizeGrid->addWidget(topResize, 0, 3);
    resizeGrid->addWidget(MakeChangeBoxLabel(kChangeBoxRightText, resizeGroup), 1, 0);
    resizeGrid->addWidget(rightResize, 1, 1);
    resizeGrid->addWidget(MakeChangeBoxLabel(kChangeBoxBottomText, resizeGroup), 1, 2);
    resizeGrid->addWidget(bottomResize, 1, 3);
    resizeGrid->setColumnStretch(4, 1);

    // 6. The source boxes: every box but the pane's own, in ascending order, exclusive by
    // their parent.
    auto* sourceGroup = new QGroupBox(this);
    auto* sourceGrid = new QGridLayout(sourceGroup);
    GDict<QAbstractButton*, GOPage::PageBoxType> sourceValues;
    int32_t place = 0;
    for (int32_t box = 1; box <= 5; ++box) {
        // With the media box as the pane's own, boxes 2 to 5 remain and fill two rows of two.
        // place counts the buttons made, not the kinds, so the grid and the object names have no
        // gap: in a pane for box 3, box 4 gets place 2, which is row 1, column 0.
        if (box == mBoxKind)
            continue;
        auto* button =
            new QRadioButton(GetLocalizedQString(kChangeBoxFirstBoxText + box - 1), sourceGroup);
        button->setObjectName(QStringLiteral("PageBoxToType#") + QString::number(place));
        sourceGrid->addWidget(button, place / 2, place % 2);
        sourceValues.Set(button, static_cast<GOPage::PageBoxType>(box));
        ++place;
    }
    sourceGrid->setColumnStretch(2, 1);

    // 8. The offsets around the selection.
    auto* aroundGroup = new QGroupBox(this);
    auto* leftAround = MakeChangeBoxLength(aroundGroup, true);
    auto* topAround = MakeChangeBoxLength(aroundGroup, true);
    auto* rightAround = MakeChangeBoxLength(aroundGroup, true);
    auto* bottomAround = MakeChangeBoxLength(aroundGroup, true);
    auto* aroundGrid = new QGridLayout(aroundGroup);
    aroundGrid->addWidget(MakeChangeBoxLabel(kChangeBoxOffsetsText, aroundGroup), 0, 0);
    aroundGrid->addWidget(MakeChangeBoxLabel(kChangeBoxLeftText, aroundGroup), 0, 1);
    aroundGrid->addWidget(leftAround, 0, 2);
    aroundGrid->addWidget(MakeChangeBoxLabel(kChangeBoxTopText, aroundGroup), 0, 3);
    aroundGrid->addWidget(topAround, 0, 4);
    aroundGrid->addWidget(MakeChangeBoxLabel(kChangeBoxRightText, aroundGroup), 1, 1);
    aroundGrid->addWidget(rightAround, 1, 2);
    aroundGrid->addWidget(MakeChangeBoxLabel(kChangeBoxBottomText, aroundGroup), 1, 3);
    aroundGrid->addWidget(bottomAround, 1, 4);
    aroundGrid->setColumnStretch(5, 1);

    // 9. The options of every method.
    auto* onlyIfDiffer =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeBoxOnlyIfDifferText), this);
    mIgnorePageMatrix =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeBoxIgnoreMatrixText), this);
    auto* options = new QVBoxLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(onlyIfDiffer);
    options->addWidget(mIgnorePageMatrix);

    // 10. Where the content goes (the media box) or whether a missing box is made (the others);
    // the one not offered is built hidden and keeps showing the action's value.
    auto* contentGroup = new QGroupBox(GetLocalizedQString(kChangeBoxContentGroupText), this);
    contentGroup->setObjectName(QStringLiteral("PositionPageContent"));
    auto* anchor = new QComboBox(contentGroup);
    GDict<int32_t, int32_t> anchorValues;
    for (const auto& item : kChangeBoxAnchors) {
        // Keyed by item index, taken before the item is added: item 4 is paired with 2 and item 2
        // with 4.
        anchorValues.Set(anchor->count(), item.value);
        anchor->addItem(GetLocalizedQString(item.text));
    }
    auto* contentRow = new QHBoxLayout(contentGroup);
    contentRow->addWidget(MakeChangeBoxLabel(kChangeBoxAnchorLabelText, contentGroup));
    contentRow->addWidget(anchor);
    contentRow->addStretch();
    auto* requireBox =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeBoxRequireBoxText), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(newRect);
    column->addWidget(rectGroup);
    column->addWidget(resize);
    column->addWidget(resizeGroup);
    column->addWidget(mUseBoxSize);
    column->addWidget(sourceGroup);
    column->addWidget(fitSelection);
    column->addWidget(aroundGroup);
    column->addLayout(options);
    // The control not offered is left out of the column, and a child outside the layout would be
    // drawn at the pane's top-left corner, over the first button, if it were not hidden. Its
    // handler is added below all the same.
    if (mBoxKind == GOPage::kMediaBox) {
        column->addWidget(contentGroup);
        requireBox->hide();
    } else {
        column->addWidget(requireBox);
        contentGroup->hide();
    }
    column->addStretch(1);
    // The column has to be filled by now, since the hint is computed from what the layout holds.
    setMinimumSize(sizeHint());

    // Each group is offered while its method is chosen.
    auto* connector = new GalvRadioPaneConnector(this);
    connector->AddPane(newRect, rectGroup);
    connector->AddPane(resize, resizeGroup);
    connector->AddPane(mUseBoxSize, sourceGroup);
    connector->AddPane(fitSelection, aroundGroup);

    AddHandler(
        new GalvRadioButtonHandler<GOPage::PageBoxType>(GBuffer("PageBoxToType"), sourceValues));
    AddHandler(new GalvCheckBoxHandler(GBuffer("OnlyIfPagesDiffer"), onlyIfDiffer));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreUserUnit"), mIgnorePageMatrix));
    AddHandler(new GalvRadioButtonHandler<int32_t>(GBuffer("Type"), methodValues));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("TransformType"), anchor, anchorValues));
    AddHandler(new GalvCheckBoxHandler(GBuffer("AddMissingBox"), requireBox));
    // The four settings are sides while the fields are corners: the lower left corner gives left
    // and bottom, the upper right gives right and top.
    AddHandler(new GalvUnitLineEditHandler(GBuffer("LeftNewPageBoxRect"), mLowerLeftX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RightNewPageBoxRect"), mUpperRightX));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TopNewPageBoxRect"), mUpperRightY));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("BottomNewPageBoxRect"), mLowerLeftY));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("LeftResize"), leftResize));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RightResize"), rightResize));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TopResize"), topResize));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("BottomResize"), bottomResize));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("LeftAround"), leftAround));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("RightAround"), rightAround));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("TopAround"), topAround));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("BottomAround"), bottomAround));

    // After the handlers, so that their reads do not run it.
    for (GvvUnitSpinBoxWithVariable* corner :
         {mLowerLeftX, mLowerLeftY, mUpperRightX, mUpperRightY})
        connect(corner, SIGNAL(ValueChanged(double)), this, SLOT(ValidateNewRect()));
    // Switching methods toggles two buttons, so the slot runs twice; it works from the current
    // state alone, and the repeat does no harm.
    for (QRadioButton* method : methods)
        connect(method, SIGNAL(toggled(bool)), this, SLOT(UpdateIgnorePageMatrixEnabling()));
    // The handlers were added before these connections, so a method chosen by them has not reached
    // the slot; this call sets the first state.
    UpdateIgnorePageMatrixEnabling();
}

GMOvChangeBox::~GMOvChangeBox() = default;

void GMOvChangeBox::ValidateNewRect() {
    // The values set here announce themselves again; the first call does all the work.
    if (mValidating)
        return;
    mValidating = true;
    const double x0 = mLowerLeftX->value();
    const double y0 = mLowerLeftY->value();
    const double x1 = mUpperRightX->value();
    const double y1 = mUpperRightY->value();
    // Crossed corners are swapped per axis: x values 200 and 50 become left 50 and right 200.
    const double left = std::min(x0, x1);
    const double bottom = std::min(y0, y1);
    // Equal values would leave no extent on that axis, so the right or top side moves out by 1.0:
    // 100 and 100 become 100 and 101.
    const double right = x0 == x1 ? x1 + 1.0 : std::max(x0, x1);
    const double top = y0 == y1 ? y1 + 1.0 : std::max(y0, y1);
    mLowerLeftX->setValue(left);
    mLowerLeftY->setValue(bottom);
    mUpperRightX->setValue(right);
    mUpperRightY->setValue(top);
    // Lowered after the last setValue; any earlier, and a field's signal would start the check
    // again halfway through.
    mValidating = false;
}

void GMOvChangeBox::UpdateIgnorePageMatrixEnabling() {
    // Disabling leaves the check mark as it is, so choosing another method offers it again with
    // its old state.
    mIgnorePageMatrix->setEnabled(!mUseBoxSize->isChecked());
}

void GMOvChangeBox::TakeArea() {
    GRectBase<double> area;
    // The check box decides in which form the area is asked for, so that it agrees with how the
    // pane is set to treat the page matrix.
    const int32_t mode = mIgnorePageMatrix->isChecked() ? GMOvSelectAreaWidget::kWithoutPageMatrix
                                                        : GMOvSelectAreaWidget::kAsGiven;
    // A missing picker or a failed GetArea leaves the four fields untouched.
    if (!mAreaWidget || !mAreaWidget->GetArea(area, mode))
        return;
    // Checked once all four are in: checked one by one, an area beyond the current rectangle
    // would be swapped against the corners it replaces.
    mValidating = true;
    // Suppose the x fields hold 0 and 100 and the area spans 200 to 300. Checked after the first
    // setValue, 200 and 100 would be swapped to 100 and 200, and the later 300 would leave 100 to
    // 300.
    mLowerLeftX->setValue(area.mX0);
    mLowerLeftY->setValue(area.mY0);
    mUpperRightX->setValue(area.mX1);
    mUpperRightY->setValue(area.mY1);
    mValidating = false;
    // The fields' signals had no effect while the flag was set, so the check is run here by hand;
    // it also orders an area whose corners came in crossed.
    ValidateNewRect();
}
