/*
 * Presents two exclusive radio buttons and ties the checked one to the visitor's Option setting.
 * The button group supplies the ids that the map turns into stored values, while the layout only
 * places the buttons.
 */
#include "ui/fix-action-panes/GMOvChangeProcessToSpot.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kProcessToSpotMinimalPlatesText = 410686;
constexpr int32_t kProcessToSpotKeepOverprintText = 410687;

} // namespace

GMOvChangeProcessToSpot::GMOvChangeProcessToSpot(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* minimalPlates =
        new QRadioButton(GetLocalizedQString(kProcessToSpotMinimalPlatesText), this);
    auto* keepOverprint =
        new QRadioButton(GetLocalizedQString(kProcessToSpotKeepOverprintText), this);
    auto* options = new QButtonGroup(this);
    // The ids are set by hand because they are the keys of the map below: 0 stores 0 and 1 stores
    // 1. Without an explicit id QButtonGroup would give out negative ones, starting at -2, and
    // neither would be found in the map.
    options->addButton(minimalPlates, 0);
    options->addButton(keepOverprint, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(minimalPlates);
    column->addWidget(keepOverprint);
    column->addStretch(1);
    // Button i stands for option i.
    GDict<int32_t, int32_t> values;
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("Option"), options,
                                                        MakeIndexValueMap(values, 2, 0)));
}

GMOvChangeProcessToSpot::~GMOvChangeProcessToSpot() = default;
