#pragma once

#include "core/localization/GTriState.h"
#include "ui/GQUIWindow.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QDialogButtonBox;

// A warning that can offer "Don't show this message again": the answer of a user who ticks it is
// remembered in a tri-state kept wherever the subclass says (GetState, SetState), and the next
// question with a remembered answer shows nothing.
class GQUIPrefAlertDialogBase : public GQUIWindow {
    Q_OBJECT

public:
    // Empty OK or Cancel texts keep the toolkit's; an empty check-box text gives no check box.
    GQUIPrefAlertDialogBase(const GString& title, const GString& message, const GString& okText,
                            const GString& cancelText, const GString& checkBoxText, bool withCancel,
                            bool rememberAccept, bool rememberReject);
    ~GQUIPrefAlertDialogBase() override;

    // 1 after OK, 0 after Cancel, Escape or closing (and before any answer).
    int32_t GetResult() const { return mResult; }

    virtual GTriState GetState() = 0;
    virtual void SetState(GTriState state) = 0;

public slots:
    void accept() override;
    void reject() override;

private:
    GTriState NewState(bool accepted) const;

    int32_t mResult = 0;
    bool mRememberAccept;
    bool mRememberReject;
    QCheckBox* mCheckBox = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
};

// Asks unless the caller's tri-state remembers an answer: 1 for OK, 0 otherwise. The state holds
// the new remembered answer afterwards.
int RunPrefAlert(const GString& title, const GString& message, const GString& okText,
                 const GString& cancelText, const GString& checkBoxText, bool withCancel,
                 bool rememberAccept, bool rememberReject, GTriState& state);

// Whether to hand out a file that is not protected with a password: a remembered policy (2 yes,
// 0 no, 1 ask) answers at once, otherwise the user is asked with the check-box text. Only a
// remembered OK is stored; a Cancel asks again next time.
bool ConfirmUnprotectedExport(const GString& title, const GString& text,
                              const GString& checkBoxText,
                              const std::function<int32_t()>& getPolicy,
                              const std::function<void(int32_t)>& setPolicy);
