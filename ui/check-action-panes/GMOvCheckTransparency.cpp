/*
 * Offers two radio buttons, one for all transparency and one for only those cases that meet chosen
 * properties, with a popup saying whether all or any of the properties must hold. The property
 * boxes matter for the second choice alone, so RadioButtonClicked enables them with it. Handlers
 * store the three boxes, the popup and the radio choice under separate keys.
 */
#include "ui/check-action-panes/GMOvCheckTransparency.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/output/GOVSelectTransparency.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckTransparencyLeadText = 492385;
constexpr int32_t kCheckTransparencyAllText = 492389;
constexpr int32_t kCheckTransparencyOnlyText = 492378;
constexpr int32_t kCheckTransparencyPropertiesText = 492379;
constexpr int32_t kCheckTransparencyCombineAllText = 5203085;
constexpr int32_t kCheckTransparencyCombineAnyText = 5203086;
// "Fill is set to overprint", "Stroke is set to overprint", "Graphic element uses a spot color".
const struct {
    const char* key;
    int32_t text;
} kCheckTransparencyProperties[] = {
    {"CheckFill", 492386}, {"CheckStroke", 492387}, {"CheckSpotColor", 492388}};
constexpr int kCheckTransparencyIndent = 15;

} // namespace

GMOvCheckTransparency::GMOvCheckTransparency(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* all = new QRadioButton(GetLocalizedQString(kCheckTransparencyAllText), this);
    all->setObjectName(QStringLiteral("RadioAll#0"));
    auto* only = new QRadioButton(GetLocalizedQString(kCheckTransparencyOnlyText), this);
    only->setObjectName(QStringLiteral("RadioAll#1"));
    // Created without a parent; it becomes a child of the pane when its row is added to the
    // column, which is already installed on the pane.
    auto* combine = new QComboBox;
    combine->addItem(QIcon(), GetLocalizedQString(kCheckTransparencyCombineAllText), QVariant());
    combine->addItem(QIcon(), GetLocalizedQString(kCheckTransparencyCombineAnyText), QVariant());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckTransparencyLeadText), this));
    column->addWidget(all);
    auto* onlyRow = new QHBoxLayout;
    onlyRow->addWidget(only);
    onlyRow->addWidget(combine);
    onlyRow->addWidget(new QLabel(GetLocalizedQString(kCheckTransparencyPropertiesText), this));
    onlyRow->addStretch(1);
    column->addLayout(onlyRow);
    auto* propertyRow = new QHBoxLayout;
    // An empty label of fixed width pushes the boxes to the right, so that they appear to belong
    // to the radio button above them.
    auto* indent = new QLabel(this);
    indent->setFixedSize(kCheckTransparencyIndent, 1);
    propertyRow->addWidget(indent);
    auto* boxes = new QVBoxLayout;
    // Row i of the table gives the text here and the key in the handler loop below, so a box and
    // its setting stay paired by index.
    for (int32_t i = 0; i < 3; ++i) {
        mProperties[i] = new GvvCheckBoxWithVariable(
            GetLocalizedQString(kCheckTransparencyProperties[i].text), this);
        boxes->addWidget(mProperties[i]);
    }
    boxes->addStretch(1);
    propertyRow->addLayout(boxes);
    propertyRow->addStretch(1);
    column->addLayout(propertyRow);
    column->addStretch(1);

    for (int32_t i = 0; i < 3; ++i)
        AddHandler(
            new GalvCheckBoxHandler(GBuffer(kCheckTransparencyProperties[i].key), mProperties[i]));
    GDict<int32_t, GOVSelectTransparency::CombineAction> combinations;
    combinations.Set(0, GOVSelectTransparency::kAllRequirements);
    combinations.Set(1, GOVSelectTransparency::kAnyRequirement);
    AddHandler(new GalvPopupHandler<GOVSelectTransparency::CombineAction>(GBuffer("CombineAction"),
                                                                          combine, combinations));
    // Both buttons share one bool setting, keyed by button instead of by index: "all" stores true
    // and "only" stores false.
    GDict<QAbstractButton*, bool> choices;
    choices.Set(all, true);
    choices.Set(only, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("RadioAll"), choices));

    // Listening to one button is enough: radio buttons with the same parent exclude each other, so
    // choosing "all" switches "only" off and that emits toggled(false).
    connect(only, SIGNAL(toggled(bool)), this, SLOT(RadioButtonClicked(bool)));
    // No signal comes for the state the button already has, so the boxes are matched to it here.
    RadioButtonClicked(only->isChecked());
}

GMOvCheckTransparency::~GMOvCheckTransparency() = default;

// Only enables or disables the boxes. Their check marks stay, so switching to "all" and back
// brings the earlier selection into use again.
void GMOvCheckTransparency::RadioButtonClicked(bool inChecked) {
    for (GvvCheckBoxWithVariable* box : mProperties)
        box->setEnabled(inChecked);
}
