/*
 * Turns a list of row descriptions into sliders paired with number fields, so that each concrete
 * pane is only a table passed to BuildRows from its constructor. A synchronizer joins slider and
 * field, and a data-entry handler binds the field, not the slider, to the setting.
 * UpdateSliderEnabling then follows the fields' variables.
 */
#include "ui/fix-action-panes/GMOvImageFilterPane.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

namespace {

constexpr int kImageFilterSliderWidth = 200;
constexpr int kImageFilterFieldWidth = 80;
constexpr int kImageFilterSliderSteps = 1000;
constexpr int32_t kImageFilterBrightness = 473992;
constexpr int32_t kImageFilterContrast = 473993;
constexpr int32_t kImageFilterRadius = 474031;
constexpr int32_t kImageFilterAmount = 474041;
constexpr int32_t kImageFilterThreshold = 474042;

} // namespace

GMOvImageFilterPane::GMOvImageFilterPane(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {}

GMOvImageFilterPane::~GMOvImageFilterPane() = default;

// Call it once per pane: it installs the pane's layout, and the handler loop pairs rows[i] with
// mFields[i], which holds only if both lists were empty before.
void GMOvImageFilterPane::BuildRows(const std::vector<Row>& rows) {
    auto* grid = new QGridLayout(this);
    int line = 0;
    for (const Row& row : rows) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        // The slider counts steps from 0 to 1000 in every row; the row's own minimum and maximum
        // go to the synchronizer, so a range such as 0.1 to 120.0 works with an integer slider.
        slider->setRange(0, kImageFilterSliderSteps);
        slider->setMinimumWidth(kImageFilterSliderWidth);
        slider->setMaximumWidth(kImageFilterSliderWidth);
        auto* field = new GvvLineEditWithVariable(this);
        field->setFixedWidth(kImageFilterFieldWidth);
        if (row.ownValidator)
            field->setValidator(
                new GQUIDoubleValidator(row.minimum, row.maximum, row.decimals, field));
        auto* synchronizer = new GQUISliderSynchronizer(slider, field);
        synchronizer->SetRange(row.minimum, row.maximum);
        synchronizer->SetDecimals(row.decimals);
        synchronizer->SetExponent(row.exponent);

        grid->addWidget(new QLabel(GetLocalizedQString(row.textId), this), line, 0);
        grid->addWidget(new QLabel(QStringLiteral("-"), this), line, 1);
        grid->addWidget(slider, line, 2);
        grid->addWidget(new QLabel(QStringLiteral("+"), this), line, 3);
        grid->addWidget(field, line, 4);
        mSliders.push_back(slider);
        mFields.push_back(field);
        ++line;
    }
    // Columns 0 to 4 are in use, and line now equals the number of rows, so the empty column and
    // row beyond them take the spare space.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(line, 1);

    // Binding waits until each field has its validator and synchronizer, so a handler meets a
    // finished field.
    for (size_t i = 0; i < rows.size(); ++i)
        AddHandler(new GalvDataEntryHandler(GBuffer(rows[i].key), mFields[i]));
    // Sets the initial state; the connections below only report later changes.
    UpdateSliderEnabling();
    for (GvvLineEditWithVariable* field : mFields)
        connect(field, &GvvLineEditWithVariable::VariableChanged, this,
                [this](const QString&) { UpdateSliderEnabling(); });
}

// A slider is disabled only if IsEnabled() is true and its field has a variable id. Every slider
// is checked again whichever field changed, and a change of IsEnabled() alone does not lead here.
void GMOvImageFilterPane::UpdateSliderEnabling() {
    for (size_t i = 0; i < mSliders.size(); ++i)
        mSliders[i]->setEnabled(!(IsEnabled() && !mFields[i]->GetVariableId().isEmpty()));
}

GMOvChangeImageBrightnessContrast::GMOvChangeImageBrightnessContrast(GOVisitorBase* visitor,
                                                                     QWidget* parent)
    : GMOvImageFilterPane(visitor, parent) {
    BuildRows({{kImageFilterBrightness, "Brightness", -100.0, 100.0, 0, 1.0, true},
               {kImageFilterContrast, "Contrast", -100.0, 100.0, 0, 1.0, true}});
}

GMOvChangeImageBrightnessContrast::~GMOvChangeImageBrightnessContrast() = default;

GMOvChangeImageGaussianBlur::GMOvChangeImageGaussianBlur(GOVisitorBase* visitor, QWidget* parent)
    : GMOvImageFilterPane(visitor, parent) {
    BuildRows({{kImageFilterRadius, "Radius", 0.1, 120.0, 1, 1.0, true}});
}

GMOvChangeImageGaussianBlur::~GMOvChangeImageGaussianBlur() = default;

GMOvChangeImageUnsharpMask::GMOvChangeImageUnsharpMask(GOVisitorBase* visitor, QWidget* parent)
    : GMOvImageFilterPane(visitor, parent) {
    // The radius row shares its text, key and limits with the blur pane's, but has a different
    // exponent and no validator of its own.
    BuildRows({{kImageFilterAmount, "Amount", 1.0, 500.0, 0, 2.5, false},
               {kImageFilterRadius, "Radius", 0.1, 120.0, 1, 3.2, false},
               {kImageFilterThreshold, "Threshold", 0.0, 255.0, 0, 1.5, false}});
}

GMOvChangeImageUnsharpMask::~GMOvChangeImageUnsharpMask() = default;
