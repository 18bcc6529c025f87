#pragma once

#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVChangeColorRemap.h"

#include <cstdint>
#include <memory>

class GOVChangeColorManagement;
class GOVisitorBase;
template <typename T>
class GTable;

// Appends to the run list a colour-management level of its own around a colour remap: a push of
// the level, the settings, a remap in the paint mode with the rules (the list is emptied) that
// reports when the action does, and the pop; each expanded as it expands itself.
void GOVExpandManagedRemap(GTable<GOVisitorBase*>& runList, const GOVisitorBase& action,
                           const GOVChangeColorManagement& settings,
                           GOVChangeColorRemap::Rules& rules, int32_t paintMode);

// A remap rule for every colour of the source colour type converted into the target colour type
// (1 gray, 2 RGB, 3 CMYK).
std::unique_ptr<GOColorRemapRule> GOVMakeConvertingRemapRule(int32_t sourceType,
                                                             int32_t targetType);
