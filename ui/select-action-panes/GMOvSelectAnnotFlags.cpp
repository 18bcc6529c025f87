/*
 * Hands the pane and two text ids to a shared layout builder, which sets up the content; the class
 * keeps no state of its own.
 */
#include "ui/select-action-panes/GMOvSelectAnnotFlags.h"

#include "ui/check-action-panes/GMOvAnnotFlagsLayout.h"

namespace {

constexpr int32_t kSelectFlagsTitleText = 5203720;
constexpr int32_t kSelectFlagsStateText = 5203721;

} // namespace

GMOvSelectAnnotFlags::GMOvSelectAnnotFlags(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    annotflagslayout::Build(this, kSelectFlagsTitleText, kSelectFlagsStateText);
}

GMOvSelectAnnotFlags::~GMOvSelectAnnotFlags() = default;
