/*
 * Gathers destination references into two sets, one for names and one for byte strings, so a
 * destination used many times appears once in its set.
 */
#include "visitors/structure/GAVGetUsedDests.h"

#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

GAVGetUsedDests::GAVGetUsedDests() = default;

GAVGetUsedDests::~GAVGetUsedDests() = default;

void GAVGetUsedDests::VisitDict(const GADict& dict) {
    static const GName kDest("Dest");
    static const GName kS("S");
    static const GName kD("D");
    // Dest is read from every visited dictionary whatever its type; a missing entry or an array
    // falls through Collect without effect.
    Collect(dict.Get(kDest));
    const GAObject action = dict.Get(kS);
    // D is read only under these two action names, since other dictionaries may use the key
    // differently.
    if (action.GetType() == GAObjectImp::kName &&
        (GAName(action).EqualsChars("GoTo") || GAName(action).EqualsChars("GoToR")))
        Collect(dict.Get(kD));
}

void GAVGetUsedDests::Collect(const GAObject& destination) {
    if (destination.GetType() == GAObjectImp::kName) {
        GName name;
        name.Assign(GAName(destination).GetValue());
        mNames.Add(name);
    } else if (destination.GetType() == GAObjectImp::kString) {
        mStrings.Add(GAString(destination).GetBytes());
    }
}
