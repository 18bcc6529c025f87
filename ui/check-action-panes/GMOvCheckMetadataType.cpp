/*
 * Builds a pane with one labelled popup and ties it to the "Version" setting, translating popup
 * positions into years through a dictionary.
 */
#include "ui/check-action-panes/GMOvCheckMetadataType.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kCheckMetadataTypeLabel = 492820;
// "XMP 2004", "XMP 2005" and "XMP 2016", stored as their years.
constexpr int32_t kCheckMetadataTypeItems = 492821;
// Entry i belongs to string i of the list under 492821, so both must keep the same order and
// length.
const int32_t kCheckMetadataTypeValues[] = {2004, 2005, 2016};

} // namespace

GMOvCheckMetadataType::GMOvCheckMetadataType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* popup = new QComboBox(this);
    popup->addItems(GetLocalizedQStringList(kCheckMetadataTypeItems));
    BuildSingleFieldRow(this, kCheckMetadataTypeLabel, popup);

    // Maps position to year: 0 to 2004, 1 to 2005, 2 to 2016. Picking the second item therefore
    // stores 2005, not 1.
    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    for (int32_t value : kCheckMetadataTypeValues)
        values.Set(index++, value);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), popup, values));
}

GMOvCheckMetadataType::~GMOvCheckMetadataType() = default;
