#include "ui/fix-action-panes/GMOvSpotSuffixPopup.h"

#include "ui/GQUIStringConversion.h"
#include "visitors/colour/GOVSelectSpotSuffix.h"

#include <QComboBox>

namespace {

// "None of above".
constexpr int32_t kSpotSuffixNoneOfAbove = 492536;

} // namespace

QComboBox* NewSpotSuffixPopup(QWidget* parent, GDict<int32_t, int32_t>& values) {
    auto* popup = new QComboBox(parent);
    // The suffixes the actions know, then the entry for a name without any of them.
    for (int32_t i = 0; i < GOVSelectSpotSuffix::kSuffixCount; ++i) {
        values.Set(i, i);
        popup->addItem(GetLocalizedQString(GOVSelectSpotSuffix::GetSuffixLabel(i)));
    }
    values.Set(GOVSelectSpotSuffix::kNoSuffix, GOVSelectSpotSuffix::kNoSuffix);
    popup->addItem(GetLocalizedQString(kSpotSuffixNoneOfAbove));
    return popup;
}
