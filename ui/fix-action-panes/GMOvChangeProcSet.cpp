/*
 * Shows an explanation above a combo box of four policies and ties the choice to the visitor's
 * WriteProcSet setting. The items are added in display order, and a map written out by hand
 * translates each index to its enum value before the handler is created.
 */
#include "ui/fix-action-panes/GMOvChangeProcSet.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GAWriteProcSetValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kChangeProcSetExplanation = 5300540;
constexpr int32_t kChangeProcSetAdd = 5300541;
constexpr int32_t kChangeProcSetRemove = 5300542;
constexpr int32_t kChangeProcSetKeep = 5300543;
constexpr int32_t kChangeProcSetByVersion = 5300544;

// The trailing stretch takes the spare width, so the widget stays at the left at its own size. The
// caller must add the row to a layout, which then owns it.
QHBoxLayout* ChangeProcSetRow(QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    row->addStretch(1);
    return row;
}

} // namespace

GMOvChangeProcSet::GMOvChangeProcSet(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kChangeProcSetExplanation), this);
    explanation->setObjectName(QStringLiteral("Explanation"));
    auto* policy = new QComboBox(this);
    // The position in this list becomes the combo index used as key in the map below, so a text
    // moved here needs its map entry moved as well.
    for (int32_t id :
         {kChangeProcSetAdd, kChangeProcSetRemove, kChangeProcSetKeep, kChangeProcSetByVersion})
        policy->insertItem(policy->count(), QIcon(), GetLocalizedQString(id));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(ChangeProcSetRow(explanation));
    column->addLayout(ChangeProcSetRow(policy));
    column->addStretch(1);

    // The items are listed add, remove, keep, by version; the options number keep last.
    GDict<int32_t, GADocParams::WriteProcSet> options(5);
    // Each pair is spelled out because the enum order differs from the display order; storing the
    // index plus an offset would mix up the last two policies.
    options.Set(0, GADocParams::kProcSetAdd);
    options.Set(1, GADocParams::kProcSetRemove);
    options.Set(2, GADocParams::kProcSetUnchanged);
    options.Set(3, GADocParams::kProcSetByVersion);
    AddHandler(
        new GalvPopupHandler<GADocParams::WriteProcSet>(GBuffer("WriteProcSet"), policy, options));
}

GMOvChangeProcSet::~GMOvChangeProcSet() = default;
