/*
 * Builds a sentence row around a drop-down of font types and ties it to the "FontType" setting.
 * One loop fills the drop-down and the map from row to type code.
 */
#include "ui/select-action-panes/GMOvSelectFontType.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvFontSentenceRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectFontTypeLead = 450100;
constexpr int32_t kSelectFontTypeTrailing = 450101;

// The items in their order, each with the type code it stores.
const struct {
    int32_t text;
    int32_t typeCode;
} kSelectFontTypeItems[] = {{440204, 5}, {440200, 1}, {440201, 2}, {440203, 4},
                            {440206, 7}, {440205, 6}, {440202, 3}};

} // namespace

GMOvSelectFontType::GMOvSelectFontType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QComboBox* type = BuildFontSentenceRow(this, kSelectFontTypeLead, kSelectFontTypeTrailing, 1);
    GDict<int32_t, int32_t> codes(5);
    int32_t index = 0;
    for (const auto& item : kSelectFontTypeItems) {
        type->addItem(GetLocalizedQString(item.text));
        // Row 0 stores 5 and row 6 stores 3. Counting starts at zero, so the drop-down has to come
        // from BuildFontSentenceRow without items, or the codes would shift.
        codes.Set(index++, item.typeCode);
    }
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("FontType"), type, codes));
}

GMOvSelectFontType::~GMOvSelectFontType() = default;
