/*
 * Offers two exclusive radio buttons and stores the choice as the boolean CheckPDFX3. One handler
 * on the button group does the linking, so the pane has no slots or fields.
 */
#include "ui/select-action-panes/GMOvSelectDefaultColors.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// "Default color spaces are used" (id 0, false), "... not as defined by PDF/X-3" (id 1, true).
constexpr int32_t kSelectDefaultColorsTexts[] = {492856, 492857};

} // namespace

GMOvSelectDefaultColors::GMOvSelectDefaultColors(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* group = new QButtonGroup(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (int32_t id = 0; id < 2; ++id) {
        auto* button = new QRadioButton(GetLocalizedQString(kSelectDefaultColorsTexts[id]), this);
        // The id doubles as the index into the text array and as the key for the handler's map, so
        // the order of the texts decides which one means true.
        group->addButton(button, id);
        column->addWidget(button);
    }
    column->addStretch(1);
    // The handler is typed bool, hence a map from id to bool: picking the second button, id 1,
    // stands for true.
    GDict<int32_t, bool> values;
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("CheckPDFX3"), group,
                                                     MakeIndexBoolMap(values)));
}

GMOvSelectDefaultColors::~GMOvSelectDefaultColors() = default;
