/*
 * Ties a QTextEdit to a GString setting without a variable hookup; each text change makes the pane
 * call WriteToVisitor.
 */
#include "ui/paneframework/GalvEditTextHandler.h"

#include "core/memory/GConcreteValueImp.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QTextEdit>

GalvEditTextHandler::GalvEditTextHandler(const GBuffer& key, QTextEdit* textEdit)
    : GalvPaneHandler(key, textEdit), mTextEdit(textEdit) {}

GalvEditTextHandler::~GalvEditTextHandler() = default;

void GalvEditTextHandler::Connect(GMOvVisitorPane* pane) {
    QObject::connect(mTextEdit, SIGNAL(textChanged()), pane, SLOT(VisitorNeedsUpdate()),
                     kUniqueConnection);
}

void GalvEditTextHandler::ReadFromVisitor(GOVisitorBase* visitor) {
    // Throws for a null visitor as well as for a missing or differently typed value, so the
    // dereference below has a GString to read.
    RequireType(visitor, GConcreteValueImp<GString>::kType);
    mTextEdit->setPlainText(
        QStringFromGString(*GetValueAs<GString>(visitor->GetSetting(GetKey()).Get())));
}

void GalvEditTextHandler::WriteToVisitor(GOVisitorBase* visitor) {
    if (!visitor)
        return;
    // Only plain text is taken, so formatting pasted into the field does not reach the setting.
    const GString text = GStringFromQString(mTextEdit->toPlainText(), false);
    visitor->SetSetting(GetKey(), GSharedObject<GValueImp>(new GConcreteValueImp<GString>(text)));
}
