#include "ui/select-action-panes/GMOvSelectTilingPatternContentsFromParent.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kTilingPatternContentsLead = 5203700;
// Select the content when its parent is selected (0); select everything except the content of
// parents that are not selected (1).
constexpr int32_t kTilingPatternContentsWithParent = 5203701;
constexpr int32_t kTilingPatternContentsAllButUnselected = 5203702;
const char* const kTilingPatternContentsKey = "SelectAction";

} // namespace

GMOvSelectTilingPatternContentsFromParent::GMOvSelectTilingPatternContentsFromParent(
    GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* lead = new QLabel(GetLocalizedQString(kTilingPatternContentsLead), this);
    auto* withParent =
        new QRadioButton(GetLocalizedQString(kTilingPatternContentsWithParent), this);
    withParent->setObjectName(QStringLiteral("SelectAction#0"));
    auto* allButUnselected =
        new QRadioButton(GetLocalizedQString(kTilingPatternContentsAllButUnselected), this);
    allButUnselected->setObjectName(QStringLiteral("SelectAction#1"));
    mGroup = new QButtonGroup(this);
    mGroup->addButton(withParent, 0);
    mGroup->addButton(allButUnselected, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lead, 0, Qt::AlignLeft);
    column->addWidget(withParent, 0, Qt::AlignLeft);
    column->addWidget(allButUnselected, 0, Qt::AlignLeft);
    column->addStretch(0);

    const GSharedObject<GValueImp> held =
        visitor ? visitor->GetSetting(GBuffer(kTilingPatternContentsKey))
                : GSharedObject<GValueImp>();
    const int32_t* action = GetValueAs<int32_t>(held.Get());
    if (!action)
        throw GSimpleException(GException::kGeneral);
    // Checked from code: no click is sent, so the build writes nothing.
    (*action != 0 ? allButUnselected : withParent)->setChecked(true);
    connect(mGroup, SIGNAL(buttonClicked(int)), this, SLOT(RadioButtonGroupClicked(int)));
}

GMOvSelectTilingPatternContentsFromParent::~GMOvSelectTilingPatternContentsFromParent() = default;

void GMOvSelectTilingPatternContentsFromParent::RadioButtonGroupClicked(int inButtonId) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(
            GBuffer(kTilingPatternContentsKey),
            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(inButtonId != 0 ? 1 : 0)));
    CommitVisitorSettings();
}
