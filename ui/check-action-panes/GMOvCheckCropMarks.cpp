/*
 * Builds the crop-mark check's pane from top to bottom: two check boxes, a line, the colour rows
 * of a GMOvMarkColorRows and the deviation field. Handlers tie the controls to their settings, and
 * UseExtraColorClicked then keeps the colour pane enabled in step with the extra-colour box.
 */
#include "ui/check-action-panes/GMOvCheckCropMarks.h"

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

constexpr int32_t kCheckCropMarksHeadingText = 494563;
constexpr int32_t kCheckCropMarksFirstText = 494488;
constexpr int32_t kCheckCropMarksSecondText = 494489;
constexpr int32_t kCheckCropMarksColorsText = 494481;
constexpr int32_t kCheckCropMarksDeviationText = 494485;
constexpr double kCheckCropMarksMaxDeviation = 2.7;
constexpr int kCheckCropMarksDeviationGap = 20;
constexpr int kCheckCropMarksFieldWidth = 80;

} // namespace

GMOvCheckCropMarks::GMOvCheckCropMarks(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* first = new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckCropMarksFirstText), this);
    auto* second =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kCheckCropMarksSecondText), this);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* deviation = new GvvUnitSpinBoxWithVariable(this);
    deviation->setFixedWidth(kCheckCropMarksFieldWidth);
    // The field is limited to 0 to 2.7, so a deviation can't be entered as negative.
    deviation->setMinimum(0);
    deviation->setMaximum(kCheckCropMarksMaxDeviation);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckCropMarksHeadingText), this));
    column->addWidget(first);
    column->addWidget(second);
    column->addWidget(line);
    // The colour rows are given the column itself, so the moment of this call decides their place
    // between the line and the deviation row.
    mColors = std::make_unique<GMOvMarkColorRows>(this, column, kCheckCropMarksColorsText, 1);
    column->addSpacing(kCheckCropMarksDeviationGap);
    auto* deviationRow = new QHBoxLayout;
    deviationRow->addWidget(new QLabel(GetLocalizedQString(kCheckCropMarksDeviationText), this));
    deviationRow->addWidget(deviation);
    deviationRow->addStretch(1);
    column->addLayout(deviationRow);
    column->addStretch(1);

    // The setting each box stands for is fixed here and not by its name: first is the trim marks,
    // second the bleed marks.
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckTrimMarks"), first));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckBleedMarks"), second));
    mColors->AddHandlers(this);
    AddHandler(new GalvUnitLineEditHandler(GBuffer("Deviation"), deviation));

    // The starting state is set before the signal is connected, so the slot below answers later
    // changes only.
    mColors->UpdateEnabling(false);
    connect(mColors->ExtraColorBox(), SIGNAL(stateChanged(int)), this,
            SLOT(UseExtraColorClicked(int)));
}

GMOvCheckCropMarks::~GMOvCheckCropMarks() = default;

// A partially checked box counts as not checked and disables the pane. The colour is made valid on
// checking alone; unchecking leaves it as it is.
void GMOvCheckCropMarks::UseExtraColorClicked(int inState) {
    const bool checked = inState == Qt::Checked;
    mColors->ColorPane()->setEnabled(checked);
    if (checked)
        mColors->ColorPane()->EnsureValidColor();
}
