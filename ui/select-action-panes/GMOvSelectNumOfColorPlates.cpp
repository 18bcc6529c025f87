#include "ui/select-action-panes/GMOvSelectNumOfColorPlates.h"

#include "core/text/GBuffer.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

GMOvSelectNumOfColorPlates::GMOvSelectNumOfColorPlates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The comparisons in their usual order: item i stores i + 1.
    const ColorPlateFields fields = CreateColorPlateFields(
        this, 400084, {440000, 440001, 440002, 440003, 440004, 440005});
    GDict<int32_t, int32_t> comparisons;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), fields.comparison,
                                             MakeIndexValueMap_1to6(comparisons)));
    AddHandler(new GalvDataEntryHandler(GBuffer("RefNum"), fields.number));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Fill"), fields.fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Stroke"), fields.stroke));
}

GMOvSelectNumOfColorPlates::~GMOvSelectNumOfColorPlates() = default;
