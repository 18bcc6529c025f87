/*
 * Ties the four controls of a shared field builder to the visitor settings "Operator", "RefNum",
 * "Fill" and "Stroke". The builder makes the controls, and the constructor adds the handlers.
 */
#include "ui/check-action-panes/GMOvCheckNumberOfColorPlates.h"

#include "core/text/GBuffer.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

namespace {

// The visitor counts "more than" (4) before "more than or equal to" (5), unlike the other
// comparisons; the texts follow the codes.
const std::initializer_list<int32_t> kComparisonTexts = {440000, 440001, 440002,
                                                         440003, 440005, 440004};

} // namespace

GMOvCheckNumberOfColorPlates::GMOvCheckNumberOfColorPlates(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    const ColorPlateFields fields = CreateColorPlateFields(this, 474734, kComparisonTexts);
    // Item i is stored as i, so the order of kComparisonTexts alone gives each code its meaning:
    // the fifth item shows text 440005 and is stored as 4. The count 6 has to match that list.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Operator"), fields.comparison,
                                             MakeIndexValueMap<int32_t>(6, 0)));
    AddHandler(new GalvDataEntryHandler(GBuffer("RefNum"), fields.number));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Fill"), fields.fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Stroke"), fields.stroke));
}

GMOvCheckNumberOfColorPlates::~GMOvCheckNumberOfColorPlates() = default;
