/*
 * Shows one labelled popup of spot suffixes and registers a handler that stores the choice under
 * "Suffix".
 */
#include "ui/check-action-panes/GMOvCheckSpotSuffix.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/fix-action-panes/GMOvSpotSuffixPopup.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckSpotSuffixLabel = 492541;

} // namespace

GMOvCheckSpotSuffix::GMOvCheckSpotSuffix(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // NewSpotSuffixPopup fills this map while it creates the popup, so it must run before the
    // handler is given the map.
    GDict<int32_t, int32_t> values;
    QComboBox* suffix = NewSpotSuffixPopup(this, values);
    BuildSingleFieldRow(this, kCheckSpotSuffixLabel, suffix);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Suffix"), suffix, values));
}

GMOvCheckSpotSuffix::~GMOvCheckSpotSuffix() = default;
