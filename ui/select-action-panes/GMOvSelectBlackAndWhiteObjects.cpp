/*
 * Lays out a combo box for the method and a slider with a number field for the tolerance. The
 * slider and the field are coupled by a synchronizer, and just the field is bound to the
 * "Tolerance" setting. The combo box row is translated to a method through a map, so the order of
 * the items and the keys of the map belong together.
 */
#include "ui/select-action-panes/GMOvSelectBlackAndWhiteObjects.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/ink/GOVBlackAndWhiteMethodValue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace {

constexpr int32_t kBlackAndWhiteTolerance = 5204850;
constexpr int32_t kBlackAndWhiteMethod = 5204851;
// "Calculate image average", "Look for colored areas".
constexpr int32_t kBlackAndWhiteMethodItems = 5204852;
constexpr int kBlackAndWhiteSliderWidth = 200;
constexpr int kBlackAndWhiteFieldWidth = 80;

} // namespace

GMOvSelectBlackAndWhiteObjects::GMOvSelectBlackAndWhiteObjects(GOVisitorBase* visitor,
                                                               QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("ToleranceSlider"));
    slider->setMinimumWidth(kBlackAndWhiteSliderWidth);
    auto* field = new GvvLineEditWithVariable(this);
    field->setFixedWidth(kBlackAndWhiteFieldWidth);
    // The bounds 0 and 100 are repeated in the synchronizer's range below. Change them together,
    // or one control could show a value that the other does not accept.
    field->setValidator(new GQUIDoubleValidator(0, 100, 0, field));
    auto* synchronizer = new GQUISliderSynchronizer(slider, field);
    synchronizer->SetRange(0, 100);
    auto* method = new QComboBox(this);
    // The item texts have consecutive ids: item 0 uses 5204852 and item 1 uses 5204853.
    for (int32_t i = 0; i < 2; ++i)
        method->addItem(GetLocalizedQString(kBlackAndWhiteMethodItems + i));

    // The slider has no handler, so its position can reach the setting just by way of the field.
    AddHandler(new GalvDataEntryHandler(GBuffer("Tolerance"), field));
    // Item i stands for method i: the image average, then coloured areas.
    using Method = GOVSelectBlackAndWhiteObjects::tMethod;
    GDict<int32_t, Method> methods;
    methods.Set(0, GOVSelectBlackAndWhiteObjects::kImageAverage);
    methods.Set(1, GOVSelectBlackAndWhiteObjects::kColoredAreas);
    AddHandler(new GalvPopupHandler<Method>(GBuffer("Method"), method, methods));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(GetLocalizedQString(kBlackAndWhiteMethod), this), 0, 0);
    grid->addWidget(method, 0, 1);
    grid->addWidget(new QLabel(GetLocalizedQString(kBlackAndWhiteTolerance), this), 1, 0);
    // The slider spans two columns and the field sits in the third. The empty fourth column and
    // row take up the spare space.
    grid->addWidget(slider, 2, 0, 1, 2);
    grid->addWidget(field, 2, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
}

GMOvSelectBlackAndWhiteObjects::~GMOvSelectBlackAndWhiteObjects() = default;
