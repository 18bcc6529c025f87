#include "ui/select-action-panes/GMOvTitledActionPane.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAttributesForTitle = 5203005;

} // namespace

GMOvTitledActionPane::GMOvTitledActionPane(QWidget* parent, const GString& title)
    : GMOvActionPaneDecorator(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(QStringFromGString(title), this);
    auto* inner = new QVBoxLayout(box);
    mContentHolder = new GQUIPaneHolder(box);
    inner->addWidget(mContentHolder);
    outer->addWidget(box);
}

GMOvTitledActionPane::~GMOvTitledActionPane() = default;

GString GMOvTitledActionPane::TitleForVisitor(const GOVisitorBase& visitor) {
    GString name;
    visitor.GetName(name);
    GString title = GetLocalizedString(kAttributesForTitle);
    title.ReplaceArgs(name);
    return title;
}
