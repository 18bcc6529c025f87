/*
 * Offers two radio buttons, one for each criterion, and ties them to the "CheckCriteria" setting.
 * The constructor fills a map from button to enum value while it creates the buttons, and passes
 * the finished map to one handler.
 */
#include "ui/check-action-panes/GMOvCheckFilespecKeys.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "visitors/conformance/GOCheckFileSpecEnums.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// "Check for missing required keys" stores the missing-keys criterion, the other one the PDF 2.0
// keys.
constexpr int32_t kCriterionTexts[] = {433435, 433436};

} // namespace

GMOvCheckFilespecKeys::GMOvCheckFilespecKeys(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    GDict<QAbstractButton*, GOCheckFileSpecEnums::CheckCriteria> criteria;
    for (int32_t i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(GetLocalizedQString(kCriterionTexts[i]), this);
        button->setObjectName(QStringLiteral("CheckCriteria#") + QString::number(i));
        column->addWidget(button);
        // The loop index is cast straight to the enum, so the order of kCriterionTexts must follow
        // the enumerators with the values 0 and 1.
        criteria.Set(button, GOCheckFileSpecEnums::CheckCriteria(i));
    }
    column->addStretch(0);
    AddHandler(new GalvRadioButtonHandler<GOCheckFileSpecEnums::CheckCriteria>(
        GBuffer("CheckCriteria"), criteria));
}

GMOvCheckFilespecKeys::~GMOvCheckFilespecKeys() = default;
