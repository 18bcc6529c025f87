/*
 * Builds two mutually exclusive radio buttons in a column on the pane and binds them as one group
 * to a single bool setting. The group identifies the buttons by id, and a map from id to bool
 * links the chosen button to the stored value.
 */
#include "ui/check-action-panes/GMOvImageAlternatesButtons.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kImageAlternatesAll = 492931;
constexpr int32_t kImageAlternatesPrintDefault = 492932;

} // namespace

void BuildImageAlternatesButtons(GMOvVisitorPane* pane) {
    auto* all = new QRadioButton(GetLocalizedQString(kImageAlternatesAll), pane);
    auto* printDefault = new QRadioButton(GetLocalizedQString(kImageAlternatesPrintDefault), pane);
    auto* group = new QButtonGroup(pane);
    // The ids are the keys of the index map below, so they have to stay 0 and 1: id 0 stores
    // false, id 1 stores true.
    group->addButton(all, 0);
    group->addButton(printDefault, 1);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(all);
    column->addWidget(printDefault);
    column->addStretch(1);

    GDict<int32_t, bool> values;
    pane->AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("DefaultForPrintOnly"), group,
                                                           MakeIndexBoolMap(values)));
}
