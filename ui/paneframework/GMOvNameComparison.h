#pragma once

#include <cstdint>

class GBuffer;
class GOVisitorBase;
class QComboBox;
class QWidget;

// The four name comparisons of the layer panes ("equals", "does not equal", "contains", "does
// not contain") as a combo box whose index stands for two stored flags: index = negated + 2 x
// substring. Any other index stands for "equals".
namespace namecomparison {

// A combo box with the four comparisons, in index order.
QComboBox* CreateComparisonComboBox(QWidget* parent);
int32_t IndexOf(bool subString, bool negated);
void FlagsOf(int32_t index, bool& subString, bool& negated);
// The bool under the key; another type, or none, throws the general exception.
bool ReadBoolSetting(const GOVisitorBase* visitor, const GBuffer& key);
// Writes both flags of the index, the substring flag first, as fresh values.
void WriteFlags(GOVisitorBase* visitor, int32_t index, const GBuffer& subStringKey,
                const GBuffer& negatedKey);

} // namespace namecomparison
