#include "ui/GQUIUserMessage.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIPasswordDialogs.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"

#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int32_t kDontShowAgainText = 1100;

// Titles and texts carry file and profile names from outside: never read them as markup.
void SetTitleAndText(QMessageBox& box, const GString& title, const GString& text) {
    box.setWindowTitle(QStringFromGString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringFromGString(text));
}

void RunCentred(QMessageBox& box) {
    box.adjustSize();
    CenterOnCursorScreen(&box);
    box.exec();
}

// The button that closed the box, or NoButton after Escape without an escape button or closing.
QMessageBox::StandardButton RunStandardBox(const GString& title, const GString& text,
                                           QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    QMessageBox box(GetDialogParent());
    SetTitleAndText(box, title, text);
    box.setStandardButtons(buttons);
    box.setDefaultButton(defaultButton);
    box.setIcon(icon);
    box.setAttribute(Qt::WA_QuitOnClose, false);
    RunCentred(box);
    return box.standardButton(box.clickedButton());
}

} // namespace

GQUIUserMessage::~GQUIUserMessage() = default;

int32_t GQUIUserMessage::Confirm(const GString& title, const GString& text) {
    return GetUserMessageHandler()->AskOkCancel(title, text);
}

void GQUIUserMessage::ShowInformation(const GString& title, const GString& text) {
    RunStandardBox(title, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
}

void GQUIUserMessage::ShowError(const GString& title, const GString& text) {
    RunStandardBox(title, text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

int32_t GQUIUserMessage::AskOkCancel(const GString& title, const GString& text) {
    const QMessageBox::StandardButton pressed = RunStandardBox(
        title, text, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    return pressed == QMessageBox::Ok ? 0 : 1;
}

int32_t GQUIUserMessage::AskYesNo(const GString& title, const GString& text) {
    const QMessageBox::StandardButton pressed = RunStandardBox(
        title, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return pressed == QMessageBox::Yes ? 0 : 1;
}

int32_t GQUIUserMessage::ChooseFilesToOpen(const GString&, const GString&,
                                           GTable<GPathName>& files) {
    files.RemoveAll();
    return 1;
}

int32_t GQUIUserMessage::ChooseFilesToOpenOfType(const GString&, const GString&,
                                                 GTable<GPathName>& files) {
    files.RemoveAll();
    return 1;
}

int32_t GQUIUserMessage::ChooseFileToOpen(const GString& title,
                                          const GTable<const FileTypeEntry*>& types,
                                          GPathName& path) {
    return ChooseFileToOpenOfTypes(path, QStringFromGString(title), types, GPathName()) ? 0 : 1;
}

int32_t GQUIUserMessage::ChooseFileToOpenOfType(const GString& title, const FileTypeEntry* type,
                                                GPathName& path) {
    return ::ChooseFileToOpen(path, QStringFromGString(title), type, GPathName()) ? 0 : 1;
}

bool GQUIUserMessage::ChooseFileToSave(const GString& title, const GString& defaultName,
                                       const FileTypeEntry* type, GPathName& path) {
    return ChooseFileToSaveFromHome(path, QStringFromGString(title),
                                    QStringFromGString(defaultName), type);
}

int32_t GQUIUserMessage::ShowSuppressibleAlert(const GString& title, const GString& text,
                                               bool& suppressed, int32_t option) {
    if (suppressed)
        return 0;
    GTriState state = kTriStateAsk;
    const int accepted =
        RunPrefAlert(title, text, GString(), GString(), GetLocalizedString(kDontShowAgainText),
                     option != 0, true, false, state);
    if (state == kTriStateYes)
        suppressed = true;
    return accepted == 1 ? 0 : 1;
}

bool GQUIUserMessage::AskPassword(const GString& title, const GString& prompt,
                                  GBuffer& password) {
    return EnterPasswordBytes(title, prompt, password);
}

bool GQUIUserMessage::AskNewPassword(const GString& title, const GString& text,
                                     GString& password) {
    return CreatePassword(title, text, password);
}

int32_t AskWithCustomButtons(const GString& title, const GString& text, int32_t iconKind,
                             const GString& yesText, const GString& noText,
                             const GString& yesToAllText, const GString& cancelText,
                             const QPixmap& pixmap) {
    QMessageBox box(GetDialogParent());
    SetTitleAndText(box, title, text);
    QMessageBox::StandardButtons buttons = QMessageBox::Yes;
    if (!noText.IsEmpty())
        buttons |= QMessageBox::No;
    if (!yesToAllText.IsEmpty())
        buttons |= QMessageBox::YesToAll;
    if (!cancelText.IsEmpty())
        buttons |= QMessageBox::Cancel;
    box.setStandardButtons(buttons);
    switch (iconKind) {
    case kCustomButtonsCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case kCustomButtonsWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case kCustomButtonsInformation:
        box.setIcon(QMessageBox::Information);
        break;
    case kCustomButtonsPixmap:
        box.setIconPixmap(pixmap);
        break;
    default:
        break;
    }
    if (!yesText.IsEmpty())
        box.button(QMessageBox::Yes)->setText(QStringFromGString(yesText));
    box.setDefaultButton(QMessageBox::Yes);
    if (!noText.IsEmpty()) {
        box.button(QMessageBox::No)->setText(QStringFromGString(noText));
        box.setEscapeButton(QMessageBox::No);
    }
    if (!yesToAllText.IsEmpty())
        box.button(QMessageBox::YesToAll)->setText(QStringFromGString(yesToAllText));
    if (!cancelText.IsEmpty())
        box.button(QMessageBox::Cancel)->setText(QStringFromGString(cancelText));
    RunCentred(box);
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return kCustomButtonsYes;
    case QMessageBox::No:
        return kCustomButtonsNo;
    case QMessageBox::YesToAll:
        return kCustomButtonsYesToAll;
    case QMessageBox::Cancel:
        return kCustomButtonsCancel;
    default:
        return kCustomButtonsClosed;
    }
}

int32_t AskWithCustomButtons(const GString& title, const GString& text, int32_t iconKind,
                             const GString& yesText, const GString& noText,
                             const GString& yesToAllText, const GString& cancelText) {
    return AskWithCustomButtons(title, text, iconKind, yesText, noText, yesToAllText, cancelText,
                                QPixmap());
}
