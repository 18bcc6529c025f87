/*
 * Builds a pane with one labelled popup, whose position is stored as a number under "NameType".
 */
#include "ui/check-action-panes/GMOvCheckNameEncoding.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckEncodingOfText = 494471;
// "font names" 0, "separation names" 1, "structure type names" 2, "all names" 3.
constexpr int32_t kNameTypeTexts[] = {494472, 494473, 494474, 494475};

} // namespace

GMOvCheckNameEncoding::GMOvCheckNameEncoding(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* nameType = new QComboBox(this);
    // Items are added in array order, so the position in the popup equals the stored code.
    for (int32_t id : kNameTypeTexts)
        nameType->addItem(GetLocalizedQString(id));
    BuildSingleFieldRow(this, kCheckEncodingOfText, nameType, 0);
    GDict<int32_t, int32_t> types;
    // The count 4 has to match kNameTypeTexts. Choosing "structure type names", at index 2, stores
    // 2.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("NameType"), nameType,
                                             MakeIndexValueMap(types, 4, 0)));
}

GMOvCheckNameEncoding::~GMOvCheckNameEncoding() = default;
