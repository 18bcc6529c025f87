/*
 * Builds a modal dialog around a colour-remap rule editor and offers a static call that runs it on
 * a working rule, handing that rule to the caller on OK and destroying it otherwise.
 */
#include "ui/paneframework/widgets/GMOvChangeColorRemapRule.h"

#include "core/localization/GStringTable.h"
#include "ui/paneframework/widgets/GMOvColorRemapDataPane.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int32_t kChangeColorRemapRuleTitle = 471778;
// Equals QDialog::Accepted, the result exec() gives after accept().
constexpr int kChangeColorRemapRuleAccepted = 1;

} // namespace

GMOvChangeColorRemapRule::GMOvChangeColorRemapRule(GOColorRemapRule* rule)
    : GQUIWindow(GetLocalizedString(kChangeColorRemapRuleTitle), true) {
    // The pane gets no parent here; adding it to the dialog's layout makes it a child that the
    // dialog deletes.
    mPane = new GMOvColorRemapDataPane(rule, HasColorLookupCallback());
    mPane->setObjectName(QStringLiteral("colorRemapDataPane"));
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(mPane);
    box->addWidget(line);
    box->addWidget(buttons);
    box->addStretch();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

GMOvChangeColorRemapRule::~GMOvChangeColorRemapRule() = default;

GOColorRemapRule* GMOvChangeColorRemapRule::EditRule(const GOColorRemapRule* rule) {
    auto working =
        rule ? std::make_unique<GOColorRemapRule>(*rule) : std::make_unique<GOColorRemapRule>();
    int result = 0;
    {
        // The dialog's pane was given a raw pointer to the working rule, so the inner scope ends
        // the dialog before the rule is released or deleted.
        GMOvChangeColorRemapRule dialog(working.get());
        result = dialog.exec();
    }
    return result == kChangeColorRemapRuleAccepted ? working.release() : nullptr;
}
