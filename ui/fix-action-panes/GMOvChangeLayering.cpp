/*
 * Offers the layering orders in one popup and ties the chosen item to "LayeringAction" through a
 * popup handler.
 */
#include "ui/fix-action-panes/GMOvChangeLayering.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangeLayeringLabel = 471660;
constexpr int32_t kChangeLayeringOrders = 471650; // "forward" ... "to back"

} // namespace

GMOvChangeLayering::GMOvChangeLayering(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* order = new QComboBox(this);
    const QStringList orders = GetLocalizedQStringList(kChangeLayeringOrders);
    order->addItems(orders);
    BuildSingleFieldRow(this, kChangeLayeringLabel, order);
    // Item i stores order i: forward, backward, to front, to back.
    GDict<int32_t, int32_t> actions;
    // The map is sized from the text list, so four texts give the pairs 0 to 0 up to 3 to 3. The
    // order of the localized list therefore decides what is stored.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("LayeringAction"), order,
                                             MakeIndexValueMap(actions, orders.size(), 0)));
}

GMOvChangeLayering::~GMOvChangeLayering() = default;
