/*
 * Builds a lead text above a row with a comparison popup and a count field, and ties these two to
 * the settings CompareOperator and CompareValue. The popup is filled from one localized list, and
 * the index of the chosen item, not its text, decides what is stored.
 */
#include "ui/select-action-panes/GMOvSelectPageByNumberOfNodes.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPageNodesLeadText = 5204040;
constexpr int32_t kPageNodesComparisons = 440000;
constexpr int kPageNodesCountWidth = 50;

} // namespace

GMOvSelectPageByNumberOfNodes::GMOvSelectPageByNumberOfNodes(GOVisitorBase* visitor,
                                                             QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* comparison = new QComboBox(this);
    // One id brings the whole list of comparisons; its order must fit the 1 to 6 mapping below.
    comparison->addItems(GetLocalizedQStringList(kPageNodesComparisons));
    GvvLineEditWithVariable* count = CreateCountField(this, kPageNodesCountWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(comparison);
    row->addWidget(count);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kPageNodesLeadText), this));
    column->addLayout(row);
    column->addStretch(1);

    // This action keeps its comparison as a plain long.
    GDict<int32_t, int32_t> comparisons;
    // Item i stores i + 1: the first item stores 1 and the sixth stores 6. Handler and map both
    // use int32_t, not the operator enum, to fit the setting.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("CompareOperator"), comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("CompareValue"), count));
}

GMOvSelectPageByNumberOfNodes::~GMOvSelectPageByNumberOfNodes() = default;
