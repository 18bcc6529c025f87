/*
 * Builds a text field on the shared form-field base, adds its own kind to the base's kind set, and
 * makes further parentless fields for a given dictionary.
 */
#include "model/native/GOTextField.h"

#include "model/GOObjectKindSet.h"

GOTextField::GOTextField(const GADict& fieldDict, GOInteractiveFormField* parent)
    : GOInteractiveFormField(fieldDict, parent) {}

GOTextField::~GOTextField() = default;

const GOObjectKindSet& GOTextField::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOInteractiveFormField::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOInteractiveFormField* GOTextField::NewFieldOn(const GADict& fieldDict) const {
    return new GOTextField(fieldDict, nullptr);
}
