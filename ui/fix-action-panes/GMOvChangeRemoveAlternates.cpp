/*
 * Offers one popup of three choices and binds it to the "Keep" setting, with the item index as the
 * stored value.
 */
#include "ui/fix-action-panes/GMOvChangeRemoveAlternates.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kRemoveAlternatesKeep = 492331;
// "default for printing", "lowest resolution", "highest resolution".
constexpr int32_t kRemoveAlternatesItems = 492332;
constexpr int32_t kRemoveAlternatesItemCount = 3;

} // namespace

GMOvChangeRemoveAlternates::GMOvChangeRemoveAlternates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mKeep = new QComboBox(this);
    GDict<int32_t, int32_t> values(kRemoveAlternatesItemCount);
    // The texts have consecutive ids, so item i uses the base id plus i: item 2 takes 492334 and
    // is stored as 2. Inserting a choice in the middle would change the meaning of stored values.
    for (int32_t i = 0; i < kRemoveAlternatesItemCount; ++i) {
        mKeep->addItem(GetLocalizedQString(kRemoveAlternatesItems + i));
        values.Set(i, i);
    }
    BuildSingleFieldRow(this, kRemoveAlternatesKeep, mKeep);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Keep"), mKeep, values));
}

GMOvChangeRemoveAlternates::~GMOvChangeRemoveAlternates() = default;
