/*
 * Builds a pane with two check boxes, a block of mark colour rows and a deviation field, and binds
 * them to settings of the visitor by key. The colour rows live in a helper object, which is given
 * the pane and its column, adds its own handlers and exposes its extra-colour box and colour pane.
 * After construction the one piece of logic left here is the slot that enables the colour pane
 * when the extra-colour box is checked.
 */
#include "ui/fix-action-panes/GMOvChangeSetBoxFromMarks.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeSetBoxFromMarksHeadingText = 494552;
constexpr int32_t kChangeSetBoxFromMarksFirstText = 494553;
constexpr int32_t kChangeSetBoxFromMarksSecondText = 494554;
constexpr int32_t kChangeSetBoxFromMarksColorsText = 494481;
constexpr int32_t kChangeSetBoxFromMarksDeviationText = 494485;
constexpr double kChangeSetBoxFromMarksMaxDeviation = 99.9;
constexpr int kChangeSetBoxFromMarksDeviationGap = 20;

} // namespace

GMOvChangeSetBoxFromMarks::GMOvChangeSetBoxFromMarks(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* first =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeSetBoxFromMarksFirstText), this);
    auto* second =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kChangeSetBoxFromMarksSecondText), this);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* deviation = new GvvUnitSpinBoxWithVariable(this);

    // The field is limited to 0 up to 99.9, so a deviation of 100 is out of range.
    deviation->setMinimum(0);
    deviation->setMaximum(kChangeSetBoxFromMarksMaxDeviation);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kChangeSetBoxFromMarksHeadingText), this));
    column->addWidget(first);
    column->addWidget(second);
    column->addWidget(line);
    // A box layout keeps the order in which things are added, so this has to run between adding
    // the line and adding the gap for the colour rows to stand between them.
    mColors =
        std::make_unique<GMOvMarkColorRows>(this, column, kChangeSetBoxFromMarksColorsText, 1);
    column->addSpacing(kChangeSetBoxFromMarksDeviationGap);
    auto* deviationRow = new QHBoxLayout;
    deviationRow->addWidget(
        new QLabel(GetLocalizedQString(kChangeSetBoxFromMarksDeviationText), this));
    deviationRow->addWidget(deviation);
    deviationRow->addStretch(0);
    column->addLayout(deviationRow);
    column->addStretch(1);

    AddHandler(new GalvCheckBoxHandler(GBuffer("SetTrimBox"), first));
    AddHandler(new GalvCheckBoxHandler(GBuffer("SetBleedBox"), second));
    // The colour rows bind their own settings; they are called here so that their handlers come
    // between those of the check boxes and the deviation.
    mColors->AddHandlers(this);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Deviation"), deviation));

    // The starting state is set directly because the connection below reports only later changes
    // of the box. The text-based connect is resolved at run time, so renaming the slot or changing
    // its int parameter still compiles but leaves the box without effect.
    mColors->UpdateEnabling(false);
    connect(mColors->ExtraColorBox(), SIGNAL(stateChanged(int)), this,
            SLOT(UseExtraColorClicked(int)));
}

GMOvChangeSetBoxFromMarks::~GMOvChangeSetBoxFromMarks() = default;

// Only the fully checked state (2) enables the colour pane; 0 and the partial state 1 disable it.
// On checking, the pane is also asked to make sure it holds a valid colour, while unchecking
// leaves its colour alone.
void GMOvChangeSetBoxFromMarks::UseExtraColorClicked(int inState) {
    const bool checked = inState == Qt::Checked;
    mColors->ColorPane()->setEnabled(checked);
    if (checked)
        mColors->ColorPane()->EnsureValidColor();
}
