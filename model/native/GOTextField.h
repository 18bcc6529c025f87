#pragma once

#include "model/elements/GOInteractiveFormField.h"

// A text field (/FT /Tx).
class GOTextField : public GOInteractiveFormField {
public:
    static constexpr int32_t kKind = 78;

    GOTextField(const GADict& fieldDict, GOInteractiveFormField* parent);
    ~GOTextField() override;

    // Kinds 1, 76 and 78, built once.
    const GOObjectKindSet& GetKindSet() const override;

protected:
    GOInteractiveFormField* NewFieldOn(const GADict& fieldDict) const override;
};
