/*
 * Lays out two check boxes, each with an indented colour pane below it, and ties all four widgets
 * to visitor settings through handlers. The constructor takes the first enabling of the colour
 * panes from the boxes and only then connects both boxes to one slot. From then on a change of
 * either box updates both colour panes, derives State from the two boxes together and commits.
 * State has no handler here; the slot is what writes it.
 */
#include "ui/select-action-panes/GMOvSelectColorUI.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectColorUIFillText = 471200;
constexpr int32_t kSelectColorUIStrokeText = 471201;
constexpr int kSelectColorUIIndent = 15;
constexpr int32_t kSelectColorUIFillOnly = 2;
constexpr int32_t kSelectColorUIStrokeOnly = 3;
constexpr int32_t kSelectColorUIBoth = 4;

// The trailing stretch takes the spare width, so the widget stays at its own size, 15 pixels in
// from the left. Adding the row to the column hands the row over to it, so it needs no parent of
// its own.
void SelectColorUIIndented(QVBoxLayout* column, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addSpacing(kSelectColorUIIndent);
    row->addWidget(widget);
    row->addStretch();
    column->addLayout(row);
}

} // namespace

GMOvSelectColorUI::GMOvSelectColorUI(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mHasFill = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectColorUIFillText), this);
    mFill = new GMOvMutatorColorPane(this);
    mFill->setObjectName(QStringLiteral("FillColor"));
    mHasStroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectColorUIStrokeText), this);
    mStroke = new GMOvMutatorColorPane(this);
    mStroke->setObjectName(QStringLiteral("StrokeColor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mHasFill);
    SelectColorUIIndented(column, mFill);
    column->addWidget(mHasStroke);
    SelectColorUIIndented(column, mStroke);
    column->addStretch(1);

    // Handlers come before the isChecked calls below, so the enabling reflects whatever a handler
    // has put into the boxes.
    AddHandler(new GalvCheckBoxHandler(GBuffer("HasFillColor"), mHasFill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("HasStrokeColor"), mHasStroke));
    AddHandler(MakeColorPaneHandler("FillColor", mFill));
    AddHandler(MakeColorPaneHandler("StrokeColor", mStroke));
    mFill->setEnabled(mHasFill->isChecked());
    mStroke->setEnabled(mHasStroke->isChecked());
    // Connected last, so changes to the boxes during construction do not reach the slot and write
    // no State. These string-based connections are matched at run time: renaming the slot still
    // compiles but breaks the link.
    connect(mHasFill, SIGNAL(stateChanged(int)), this, SLOT(CheckBoxClicked(int)));
    connect(mHasStroke, SIGNAL(stateChanged(int)), this, SLOT(CheckBoxClicked(int)));
}

GMOvSelectColorUI::~GMOvSelectColorUI() = default;

void GMOvSelectColorUI::CheckBoxClicked(int) {
    const bool fill = mHasFill->isChecked();
    const bool stroke = mHasStroke->isChecked();
    // The test for both must come first, since fill is also true then and would yield 2. With both
    // checked the result is 4; clearing stroke gives 2 and disables the stroke pane.
    const int32_t state = fill && stroke ? kSelectColorUIBoth
                          : fill         ? kSelectColorUIFillOnly
                                         : kSelectColorUIStrokeOnly;
    mFill->setEnabled(fill);
    mStroke->setEnabled(stroke);
    mFill->EnsureValidColor();
    mStroke->EnsureValidColor();
    // Set before the commit, so that the commit covers the new State.
    GetVisitor()->SetSetting(GBuffer("State"),
                             GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(state)));
    CommitVisitorSettings();
}
