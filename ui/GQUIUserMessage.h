#pragma once

#include "core/localization/GUserMessage.h"

#include <cstdint>

class QPixmap;

// The widget library's user-message handler: every question of the core becomes a modal box,
// centred on the screen that holds the mouse cursor. Integer answers are 0 for the affirmative
// choice and 1 for anything else (the other button, Escape, closing the box).
class GQUIUserMessage : public GUserMessage {
public:
    GQUIUserMessage() = default;
    ~GQUIUserMessage() override;

    // Asked through the handler installed at that moment, which need not be this one.
    int32_t Confirm(const GString& title, const GString& text) override;
    void ShowInformation(const GString& title, const GString& text) override;
    void ShowError(const GString& title, const GString& text) override;
    int32_t AskOkCancel(const GString& title, const GString& text) override;
    int32_t AskYesNo(const GString& title, const GString& text) override;
    // Nothing in the program asks these two: the list is emptied and 1 answered.
    int32_t ChooseFilesToOpen(const GString& title, const GString& text,
                              GTable<GPathName>& files) override;
    int32_t ChooseFilesToOpenOfType(const GString& title, const GString& text,
                                    GTable<GPathName>& files) override;
    int32_t ChooseFileToOpen(const GString& title, const GTable<const FileTypeEntry*>& types,
                             GPathName& path) override;
    int32_t ChooseFileToOpenOfType(const GString& title, const FileTypeEntry* type,
                                   GPathName& path) override;
    bool ChooseFileToSave(const GString& title, const GString& defaultName,
                          const FileTypeEntry* type, GPathName& path) override;
    // option nonzero adds Cancel (and the warning icon).
    int32_t ShowSuppressibleAlert(const GString& title, const GString& text, bool& suppressed,
                                  int32_t option) override;
    bool AskPassword(const GString& title, const GString& prompt, GBuffer& password) override;
    bool AskNewPassword(const GString& title, const GString& text, GString& password) override;
};

// The icon kinds of AskWithCustomButtons.
enum GQUICustomButtonsIcon : int32_t {
    kCustomButtonsNoIcon = 0,
    kCustomButtonsCritical = 1,
    kCustomButtonsWarning = 2,
    kCustomButtonsInformation = 3,
    kCustomButtonsPixmap = 4,
};

// The answers of AskWithCustomButtons.
enum GQUICustomButtonsAnswer : int32_t {
    kCustomButtonsClosed = 0,
    kCustomButtonsYes = 1,
    kCustomButtonsNo = 2,
    kCustomButtonsYesToAll = 3,
    kCustomButtonsCancel = 4,
};

// A question with the caller's button texts: Yes always (the default), No, Yes to All and Cancel
// only when their texts are given; a No button is also the escape button.
int32_t AskWithCustomButtons(const GString& title, const GString& text, int32_t iconKind,
                             const GString& yesText, const GString& noText,
                             const GString& yesToAllText, const GString& cancelText,
                             const QPixmap& pixmap);
int32_t AskWithCustomButtons(const GString& title, const GString& text, int32_t iconKind,
                             const GString& yesText, const GString& noText,
                             const GString& yesToAllText, const GString& cancelText);
