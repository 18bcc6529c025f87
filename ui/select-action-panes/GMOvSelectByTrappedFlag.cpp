/*
 * Shows two labelled popups, for the wanted trapped state and for the metadata location, and binds
 * each to its setting through an index map. The state needs a table because its codes don't follow
 * the order of its items, while the location simply stores its index. All of this happens in the
 * constructor.
 */
#include "ui/select-action-panes/GMOvSelectByTrappedFlag.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectTrappedFlagLabel = 405072;
// "unknown", "not trapped", "trapped", stored as 1, 3 and 2.
constexpr int32_t kSelectTrappedFlagConditions = 405073;
// Indexed by popup item. If the texts are reordered, this table must follow, or a stored state
// would appear under another label.
const int32_t kSelectTrappedFlagConditionValues[] = {1, 3, 2};
constexpr int32_t kSelectTrappedFlagReadFromLabel = 494380;
// The five metadata locations, the most recent first, stored as 0 to 4.
constexpr int32_t kSelectTrappedFlagSources = 494382;

// The margins are zero so that both rows start at the same left edge. The caller takes over the
// row by adding it to its column.
QHBoxLayout* SelectTrappedFlagRow(QWidget* pane, int32_t labelId, QComboBox* popup) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(GetLocalizedQString(labelId), pane));
    row->addWidget(popup);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvSelectByTrappedFlag::GMOvSelectByTrappedFlag(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* condition = new QComboBox(this);
    condition->addItems(GetLocalizedQStringList(kSelectTrappedFlagConditions));
    auto* readFrom = new QComboBox(this);
    readFrom->addItems(GetLocalizedQStringList(kSelectTrappedFlagSources));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(SelectTrappedFlagRow(this, kSelectTrappedFlagLabel, condition));
    column->addLayout(SelectTrappedFlagRow(this, kSelectTrappedFlagReadFromLabel, readFrom));
    column->addStretch(1);

    GDict<int32_t, int32_t> conditions;
    // Counts along with the value loop and yields the pairs 0 to 1, 1 to 3 and 2 to 2.
    int32_t index = 0;
    for (int32_t value : kSelectTrappedFlagConditionValues)
        conditions.Set(index++, value);
    GDict<int32_t, int32_t> sources;
    AddHandler(
        new GalvPopupHandler<int32_t>(GBuffer("TrappedFlagCondition"), condition, conditions));
    // Five entries from 0, one for each location text; a longer list would need a larger count
    // here.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ReadFrom"), readFrom,
                                             MakeIndexValueMap(sources, 5, 0)));
}

GMOvSelectByTrappedFlag::~GMOvSelectByTrappedFlag() = default;
