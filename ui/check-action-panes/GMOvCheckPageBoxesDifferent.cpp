/*
 * Builds the pane as a single row that offers pairs of page boxes instead of single ones, with one
 * text id for the lead and another for the tail.
 */
#include "ui/check-action-panes/GMOvCheckPageBoxesDifferent.h"

#include "ui/check-action-panes/GMOvPageBoxPropsRow.h"

namespace {

constexpr int32_t kPageBoxesDifferentLead = 405172;
constexpr int32_t kPageBoxesDifferentTail = 405173;

} // namespace

GMOvCheckPageBoxesDifferent::GMOvCheckPageBoxesDifferent(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    AddPageBoxPropsRow(this, kPageBoxesDifferentLead, kPageBoxPropsBoxPairs,
                       kPageBoxesDifferentTail);
}

GMOvCheckPageBoxesDifferent::~GMOvCheckPageBoxesDifferent() = default;
