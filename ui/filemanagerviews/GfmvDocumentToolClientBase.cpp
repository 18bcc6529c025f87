/*
 * Words the questions and messages for one document kind and hands out its icon names. The methods
 * take what differs between kinds from the DocumentKind passed in: names, icons and the functions
 * for protection and export policy. Texts are made in two steps, first the kind's name for "%k",
 * then the document's name or path for "%1". Most methods only fill the caller's strings;
 * ConfirmExport also decides whether an export may go on.
 */
#include "ui/filemanagerviews/GfmvDocumentToolClientBase.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"

#include <QString>

namespace {

// Files on a network share bypass the desktop trash: removing them is final.
constexpr int32_t kNetworkDrive = 2;

GString GfmvDocumentToolClientBaseText(const QString& text) {
    return GStringFromQString(text, false);
}

GString GfmvDocumentToolClientBaseText(const char* utf8) {
    return GfmvDocumentToolClientBaseText(QString::fromUtf8(utf8));
}

// The text with every "%k" replaced by the kind's name.
GString KindText(const char* utf8, const char* kindName) {
    // Each "%k" is replaced, so "Remove %k" becomes "Remove Action List". This happens before the
    // callers fill in "%1", so a document whose own name contains "%k" keeps it unchanged.
    return GfmvDocumentToolClientBaseText(
        QString::fromUtf8(utf8).replace(QStringLiteral("%k"), QString::fromUtf8(kindName)));
}

} // namespace

void GfmvDocumentToolClientBase::MakeRemoveTexts(const DocumentKind& kind, const GString& name,
                                                 const GPathName& path, GString& title,
                                                 GString& text) {
    title = KindText("Remove %k", kind.name);
    // Only a network drive gets the wording for final removal; every other drive type gets the one
    // about the trash.
    if (path.GetDriveType(false) == kNetworkDrive)
        text = KindText("Are you sure you want to remove the %k '%1'? It will be removed "
                        "immediately.  If a favorite is associated with it, the favorite is also "
                        "deleted.",
                        kind.name);
    else
        text = KindText("Are you sure you want to remove the %k '%1'? It will be moved to the "
                        "Recycle Bin or Trash while it might still be used by other Ostrivo "
                        "tools or applications. If a favorite is associated with it, the "
                        "favorite is deleted immediately.",
                        kind.name);
    // An entry without a name is called "Untitled", so the question never shows an empty pair of
    // quotes.
    text.ReplaceArgs(name.IsEmpty() ? GfmvDocumentToolClientBaseText("Untitled") : name);
}

void GfmvDocumentToolClientBase::MakeNotOfKindText(const DocumentKind& kind, const GPathName& path,
                                                   GString& text) {
    // The sentence needs the name with its article, as in "is not an Action List".
    text = KindText("The selected file, %1, is not %k.", kind.nameWithArticle);
    text.ReplaceArgs(path.GetString());
}

// A protected document returns at once, with no question and without touching the export policy.
// Otherwise the kind's two policy functions are passed on uncalled, and the result is that of
// ConfirmUnprotectedExport.
bool GfmvDocumentToolClientBase::ConfirmExport(const DocumentKind& kind, const GPathName& path) {
    if (kind.isProtected(path))
        return true;
    return ConfirmUnprotectedExport(
        GfmvDocumentToolClientBaseText("Export"),
        KindText("This %k is not protected with a password.\nAny user of the %k will be able "
                 "to edit it.\nDo you want to continue anyway ?",
                 kind.name),
        GfmvDocumentToolClientBaseText("Don't show this message again"), kind.exportPolicy,
        kind.setExportPolicy);
}

void GfmvDocumentToolClientBase::MakeReadOnlySaveQuestion(const DocumentKind& kind, GString& text) {
    text = KindText("Changes cannot be saved in a read-only location. Do you want to save the %k "
                    "in the \"Local\" category instead?",
                    kind.name);
}

// The order of the parameters is that of the icons array, from 0 to 3; changing one without the
// other would swap icons without a compile error.
void GfmvDocumentToolClientBase::MakeIconNames(const DocumentKind& kind, QString& readOnlyCategory,
                                               QString& readOnlyFile, QString& category,
                                               QString& file) {
    readOnlyCategory = QString::fromUtf8(kind.icons[0]);
    readOnlyFile = QString::fromUtf8(kind.icons[1]);
    category = QString::fromUtf8(kind.icons[2]);
    file = QString::fromUtf8(kind.icons[3]);
}

// This class declares no fields of its own, so a changed entry leaves nothing here to bring up to
// date.
void GfmvDocumentToolClientBase::EntryChanged(GfmFileProperties*) {}
