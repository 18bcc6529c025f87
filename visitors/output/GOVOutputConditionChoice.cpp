#include "visitors/output/GOVOutputConditionChoice.h"

#include "core/text/GString.h"
#include "graphics/colour/GCOutputConditions.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace outputconditionchoice {

int32_t ChoiceIndex(const GString& identifier, const GString& registryName, int32_t customIndex) {
    if (identifier.IsEmpty())
        return -1;
    const int32_t row = FindOutputCondition(identifier, registryName);
    return row >= 0 ? row : customIndex;
}

void WriteChoiceTexts(const GOTaggedRecord& record, int32_t row, const GString& identifier,
                      const GString& condition, const GString& info, const GString& registryName,
                      const GString& colorSpace) {
    record.WriteText(kIdentifierTag,
                     IndexedMessageText(row, identifier, kGCOutputConditionIdentifierBase));
    record.WriteText(kConditionTag, IndexedMessageText(row, condition, kGCOutputConditionInfoBase));
    record.WriteText(kInfoTag, IndexedMessageText(row, info, kGCOutputConditionDescriptionBase));
    record.WriteText(kRegistryNameTag,
                     IndexedMessageText(row, registryName, kGCOutputConditionRegistryNameBase));
    record.WriteText(kColorSpaceTag,
                     IndexedMessageText(row, colorSpace, kGCOutputConditionColorSpaceBase));
}

} // namespace outputconditionchoice
