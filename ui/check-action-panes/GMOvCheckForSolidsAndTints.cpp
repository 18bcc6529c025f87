/*
 * Builds a single row with a lead text, a narrow number field and a percent text, and ties the
 * field to its setting through a data-entry handler. The field is kept as a member because the
 * class hands it out through a getter.
 */
#include "ui/check-action-panes/GMOvCheckForSolidsAndTints.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSolidsAndTintsLead = 5300820;
constexpr int32_t kSolidsAndTintsPercent = 5203587;
constexpr int kSolidsAndTintsFieldWidth = 50;
constexpr int32_t kSolidsAndTintsDecimals = 4;

} // namespace

GMOvCheckForSolidsAndTints::GMOvCheckForSolidsAndTints(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mThreshold(new GvvLineEditWithVariable(this)) {
    mThreshold->setFixedWidth(kSolidsAndTintsFieldWidth);
    // The value is a percentage from 0 to 100 with up to four decimals, such as 99.1234. The field
    // is the validator's parent and deletes it.
    mThreshold->setValidator(new GQUIDoubleValidator(0, 100, kSolidsAndTintsDecimals, mThreshold));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(kSolidsAndTintsLead), this));
    row->addWidget(mThreshold);
    row->addWidget(new QLabel(GetLocalizedQString(kSolidsAndTintsPercent), this));
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("SolidnessThreshold"), mThreshold));
}

GMOvCheckForSolidsAndTints::~GMOvCheckForSolidsAndTints() = default;
