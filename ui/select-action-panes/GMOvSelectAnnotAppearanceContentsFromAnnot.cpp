/*
 * Ties two radio buttons to one number setting without a handler. The constructor reads the
 * setting and checks the matching button; a click runs the slot, which writes the button's id and
 * commits.
 */
#include "ui/select-action-panes/GMOvSelectAnnotAppearanceContentsFromAnnot.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAppearanceActionText = 473771;
constexpr int32_t kAppearanceSelectedText = 473772;
constexpr int32_t kAppearanceOthersText = 473773;
const char* const kAppearanceActionKey = "SelectAction";

} // namespace

GMOvSelectAnnotAppearanceContentsFromAnnot::GMOvSelectAnnotAppearanceContentsFromAnnot(
    GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* selected = new QRadioButton(GetLocalizedQString(kAppearanceSelectedText), this);
    selected->setObjectName(QStringLiteral("SelectAction#0"));
    auto* others = new QRadioButton(GetLocalizedQString(kAppearanceOthersText), this);
    others->setObjectName(QStringLiteral("SelectAction#1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kAppearanceActionText), this), 0,
                      Qt::AlignLeft);
    column->addWidget(selected, 0, Qt::AlignLeft);
    column->addWidget(others, 0, Qt::AlignLeft);
    column->addStretch();

    auto* group = new QButtonGroup(this);
    // The ids are the values to be stored, so they have to stay 0 and 1.
    group->addButton(selected, 0);
    group->addButton(others, 1);
    // The group emits buttonClicked for clicks and not for setChecked, so showing the stored value
    // below writes nothing.
    connect(group, SIGNAL(buttonClicked(int)), this, SLOT(RadioButtonGroupClicked(int)));

    // Each value other than 0 shows the second button. A stored 5, for example, looks like 1 and
    // stays 5 until a button is clicked.
    const int32_t stored = ReadChoiceSetting<int32_t>(visitor, GBuffer(kAppearanceActionKey));
    (stored != 0 ? others : selected)->setChecked(true);
}

GMOvSelectAnnotAppearanceContentsFromAnnot::~GMOvSelectAnnotAppearanceContentsFromAnnot() = default;

void GMOvSelectAnnotAppearanceContentsFromAnnot::RadioButtonGroupClicked(int inButtonId) {
    WriteChoiceSetting<int32_t>(GetVisitor(), GBuffer(kAppearanceActionKey),
                                inButtonId != 0 ? 1 : 0);
    CommitVisitorSettings();
}
