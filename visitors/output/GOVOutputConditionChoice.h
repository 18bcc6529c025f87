#pragma once

#include <cstdint>

class GOColorSpec;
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

// The ICC colour whose profile the visitor refers to, kept as the fill colour of a colour pair in
// the object repository of the record's file: the pair's tags start at the first repository tag
// and the entry is named by the visitor id. A colour without a space removes the fill tag. A
// record of no file (no repository) gets nothing.
void WriteICCColor(const GOTaggedRecord& record, int32_t visitorID, const GOColorSpec& color);
// The stored colour, or the empty colour when the record names none; true when a colour with a
// space was read. A record of no file leaves the colour as it is and answers false.
bool ReadICCColor(const GOTaggedRecord& record, GOColorSpec& color);

} // namespace outputconditionchoice
