#include "ui/select-action-panes/GMOvSelectTransparency.h"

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
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int32_t kSelectTransparencyLeadText = 5203080;
constexpr int32_t kSelectTransparencyAllText = 5203081;
constexpr int32_t kSelectTransparencyOnlyText = 5203083;
constexpr int32_t kSelectTransparencyPropertiesText = 5203084;
constexpr int32_t kSelectTransparencyCombineAllText = 5203085;
constexpr int32_t kSelectTransparencyCombineAnyText = 5203086;
struct SelectTransparencyBox {
    const char* key;
    int32_t text;
};
// What counts as transparency, "Check fill alpha" (5203480) to "Check annotations" (5203487).
const SelectTransparencyBox kSelectTransparencySources[] = {
    {"CheckAlphaFill", 5203480},         {"CheckAlphaStroke", 5203481},
    {"CheckSoftMaskDict", 5203482},      {"CheckBlendModes", 5203483},
    {"CheckImageSoftMask", 5203484},     {"CheckTextKnockout", 5203485},
    {"CheckTransparencyGroup", 5203486}, {"CheckAnnotations", 5203487}};
const SelectTransparencyBox kSelectTransparencyProperties[] = {
    {"CheckFill", 492386}, {"CheckStroke", 492387}, {"CheckSpotColor", 492388}};
constexpr int kSelectTransparencyIndent = 15;

} // namespace

GMOvSelectTransparency::GMOvSelectTransparency(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectTransparencyLeadText), this));
    GvvCheckBoxWithVariable* sources[std::size(kSelectTransparencySources)];
    auto* sourceColumn = new QVBoxLayout;
    for (size_t i = 0; i < std::size(kSelectTransparencySources); ++i) {
        sources[i] = new GvvCheckBoxWithVariable(
            GetLocalizedQString(kSelectTransparencySources[i].text), this);
        sourceColumn->addWidget(sources[i]);
    }
    column->addLayout(sourceColumn);

    mAll = new QRadioButton(GetLocalizedQString(kSelectTransparencyAllText), this);
    mAll->setObjectName(QStringLiteral("RadioAll#0"));
    column->addWidget(mAll);
    mOnly = new QRadioButton(GetLocalizedQString(kSelectTransparencyOnlyText), this);
    mOnly->setObjectName(QStringLiteral("RadioAll#1"));
    auto* combine = new QComboBox;
    combine->addItem(GetLocalizedQString(kSelectTransparencyCombineAllText));
    combine->addItem(GetLocalizedQString(kSelectTransparencyCombineAnyText));
    auto* onlyRow = new QHBoxLayout;
    onlyRow->addWidget(mOnly);
    onlyRow->addWidget(combine);
    onlyRow->addWidget(new QLabel(GetLocalizedQString(kSelectTransparencyPropertiesText), this));
    onlyRow->addStretch(1);
    column->addLayout(onlyRow);

    auto* propertyRow = new QHBoxLayout;
    auto* indent = new QLabel(this);
    indent->setFixedSize(kSelectTransparencyIndent, 1);
    propertyRow->addWidget(indent);
    auto* boxes = new QVBoxLayout;
    for (int32_t i = 0; i < 3; ++i) {
        mProperties[i] = new GvvCheckBoxWithVariable(
            GetLocalizedQString(kSelectTransparencyProperties[i].text), this);
        boxes->addWidget(mProperties[i]);
    }
    boxes->addStretch(1);
    propertyRow->addLayout(boxes);
    propertyRow->addStretch(1);
    column->addLayout(propertyRow);
    column->addStretch(1);

    for (size_t i = 0; i < std::size(kSelectTransparencySources); ++i)
        AddHandler(new GalvCheckBoxHandler(GBuffer(kSelectTransparencySources[i].key), sources[i]));
    for (int32_t i = 0; i < 3; ++i)
        AddHandler(
            new GalvCheckBoxHandler(GBuffer(kSelectTransparencyProperties[i].key), mProperties[i]));
    GDict<int32_t, GOVSelectTransparency::CombineAction> combinations;
    combinations.Set(0, GOVSelectTransparency::kAllRequirements);
    combinations.Set(1, GOVSelectTransparency::kAnyRequirement);
    AddHandler(new GalvPopupHandler<GOVSelectTransparency::CombineAction>(GBuffer("CombineAction"),
                                                                          combine, combinations));
    GDict<QAbstractButton*, bool> choices;
    choices.Set(mAll, true);
    choices.Set(mOnly, false);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("RadioAll"), choices));

    connect(mOnly, SIGNAL(toggled(bool)), this, SLOT(RadioButtonClicked(bool)));
    RadioButtonClicked(mOnly->isChecked());
}

GMOvSelectTransparency::~GMOvSelectTransparency() = default;

void GMOvSelectTransparency::RadioButtonClicked(bool inChecked) {
    for (GvvCheckBoxWithVariable* box : mProperties)
        box->setEnabled(inChecked);
}
