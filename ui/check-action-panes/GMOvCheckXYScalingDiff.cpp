/*
 * Builds a pane that reads as one sentence, a label, a whole-number field and a closing label, and
 * binds the field to "ScalingDifferenceLimit". The field's validator is given the range 0 to 100.
 */
#include "ui/check-action-panes/GMOvCheckXYScalingDiff.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kXYScalingDiffLeadText = 472030;
constexpr int32_t kXYScalingDiffPercentText = 472031;

} // namespace

GMOvCheckXYScalingDiff::GMOvCheckXYScalingDiff(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* limit = new GvvLineEditWithVariable(this);
    limit->setFixedWidth(80);
    limit->setValidator(new GQUIIntValidator(0, 100, limit));
    // This layout has no parent yet; addLayout below hands it to the column, which is the layout
    // installed on the pane.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kXYScalingDiffLeadText), this));
    row->addWidget(limit);
    row->addWidget(new QLabel(GetLocalizedQString(kXYScalingDiffPercentText), this));
    // Even with factor 0 the stretch is an expanding spacer, so it takes the leftover width and
    // keeps the closing label next to the field.
    row->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    AddHandler(new GalvDataEntryHandler(GBuffer("ScalingDifferenceLimit"), limit));
}

GMOvCheckXYScalingDiff::~GMOvCheckXYScalingDiff() = default;
