/*
 * Edits four boolean settings: "RadioAll" through a pair of radio buttons and one setting for each
 * of three check boxes. Handlers carry the values, while the class itself looks after one thing,
 * that the check boxes can be used just while the second radio button is on. That state is set
 * once at the end of the constructor and then follows the button's signal.
 */
#include "ui/select-action-panes/GMOvRemoveTransparency.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemoveTransparencyLeadText = 492355;
constexpr int32_t kRemoveTransparencyAllText = 492359;
constexpr int32_t kRemoveTransparencyOnlyText = 492360;
// "Fill is set to overprint", "Stroke is set to overprint", "Graphic element uses a spot color".
const struct {
    // The position in this table is also the index into mProperties. Both loops and that array
    // count three entries, so a further property means changing all of them.
    const char* key;
    int32_t text;
} kRemoveTransparencyProperties[] = {
    {"CheckFill", 492362}, {"CheckStroke", 492363}, {"CheckSpotColor", 492364}};
constexpr int kRemoveTransparencyIndent = 15;

} // namespace

GMOvRemoveTransparency::GMOvRemoveTransparency(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* all = new QRadioButton(GetLocalizedQString(kRemoveTransparencyAllText), this);
    all->setObjectName(QStringLiteral("RadioAll#0"));
    auto* only = new QRadioButton(GetLocalizedQString(kRemoveTransparencyOnlyText), this);
    only->setObjectName(QStringLiteral("RadioAll#1"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kRemoveTransparencyLeadText), this));
    column->addWidget(all);
    column->addWidget(only);
    auto* propertyRow = new QHBoxLayout;
    auto* indent = new QLabel(this);
    indent->setFixedWidth(kRemoveTransparencyIndent);
    propertyRow->addWidget(indent);
    auto* boxes = new QVBoxLayout;
    for (int32_t i = 0; i < 3; ++i) {
        mProperties[i] = new GvvCheckBoxWithVariable(
            GetLocalizedQString(kRemoveTransparencyProperties[i].text), this);
        boxes->addWidget(mProperties[i]);
    }
    boxes->addStretch(1);
    propertyRow->addLayout(boxes);
    propertyRow->addStretch(1);
    column->addLayout(propertyRow);
    column->addStretch(1);

    for (int32_t i = 0; i < 3; ++i)
        AddHandler(
            new GalvCheckBoxHandler(GBuffer(kRemoveTransparencyProperties[i].key), mProperties[i]));
    GDict<QAbstractButton*, bool> choices;
    // The map goes by button: the first stands for true, the second for false.
    choices.Set(all, true);
    choices.Set(only, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("RadioAll"), choices));

    // Listening to one button is enough. Radio buttons with the same parent exclude each other, so
    // choosing the first turns this one off and toggled(false) arrives.
    connect(only, SIGNAL(toggled(bool)), this, SLOT(RadioButton2Clicked(bool)));
    // The signal reports changes from now on, so the starting state has to be applied by hand.
    RadioButton2Clicked(only->isChecked());
}

GMOvRemoveTransparency::~GMOvRemoveTransparency() = default;

void GMOvRemoveTransparency::RadioButton2Clicked(bool inChecked) {
    // Disabling a box leaves its tick alone, so the choice is still there when the second button
    // is turned on again.
    for (GvvCheckBoxWithVariable* box : mProperties)
        box->setEnabled(inChecked);
}
