#include "ui/fix-action-panes/GMOvChangeImageResolution.h"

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

constexpr int32_t kImageResolutionPPI = 441013;
constexpr int32_t kImageResolutionResampleAbove = 410346;
constexpr int kImageResolutionFieldWidth = 50;

} // namespace

GMOvChangeImageResolution::GMOvChangeImageResolution(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mMethod = new QComboBox(this);
    GDict<int32_t, int32_t> methods(5);
    FillResampleMethods(mMethod, methods);
    mResolution =
        MakeResampleField(this, std::numeric_limits<int32_t>::max(), kImageResolutionFieldWidth);
    mResampleAbove =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kImageResolutionResampleAbove), this);
    mThreshold =
        MakeResampleField(this, std::numeric_limits<int32_t>::max(), kImageResolutionFieldWidth);

    auto* target = new QHBoxLayout;
    target->addWidget(mMethod);
    target->addWidget(mResolution);
    target->addWidget(new QLabel(GetLocalizedQString(kImageResolutionPPI), this));
    target->addStretch(1);
    auto* above = new QHBoxLayout;
    above->addWidget(mResampleAbove);
    above->addWidget(mThreshold);
    above->addWidget(new QLabel(GetLocalizedQString(kImageResolutionPPI), this));
    above->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(target);
    column->addLayout(above);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ResampleMethod"), mMethod, methods));
    AddHandler(new GalvDataEntryHandler(GBuffer("ResamplePPI"), mResolution));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ThresholdEnabled"), mResampleAbove));
    AddHandler(new GalvDataEntryHandler(GBuffer("Threshold"), mThreshold));
    mThreshold->setEnabled(mResampleAbove->isChecked());

    // After the handlers, so that their writes come first.
    connect(mResolution, &QLineEdit::textChanged, this,
            &GMOvChangeImageResolution::DataEntry_SamplingTextChanged);
    connect(mResampleAbove, &QCheckBox::stateChanged, this,
            &GMOvChangeImageResolution::CheckBox_ResampleAboveClicked);
    connect(mThreshold, &QLineEdit::editingFinished, this,
            &GMOvChangeImageResolution::DataEntry_ResampleAboveTextChanged);
}

GMOvChangeImageResolution::~GMOvChangeImageResolution() = default;

void GMOvChangeImageResolution::StoreThreshold(int32_t threshold) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("Threshold"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(threshold)));
}

void GMOvChangeImageResolution::DataEntry_SamplingTextChanged(const QString& inText) {
    const int32_t threshold = ResampleThresholdForTarget(inText);
    mThreshold->setText(QString::number(threshold));
    StoreThreshold(threshold);
    CommitVisitorSettings();
}

void GMOvChangeImageResolution::CheckBox_ResampleAboveClicked(int inState) {
    const bool checked = inState == Qt::Checked;
    mThreshold->setEnabled(checked);
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("ThresholdEnabled"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(checked)));
    StoreThreshold(ResampleNumber(mThreshold->text()));
    CommitVisitorSettings();
}

void GMOvChangeImageResolution::DataEntry_ResampleAboveTextChanged() {
    const int32_t threshold = ResampleNumber(mThreshold->text());
    const int32_t target = ResampleNumber(mResolution->text());
    if (threshold > target)
        return;
    mThreshold->setText(QString::number(target + 1));
    StoreThreshold(target + 1);
    CommitVisitorSettings();
}
