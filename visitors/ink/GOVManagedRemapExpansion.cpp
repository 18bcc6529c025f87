/*
 * Wraps a colour remap in a colour-management level of its own on the run list, and builds the
 * rules that convert one colour type into another.
 */
#include "visitors/ink/GOVManagedRemapExpansion.h"

#include "core/containers/GTable.h"
#include "report/database/GrDefaultLogging.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/framework/GOVisitorBase.h"

#include <memory>

void GOVExpandManagedRemap(GTable<GOVisitorBase*>& runList, const GOVisitorBase& action,
                           const GOVChangeColorManagement& settings,
                           GOVChangeColorRemap::Rules& rules, int32_t paintMode) {
    // The order matters: the settings have to come after the push and the remap before the pop, or
    // the settings would act outside their own level.
    GOVPushCMMLevel().ExpandInto(runList);
    settings.ExpandInto(runList);
    GOVChangeColorRemap remap(rules, paintMode);
    remap.SetSeverity(action.GetSeverity());
    // True also for an action that does not log but collects all.
    remap.SetSeverityFlags(action.IsCollectingAll() ||
                           action.GetSeverity() != GrDefaultLogging::kDoNotLog);
    remap.ExpandInto(runList);
    GOVPopCMMLevel().ExpandInto(runList);
}

std::unique_ptr<GOColorRemapRule> GOVMakeConvertingRemapRule(int32_t sourceType,
                                                             int32_t targetType) {
    // The caller owns the rule.
    auto rule = std::make_unique<GOColorRemapRule>();
    rule->SetSourceKind(GOColorRemapRule::kSourceColorSpace);
    rule->SetSourceColorType(sourceType);
    rule->SetTargetKind(GOColorRemapRule::kTargetConvert);
    rule->SetTargetColorType(targetType);
    return rule;
}
