/*
 * Supplies the popups for image kind and resolution comparison, the maps from their items to
 * stored codes, and the rule for showing the second limit. Popup and map are made by separate
 * functions, so the item order of one has to match the entry order of the other.
 */
#include "ui/check-action-panes/GMOvResolutionComparator.h"

#include "ui/GQUIStringConversion.h"

#include <QComboBox>
#include <QWidget>

namespace {

constexpr int32_t kResolutionImageKindTexts[] = {5203415, 5203416, 5203417};
constexpr int32_t kResolutionComparisonWords = 440000;
constexpr int32_t kResolutionRangeWords = 5203439;
// The comparator code of each item, the six comparison words first.
constexpr int32_t kResolutionComparatorCodes[] = {0, 1, 6, 7, 3, 2, 4, 5};
constexpr int kResolutionFirstRangeItem = 6;
constexpr int kResolutionItemCount = 8;

} // namespace

QComboBox* CreateResolutionImageKindPopup(QWidget* parent) {
    auto* popup = new QComboBox(parent);
    for (int32_t text : kResolutionImageKindTexts)
        popup->addItem(GetLocalizedQString(text));
    return popup;
}

// Replaces whatever the map held and returns the same map, so that the call can stand directly in
// a handler's argument list.
GDict<int32_t, int32_t>& MakeResolutionImageKindMap(GDict<int32_t, int32_t>& values) {
    values = GDict<int32_t, int32_t>(5);
    for (int32_t i = 0; i < 3; ++i)
        values.Set(i, i);
    return values;
}

QComboBox* CreateResolutionComparatorPopup(QWidget* parent) {
    auto* popup = new QComboBox(parent);
    popup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The order of the two lists matters: the range items must follow the six words, at indexes 6
    // and 7.
    popup->addItems(GetLocalizedQStringList(kResolutionComparisonWords));
    popup->addItems(GetLocalizedQStringList(kResolutionRangeWords));
    return popup;
}

// Items and codes are not in the same order: item 2 stores 6, item 4 stores 3 and item 6 stores 4.
GDict<int32_t, int32_t>& MakeResolutionComparatorMap(GDict<int32_t, int32_t>& values) {
    values = GDict<int32_t, int32_t>(5);
    int32_t index = 0;
    for (int32_t code : kResolutionComparatorCodes)
        values.Set(index++, code);
    return values;
}

void ShowResolutionRange(int index, QWidget* andLabel, QWidget* secondLimit) {
    if (index < 0 || index >= kResolutionItemCount)
        return;
    const bool range = index >= kResolutionFirstRangeItem;
    andLabel->setVisible(range);
    secondLimit->setVisible(range);
}
