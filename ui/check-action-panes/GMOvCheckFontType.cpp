/*
 * Builds a one-sentence pane whose popup picks a font type, and stores the type's code instead of
 * the popup position. The texts and the codes come from one table, so reordering its entries moves
 * both together.
 */
#include "ui/check-action-panes/GMOvCheckFontType.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontSentenceRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckFontTypeLead = 472070;

// The items in their order, each with the type code it stores.
const struct {
    int32_t text;
    int32_t typeCode;
} kCheckFontTypeItems[] = {{410455, 5}, {410453, 1}, {410456, 2}, {410454, 4},
                           {410458, 7}, {410457, 6}, {410452, 3}};

} // namespace

GMOvCheckFontType::GMOvCheckFontType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QComboBox* type = BuildFontSentenceRow(this, kCheckFontTypeLead, 0, 0);
    GDict<int32_t, int32_t> codes(5);
    int32_t index = 0;
    for (const auto& item : kCheckFontTypeItems) {
        type->addItem(GetLocalizedQString(item.text));
        // The key is the popup position and the value is the stored code, so position 0 stores 5
        // and position 1 stores 1.
        codes.Set(index++, item.typeCode);
    }
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("FontType"), type, codes));
}

GMOvCheckFontType::~GMOvCheckFontType() = default;
