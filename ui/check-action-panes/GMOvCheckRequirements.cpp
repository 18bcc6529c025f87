/*
 * Offers two radio buttons, for a check of requirements in general or by type, and stores the
 * choice as a bool under "CheckRequirements". The type boxes come from a shared builder, which
 * receives the column, the connector and the button they belong to. The radio handler is added
 * last, once buttons, connector and boxes are all in place.
 */
#include "ui/check-action-panes/GMOvCheckRequirements.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/check-action-panes/GMOvRequirementTypeBoxes.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAnyRequirementText = 5300910;
constexpr int32_t kRequirementTypesText = 5300911;

} // namespace

GMOvCheckRequirements::GMOvCheckRequirements(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* any = new QRadioButton(GetLocalizedQString(kAnyRequirementText), this);
    any->setObjectName(QStringLiteral("CheckRequirements#0"));
    auto* byType = new QRadioButton(GetLocalizedQString(kRequirementTypesText), this);
    byType->setObjectName(QStringLiteral("CheckRequirements#1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A layout of their own keeps the two buttons together at the top of the column, above what is
    // added to it later.
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buttons);
    buttons->addWidget(any);
    buttons->addWidget(byType);
    auto* connector = new GalvRadioPaneConnector(this);
    // The null pane says that this button has no controls of its own.
    connector->AddPane(any, nullptr);

    requirementtypeboxes::Build(this, column, connector, byType);
    column->addStretch(1);

    // Reading the stored button applies the enabling once.
    GDict<QAbstractButton*, bool> choices;
    // The first button stands for false and the second for true.
    choices.Set(any, false);
    choices.Set(byType, true);
    AddHandler(new GalvRadioButtonHandler<bool>(GBuffer("CheckRequirements"), choices));
}

GMOvCheckRequirements::~GMOvCheckRequirements() = default;
