/*
 * Supplies the defaults: no unit, and any result type accepted.
 */
#include "ui/GvvVariablePlugin.h"

GvvVariablePlugin::~GvvVariablePlugin() = default;

bool GvvVariablePlugin::UsesUnit() const {
    return false;
}

bool GvvVariablePlugin::SupportsResultType(int32_t) const {
    return true;
}
