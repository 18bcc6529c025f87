#pragma once

class GADict;

// The form fields of a catalog's /AcroForm with additional actions. Fields and kids are walked
// from the last to the first, each once, so field trees that loop end. A /Fields that is no
// array, or a field or kid that is no dictionary, is refused by the object layer.
namespace additionalactionsfields {

// Whether a field or one of its kids, however deep, has /AA; stops at the first.
bool AnyFieldHasAdditionalActions(const GADict& acroForm);
// Removes /AA from every field and kid; whether any went.
bool RemoveFieldAdditionalActions(const GADict& acroForm);

} // namespace additionalactionsfields
