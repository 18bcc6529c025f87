/*
 * Answers one kind set, built on the first call and shared by all forms.
 */
#include "model/GOForm.h"

#include "model/GOObjectKindSet.h"

const GOObjectKindSet& GOForm::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet::FromKinds({1, 4, 12, 18, 27, 28});
    return kinds;
}
