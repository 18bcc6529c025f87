/*
 * Supplies the shared output intent check with its visitor id, the GOOutputIntent member function
 * that tests an intent, and three message ids. The check has no visiting code of its own here:
 * beyond construction it only clones and registers itself.
 */
#include "visitors/conformance/GOVCheckMixingHintsInOutputIntent.h"

#include "model/resources/GOOutputIntent.h"
#include "visitors/framework/GOVisitorRegistration.h"

GOVCheckMixingHintsInOutputIntent::GOVCheckMixingHintsInOutputIntent()
    : GOVOutputIntentKeyCheck(kVisitorID, &GOOutputIntent::HasMixingHints,
                              Messages{476620, 4312920, 4312921}) {}

GOVCheckMixingHintsInOutputIntent::GOVCheckMixingHintsInOutputIntent(
    const GOVCheckMixingHintsInOutputIntent& other) = default;

GOVCheckMixingHintsInOutputIntent::~GOVCheckMixingHintsInOutputIntent() = default;

GOVisitorBase* GOVCheckMixingHintsInOutputIntent::Clone() const {
    return new GOVCheckMixingHintsInOutputIntent(*this);
}

void CreateCheckMixingHintsInOutputIntent(GOVisitorRegistration&) {
    Register(new GOVCheckMixingHintsInOutputIntent);
}
