/*
 * Builds two rows, one that picks a compression filter and one that pairs a comparison with a
 * percentage, and ties the three controls to their settings through handlers. The popups do not
 * store their positions directly: a map turns each position into a filter code or a comparison
 * operator. The layout is finished before the handlers are added.
 */
#include "ui/check-action-panes/GMOvCheckImageCompression.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckImageCompressionLead = 405265;
constexpr int32_t kCheckImageCompressionFilters = 405251;
constexpr int32_t kCheckImageCompressionTail = 405266;
constexpr int32_t kCheckImageCompressionComparisons = 440000;
constexpr int32_t kCheckImageCompressionUnit = 405268;
constexpr int kCheckImageCompressionFieldWidth = 50;
// This is the smallest step three decimals can express, so the field's range excludes zero but
// allows any positive value it can show, up to the upper limit.
constexpr double kCheckImageCompressionMinimum = 0.001;
constexpr int32_t kCheckImageCompressionDecimals = 3;
// "CCITT" stores filter code 2, the items after it count on.
constexpr int32_t kCheckImageCompressionFirstFilter = 2;

} // namespace

GMOvCheckImageCompression::GMOvCheckImageCompression(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* filter = new QComboBox(this);
    filter->addItems(GetLocalizedQStringList(kCheckImageCompressionFilters));
    auto* comparison = new QComboBox(this);
    comparison->addItems(GetLocalizedQStringList(kCheckImageCompressionComparisons));
    auto* ratio = new GvvLineEditWithVariable(this);
    ratio->setFixedWidth(kCheckImageCompressionFieldWidth);
    // The field is the validator's parent, so Qt deletes the validator along with it.
    ratio->setValidator(new GQUIDoubleValidator(kCheckImageCompressionMinimum,
                                                kDefaultDoubleFieldLimit,
                                                kCheckImageCompressionDecimals, ratio));

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->addWidget(new QLabel(GetLocalizedQString(kCheckImageCompressionLead), this));
    filterRow->addWidget(filter);
    filterRow->addWidget(new QLabel(GetLocalizedQString(kCheckImageCompressionTail), this));
    filterRow->addStretch(0);
    auto* ratioRow = new QHBoxLayout;
    ratioRow->setContentsMargins(0, 0, 0, 0);
    ratioRow->addWidget(comparison);
    ratioRow->addWidget(ratio);
    ratioRow->addWidget(new QLabel(GetLocalizedQString(kCheckImageCompressionUnit), this));
    ratioRow->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(filterRow);
    column->addLayout(ratioRow);
    column->addStretch(1);

    GDict<int32_t, int32_t> filters;
    // The map is sized from the popup's own count, so the items must be added before this point.
    // With codes starting at 2, position 0 stores 2 and position 3 stores 5.
    AddHandler(new GalvPopupHandler<int32_t>(
        GBuffer("FilterType"), filter,
        MakeIndexValueMap(filters, filter->count(), kCheckImageCompressionFirstFilter)));
    GDict<int32_t, GComparatorBase::Operator> operators;
    // The value stored is an operator and not an integer, so this handler and its map use the
    // operator type. The order of the localized comparisons must match the order the shared map
    // assumes.
    AddHandler(new GalvPopupHandler<GComparatorBase::Operator>(
        GBuffer("CompareOperator"), comparison, MakeIndexOperatorMap(operators)));
    // The ratio needs no map, as its handler works on the field itself.
    AddHandler(new GalvDataEntryHandler(GBuffer("CompressionValue"), ratio));
}

GMOvCheckImageCompression::~GMOvCheckImageCompression() = default;
