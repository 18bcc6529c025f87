#include "ui/select-action-panes/GMOvSelectMetadataType.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kSelectMetadataTypeLabel = 492820;
// "XMP 2004", "XMP 2005" and "XMP 2016", stored as their years.
constexpr int32_t kSelectMetadataTypeItems = 492821;
const int32_t kSelectMetadataTypeValues[] = {2004, 2005, 2016};

} // namespace

GMOvSelectMetadataType::GMOvSelectMetadataType(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* popup = new QComboBox(this);
    popup->addItems(GetLocalizedQStringList(kSelectMetadataTypeItems));
    BuildSingleFieldRow(this, kSelectMetadataTypeLabel, popup);

    GDict<int32_t, int32_t> values;
    int32_t index = 0;
    for (int32_t value : kSelectMetadataTypeValues)
        values.Set(index++, value);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Version"), popup, values));
}

GMOvSelectMetadataType::~GMOvSelectMetadataType() = default;
