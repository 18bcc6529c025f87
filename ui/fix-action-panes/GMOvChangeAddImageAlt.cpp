/*
 * Links the resampling settings to their widgets through handlers and adds slots that tie the
 * settings to each other. A new target resolution recomputes the threshold, and a finished
 * threshold entry that is not above the target is raised to one more than it. The checkbox turns
 * the threshold field on and off. Slots that change a setting store it themselves and then commit,
 * since they set the fields from code.
 */
#include "ui/fix-action-panes/GMOvChangeAddImageAlt.h"

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvResampleRows.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int32_t kAddImageAltPPI = 441013;
constexpr int32_t kAddImageAltResampleAbove = 410346;
constexpr int32_t kAddImageAltConvertToRGB = 492946;
constexpr int kAddImageAltTargetWidth = 50;
constexpr int kAddImageAltThresholdWidth = 100;
// What the user may type; the pane itself sets larger thresholds.
constexpr int32_t kAddImageAltThresholdMaximum = 500;

} // namespace

GMOvChangeAddImageAlt::GMOvChangeAddImageAlt(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mMethod = new QComboBox;
    GDict<int32_t, int32_t> methods(5);
    // Gets the popup and the map together; the popup handler below needs both to match items with
    // stored values.
    FillResampleMethods(mMethod, methods);
    // Made without a parent, like the other widgets here; the pane takes them over once their rows
    // join its layout.
    mResolution =
        MakeResampleField(nullptr, std::numeric_limits<int32_t>::max(), kAddImageAltTargetWidth);
    mResolutionUnit = new QLabel(GetLocalizedQString(kAddImageAltPPI));
    mResampleAbove = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddImageAltResampleAbove));
    mThreshold =
        MakeResampleField(nullptr, kAddImageAltThresholdMaximum, kAddImageAltThresholdWidth);
    mThresholdUnit = new QLabel(GetLocalizedQString(kAddImageAltPPI));
    mConvertToRGB = new GvvCheckBoxWithVariable(GetLocalizedQString(kAddImageAltConvertToRGB));

    auto* target = new QHBoxLayout;
    target->addWidget(mMethod);
    target->addWidget(mResolution);
    target->addWidget(mResolutionUnit);
    target->addStretch(1);
    auto* above = new QHBoxLayout;
    above->addWidget(mResampleAbove);
    above->addWidget(mThreshold);
    above->addWidget(mThresholdUnit);
    above->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(target);
    column->addLayout(above);
    column->addWidget(mConvertToRGB);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ResampleMethod"), mMethod, methods));
    AddHandler(new GalvDataEntryHandler(GBuffer("ResamplePPI"), mResolution));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ResampleThresholdEnabled"), mResampleAbove));
    // Has to follow the checkbox handler, whose read sets the checked state used here.
    mThreshold->setEnabled(mResampleAbove->isChecked());
    AddHandler(new GalvDataEntryHandler(GBuffer("ResampleThreshold"), mThreshold));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ConvertToRGB"), mConvertToRGB));

    // After the handlers' reads: building writes nothing, and each handler writes first.
    connect(mResolution, &QLineEdit::textChanged, this,
            &GMOvChangeAddImageAlt::DataEntry_ResamplePpiTextChanged);
    connect(mResampleAbove, &QCheckBox::stateChanged, this,
            &GMOvChangeAddImageAlt::Checkbox_ResampleAboveClicked);
    connect(mThreshold, &QLineEdit::editingFinished, this,
            &GMOvChangeAddImageAlt::DataEntry_ResampleAboveTextChanged);
}

GMOvChangeAddImageAlt::~GMOvChangeAddImageAlt() = default;

// Leaves the commit to the caller, so a slot that changes two settings commits them together.
void GMOvChangeAddImageAlt::StoreThreshold(int32_t threshold) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("ResampleThreshold"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(threshold)));
}

void GMOvChangeAddImageAlt::DataEntry_ResamplePpiTextChanged(const QString& inText) {
    // Runs at each change of the text, so the threshold follows while the user is still typing.
    const int32_t threshold = ResampleThresholdForTarget(inText);
    mThreshold->setText(QString::number(threshold));
    // setText does not emit editingFinished, so the threshold's own slot does not run and the new
    // value is stored here.
    StoreThreshold(threshold);
    CommitVisitorSettings();
}

void GMOvChangeAddImageAlt::Checkbox_ResampleAboveClicked(int inState) {
    // A partially checked state counts as unchecked.
    const bool checked = inState == Qt::Checked;
    mThreshold->setEnabled(checked);
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("ResampleThresholdEnabled"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(checked)));
    // Stores the number the field shows along with the switch, so both settings agree with the
    // pane when they are committed.
    StoreThreshold(ResampleNumber(mThreshold->text()));
    CommitVisitorSettings();
}

void GMOvChangeAddImageAlt::DataEntry_ResampleAboveTextChanged() {
    const int32_t threshold = ResampleNumber(mThreshold->text());
    const int32_t target = ResampleNumber(mResolution->text());
    // With a target of 300, an entry of 301 is left as it is, while 300 or 250 becomes 301.
    // Equality is not enough: the threshold has to lie above the target.
    if (threshold > target)
        return;
    mThreshold->setText(QString::number(target + 1));
    StoreThreshold(target + 1);
    CommitVisitorSettings();
}
