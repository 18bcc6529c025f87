/*
 * Has annotflagslayout::Build, kept with the check panes, fill this pane, giving it the title and
 * state texts that this fix uses.
 */
#include "ui/fix-action-panes/GMOvChangeAnnotFlags.h"

#include "ui/check-action-panes/GMOvAnnotFlagsLayout.h"

namespace {

constexpr int32_t kChangeFlagsTitleText = 5203715;
constexpr int32_t kChangeFlagsStateText = 5203716;

} // namespace

GMOvChangeAnnotFlags::GMOvChangeAnnotFlags(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    annotflagslayout::Build(this, kChangeFlagsTitleText, kChangeFlagsStateText);
}

GMOvChangeAnnotFlags::~GMOvChangeAnnotFlags() = default;
