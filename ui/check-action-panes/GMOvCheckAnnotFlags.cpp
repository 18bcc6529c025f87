/*
 * Passes its two texts to the shared flag layout, which installs the grid and adds the handlers;
 * the constructor must not set another layout itself.
 */
#include "ui/check-action-panes/GMOvCheckAnnotFlags.h"

#include "ui/check-action-panes/GMOvAnnotFlagsLayout.h"

namespace {

constexpr int32_t kCheckFlagsTitleText = 5203710;
constexpr int32_t kCheckFlagsStateText = 5203711;

} // namespace

GMOvCheckAnnotFlags::GMOvCheckAnnotFlags(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    annotflagslayout::Build(this, kCheckFlagsTitleText, kCheckFlagsStateText);
}

GMOvCheckAnnotFlags::~GMOvCheckAnnotFlags() = default;
