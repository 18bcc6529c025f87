#pragma once

#include <cstdint>

class GOTaggedRecord;
class GString;

// The output-condition choice that the output-intent check, select and change visitors share:
// a row of the output-condition table, or custom texts.
namespace outputconditionchoice {

// The tags the five texts of the choice are stored under, the same for all three visitors.
constexpr int32_t kIdentifierTag = 8;
constexpr int32_t kConditionTag = 9;
constexpr int32_t kInfoTag = 10;
constexpr int32_t kRegistryNameTag = 11;
constexpr int32_t kColorSpaceTag = 12;

// The row of a stored identifier and registry name: -1 for no identifier, the table row that
// holds both, or `customIndex` for texts no row holds.
int32_t ChoiceIndex(const GString& identifier, const GString& registryName, int32_t customIndex);

// Writes the identifier, condition, info, registry name and colour space of `row` (the custom
// texts given for a row outside the table).
void WriteChoiceTexts(const GOTaggedRecord& record, int32_t row, const GString& identifier,
                      const GString& condition, const GString& info, const GString& registryName,
                      const GString& colorSpace);

} // namespace outputconditionchoice
