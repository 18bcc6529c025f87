#include "ui/select-action-panes/GMOvSelectExtLinkAnnot.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvCheckBoxGroupHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectLinkText = 472140;
constexpr int32_t kSelectLinkTargetTexts[] = {472141, 472142, 472143};
const char* const kSelectLinkKey = "LinkAnnotationTypes";

} // namespace

GMOvSelectExtLinkAnnot::GMOvSelectExtLinkAnnot(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectLinkText), this));
    GTable<QCheckBox*> boxes;
    for (int i = 0; i < 3; ++i) {
        mTargets[i] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectLinkTargetTexts[i]), this);
        mTargets[i]->setObjectName(QLatin1String(kSelectLinkKey) + QLatin1Char('#') +
                                   QString::number(1 << i));
        column->addWidget(mTargets[i]);
        boxes.Append(mTargets[i]);
    }
    column->addStretch(1);

    // Entry k stands for the boxes of the bits of k: the stored value is the bit set itself.
    GTable<int32_t> values;
    for (int32_t k = 0; k < 8; ++k)
        values.Append(k);
    AddHandler(new GalvCheckBoxGroupHandler<int32_t>(GBuffer(kSelectLinkKey), boxes, values));
}

GMOvSelectExtLinkAnnot::~GMOvSelectExtLinkAnnot() = default;
