/*
 * Builds a form that reads as a sentence: a box to measure from, a comparison and a distance, then
 * the sides concerned. Every input is bound to its setting by a handler in the constructor. The
 * mirror box also has behaviour here: its signal runs MirrorSidesChanged, which renames the left
 * and right boxes. For that reason these three widgets are members, while the others are locals
 * kept alive by their parent.
 */
#include "ui/check-action-panes/GMOvCheckBleedBoxWithBox.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kBleedWithBoxBetweenText = 5203540;
constexpr int32_t kBleedWithBoxAndText = 5203541;
constexpr int32_t kBleedWithBoxMustBeText = 5203542;
constexpr int32_t kBleedWithBoxBoxes = 5203543; // "crop box", "trim box"
constexpr int32_t kBleedWithBoxComparisons = 440000;
constexpr int32_t kBleedWithBoxSidesText = 5203634;
constexpr int32_t kBleedWithBoxLeftText = 5203630;
constexpr int32_t kBleedWithBoxRightText = 5203631;
constexpr int32_t kBleedWithBoxBottomText = 5203632;
constexpr int32_t kBleedWithBoxTopText = 5203633;
constexpr int32_t kBleedWithBoxMirrorText = 5203635;
constexpr int32_t kBleedWithBoxInnerText = 5203636;
constexpr int32_t kBleedWithBoxOuterText = 5203637;
constexpr int kBleedWithBoxPointsWidth = 80;
constexpr int kBleedWithBoxSpacing = 10;
constexpr int kBleedWithBoxIndent = 15;

// The check asks how the bleed box lies to the chosen box, so each comparison word is stored as
// its opposite: "less than" as "more than or equal to", and so on.
GDict<int32_t, int32_t>& BleedWithBoxComparisons(GDict<int32_t, int32_t>& values) {
    // Whatever the caller's dictionary held is replaced. The same object is returned, so the
    // reference lasts as long as the caller's variable.
    values = GDict<int32_t, int32_t>(5);
    // The position is the item, the value its stored code. Opposites come in pairs if code n is
    // read as item n - 1: item 0 stores 5 and item 4 stores 1, item 1 stores 6 and item 5 stores
    // 2, items 2 and 3 store 4 and 3. The ink coverage check shows the same word list but stores 6
    // for item 0, so the two tables cannot be swapped.
    const int32_t stored[] = {5, 6, 4, 3, 1, 2};
    for (int32_t i = 0; i < 6; ++i)
        values.Set(i, stored[i]);
    return values;
}

} // namespace

GMOvCheckBleedBoxWithBox::GMOvCheckBleedBoxWithBox(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* box = new QComboBox(this);
    box->addItems(GetLocalizedQStringList(kBleedWithBoxBoxes));
    auto* comparison = new QComboBox(this);
    comparison->addItems(GetLocalizedQStringList(kBleedWithBoxComparisons));
    auto* points = new GvvUnitSpinBoxWithVariable(this);
    points->setFixedWidth(kBleedWithBoxPointsWidth);
    mLeft = new GvvCheckBoxWithVariable(GetLocalizedQString(kBleedWithBoxLeftText), this);
    mRight = new GvvCheckBoxWithVariable(GetLocalizedQString(kBleedWithBoxRightText), this);
    auto* top = new GvvCheckBoxWithVariable(GetLocalizedQString(kBleedWithBoxTopText), this);
    auto* bottom = new GvvCheckBoxWithVariable(GetLocalizedQString(kBleedWithBoxBottomText), this);
    mMirror = new GvvCheckBoxWithVariable(GetLocalizedQString(kBleedWithBoxMirrorText), this);

    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(new QLabel(GetLocalizedQString(kBleedWithBoxBetweenText), this));
    first->addWidget(box);
    first->addWidget(new QLabel(GetLocalizedQString(kBleedWithBoxAndText), this));
    first->addStretch(0);
    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->addWidget(new QLabel(GetLocalizedQString(kBleedWithBoxMustBeText), this));
    second->addWidget(comparison);
    second->addWidget(points);
    second->addStretch(0);
    auto* sides = new QVBoxLayout;
    sides->setContentsMargins(0, 0, 0, 0);
    for (QWidget* side : {static_cast<QWidget*>(mLeft), static_cast<QWidget*>(mRight),
                          static_cast<QWidget*>(top), static_cast<QWidget*>(bottom)})
        sides->addWidget(side);
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(0, 0, 0, 0);
    indented->addSpacing(kBleedWithBoxIndent);
    indented->addLayout(sides);
    indented->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(first);
    column->addLayout(second);
    column->addSpacing(kBleedWithBoxSpacing);
    column->addWidget(new QLabel(GetLocalizedQString(kBleedWithBoxSidesText), this));
    column->addLayout(indented);
    column->addWidget(mMirror);
    column->addStretch(1);

    // Item 0 is the crop box (2), item 1 the trim box (4).
    GDict<int32_t, int32_t> comparisons;
    GDict<int32_t, int32_t> boxes;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperation"), comparison,
                                             BleedWithBoxComparisons(comparisons)));
    // The map has two entries that start at 2 and go up by 2: item 0 gives 2 + 0 * 2 = 2, item 1
    // gives 2 + 1 * 2 = 4.
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("PageBox2"), box, MakeIndexValueMap(boxes, 2, 2, 2)));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Points"), points));
    // The setting belongs to the widget, not to its label: with mirroring on, the box that reads
    // inner still stores BleedLeft and the one that reads outer BleedRight.
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedLeft"), mLeft));
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedRight"), mRight));
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedTop"), top));
    AddHandler(new GalvCheckBoxHandler(GBuffer("BleedBottom"), bottom));
    AddHandler(new GalvCheckBoxHandler(GBuffer("MirrorMargins"), mMirror));

    // The signal comes on a change of state, so the direct call that follows is what sets the
    // labels for the state the box has now.
    connect(mMirror, &QCheckBox::stateChanged, this, &GMOvCheckBleedBoxWithBox::MirrorSidesChanged);
    MirrorSidesChanged();
}

GMOvCheckBleedBoxWithBox::~GMOvCheckBleedBoxWithBox() = default;

// Asks the box itself instead of taking the signal's argument, so it can also be called directly.
// Both states set both texts, which brings the plain names back when mirroring is switched off.
void GMOvCheckBleedBoxWithBox::MirrorSidesChanged() {
    const bool mirrored = mMirror->isChecked();
    mLeft->setText(GetLocalizedQString(mirrored ? kBleedWithBoxInnerText : kBleedWithBoxLeftText));
    mRight->setText(
        GetLocalizedQString(mirrored ? kBleedWithBoxOuterText : kBleedWithBoxRightText));
}
