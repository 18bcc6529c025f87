#include "ui/select-action-panes/GMOvSplitActionList.h"

#include "ui/GQUIStringConversion.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kExplanationText = 5204450;

} // namespace

GMOvSplitActionList::GMOvSplitActionList(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kExplanationText), this);
    explanation->setObjectName(QStringLiteral("Explanation"));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
}

GMOvSplitActionList::~GMOvSplitActionList() = default;
