/*
 * Lays out one grid row per quantity from a table, with a combo box for the rule and a field for
 * the decimals, and ties both to the setting names in that table. mRules and mDecimals are
 * parallel lists filled in the same loop pass, and UpdateVisibility relies on this to pair a combo
 * box with its field. It runs once after the handlers are added and then whenever a rule's
 * selection changes.
 */
#include "ui/fix-action-panes/GMOvChangeRoundingRules.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <iterator>

namespace {

constexpr int32_t kRoundingRulesHeadingText = 5203470;
constexpr int kRoundingRulesFieldWidth = 80;
constexpr int kRoundingRulesRuleMinimumWidth = 50;
// Position in kRoundingRulesItems of the entry with rule 0, the one that needs a number. It has to
// change along with the order of those entries.
constexpr int32_t kRoundingRulesDecimalsItem = 2;

struct RoundingRulesQuantity {
    int32_t label;
    const char* ruleKey;
    const char* decimalsKey;
    int row;
};

const RoundingRulesQuantity kRoundingRulesQuantities[] = {
    {5203471, "TextSize_Rule", "TextSize_Param1", 2},
    {5203472, "LineWidth_Rule", "LineWidth_Param1", 4},
    {5203473, "Coordinates_Rule", "Coordinates_Param1", 6},
};

// Item to text id and stored rule: keep, restore the default, round to decimals.
const struct {
    int32_t text;
    int32_t rule;
} kRoundingRulesItems[] = {{5203476, -2}, {5203475, -1}, {5203474, 0}};

} // namespace

GMOvChangeRoundingRules::GMOvChangeRoundingRules(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // Owned by the pane from the start, so that a handler that cannot read its setting leaves
    // nothing behind.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->addWidget(new QLabel(GetLocalizedQString(kRoundingRulesHeadingText), this), 0, 0, 1, 4);
    grid->setRowMinimumHeight(1, 15);
    grid->setColumnMinimumWidth(2, kRoundingRulesFieldWidth);
    grid->setColumnStretch(3, 1);

    // Keyed by item position: 0 gives -2, 1 gives -1 and 2 gives 0. The combo boxes take their
    // texts from the same table, which keeps items and rules in step.
    GDict<int32_t, int32_t> rules;
    for (int32_t i = 0; i < int32_t(std::size(kRoundingRulesItems)); ++i)
        rules.Set(i, kRoundingRulesItems[i].rule);
    for (const RoundingRulesQuantity& quantity : kRoundingRulesQuantities) {
        auto* labelCell = new QHBoxLayout;
        labelCell->setContentsMargins(0, 0, 0, 0);
        labelCell->addWidget(new QLabel(GetLocalizedQString(quantity.label), this));

        auto* rule = new QComboBox(this);
        rule->setObjectName(QString::fromLatin1(quantity.ruleKey));
        rule->setMinimumWidth(kRoundingRulesRuleMinimumWidth);
        for (const auto& item : kRoundingRulesItems)
            rule->addItem(GetLocalizedQString(item.text));

        auto* decimals = new GvvLineEditWithVariable(this);
        decimals->setObjectName(QString::fromLatin1(quantity.decimalsKey));
        decimals->setFixedWidth(kRoundingRulesFieldWidth);
        // Whole numbers from 0 to 99, as no decimals are allowed.
        decimals->setValidator(new GQUIDoubleValidator(0, 99, 0, decimals));
        auto* decimalsCell = new QHBoxLayout;
        decimalsCell->setContentsMargins(0, 0, 0, 0);
        decimalsCell->addWidget(decimals);

        grid->addLayout(labelCell, quantity.row, 0);
        grid->addWidget(rule, quantity.row, 1);
        grid->addLayout(decimalsCell, quantity.row, 2);
        // Quantities sit in rows 2, 4 and 6, and the row after each is a gap of 5 pixels. A new
        // quantity therefore needs a row number two higher, and the stretch row below has to move
        // down.
        grid->setRowMinimumHeight(quantity.row + 1, 5);
        // The row keeps its height while the field is hidden.
        grid->setRowMinimumHeight(quantity.row, decimalsCell->sizeHint().height());
        AddHandler(new GalvPopupHandler<int32_t>(GBuffer(quantity.ruleKey), rule, rules));
        AddHandler(new GalvDataEntryHandler(GBuffer(quantity.decimalsKey), decimals));
        mRules.Append(rule);
        mDecimals.Append(decimals);
        // The slot is looked up by its name at run time, so renaming it without changing this text
        // still compiles but leaves the fields' visibility stale.
        connect(rule, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateVisibility()));
    }
    grid->setRowStretch(7, 1);
    // The handlers showed the stored rules before the connections existed.
    UpdateVisibility();
}

GMOvChangeRoundingRules::~GMOvChangeRoundingRules() = default;

// With no current item the index is -1, which hides the field. Hiding leaves the text in the field
// untouched.
void GMOvChangeRoundingRules::UpdateVisibility() {
    for (int32_t i = 0; i < mRules.GetCount(); ++i)
        mDecimals[i]->setVisible(mRules[i]->currentIndex() == kRoundingRulesDecimalsItem);
}
