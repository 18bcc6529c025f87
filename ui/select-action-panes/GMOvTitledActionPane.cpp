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
// A longer title is cut with an ellipsis (the whole one in the tool tip): an action's name must
// not make its pane, and with it the editor's window, wider.
constexpr int kWidestTitle = 400;

} // namespace

GMOvTitledActionPane::GMOvTitledActionPane(QWidget* parent, const GString& title)
    : GMOvActionPaneDecorator(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const QString full = QStringFromGString(title);
    auto* box = new QGroupBox(this);
    const QString shown = box->fontMetrics().elidedText(full, Qt::ElideRight, kWidestTitle);
    box->setTitle(shown);
    if (shown != full)
        box->setToolTip(full);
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
