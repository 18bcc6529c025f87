#pragma once

#include "ui/GQUIPrefAlertDialogBase.h"

#include <utility>

// The alert dialog bound to the place its tri-state lives: a getter called as GTriState() and a
// setter called with the new state (plain functions, or members bound to their preferences).
template <class Getter, class Setter>
class GQUIPrefAlertDialogTemplate : public GQUIPrefAlertDialogBase {
public:
    GQUIPrefAlertDialogTemplate(Getter getter, Setter setter, const GString& title,
                                const GString& message, const GString& okText,
                                const GString& cancelText, const GString& checkBoxText,
                                bool withCancel, bool rememberAccept, bool rememberReject)
        : GQUIPrefAlertDialogBase(title, message, okText, cancelText, checkBoxText, withCancel,
                                  rememberAccept, rememberReject),
          mGetter(std::move(getter)), mSetter(std::move(setter)) {}

    GTriState GetState() override { return mGetter(); }
    void SetState(GTriState state) override { mSetter(state); }

private:
    Getter mGetter;
    Setter mSetter;
};
