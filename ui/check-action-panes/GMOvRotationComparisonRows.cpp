/*
 * Builds the pane that compares a rotation with an angle: a comparison popup, an angle field and
 * two option boxes, each bound to its own setting. The widgets are made and laid out first and the
 * handlers added last, so the handlers find a complete pane.
 */
#include "ui/check-action-panes/GMOvRotationComparisonRows.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRotationRowsDegreesText = 5300901;
constexpr int32_t kRotationRowsNormalizeText = 5300902;
constexpr int32_t kRotationRowsIgnoreText = 5300903;
constexpr int32_t kRotationRowsComparisons = 440000;
// Used for both ends, so the angle field accepts whole degrees from -180 to 180.
constexpr int32_t kRotationRowsLimit = 180;

} // namespace

void BuildRotationComparisonRows(GMOvVisitorPane* pane, int32_t leadTextId) {
    auto* comparison = new QComboBox(pane);
    // The items come from a text list, while the stored operators come from the index map below.
    // The two are matched by position alone, so the list's order must not change without the map.
    comparison->addItems(GetLocalizedQStringList(kRotationRowsComparisons));
    auto* angle = new GvvLineEditWithVariable(pane);
    // A line edit does not take ownership of its validator, so the field is also passed as the
    // parent and the validator is destroyed with it.
    angle->setValidator(new GQUIIntValidator(-kRotationRowsLimit, kRotationRowsLimit, angle));
    auto* normalize =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRotationRowsNormalizeText), pane);
    auto* ignore = new GvvCheckBoxWithVariable(GetLocalizedQString(kRotationRowsIgnoreText), pane);

    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(GetLocalizedQString(leadTextId), pane));
    first->addWidget(comparison);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->addWidget(angle);
    second->addWidget(new QLabel(GetLocalizedQString(kRotationRowsDegreesText), pane));
    second->addStretch(1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(first);
    column->addLayout(second);
    column->addWidget(normalize);
    column->addWidget(ignore);
    column->addStretch(1);

    // The popup stores an operator rather than its index, which keeps the setting independent of
    // the item's position as long as the map is kept in step.
    GDict<int32_t, GComparatorBase::Operator> operators;
    pane->AddHandler(new GalvDataEntryHandler(GBuffer("Angle"), angle));
    pane->AddHandler(new GalvPopupHandler<GComparatorBase::Operator>(
        GBuffer("CompareRotation"), comparison, MakeIndexOperatorMap(operators)));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("NormalizeTo_0_45"), normalize));
    pane->AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreAligned"), ignore));
}
