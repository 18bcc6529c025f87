/*
 * Picks one output intent from the list of a document or a page and reports how the search ended.
 * Both public functions fetch the list and pass it to FindInList, which presets the status to
 * missing and chooses the PDF/A or the PDF/X search. The searches change that status only when
 * they find an intent or a conflict.
 */
#include "graphics/objectcolour/GOOutputIntentLookup.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"

namespace {

bool HasSubtype(const GOOutputIntent& intent, const char* subtype) {
    GBuffer name;
    return intent.GetSubtype(name) && name == GBuffer(subtype);
}

GAObject DestOutputProfileOf(const GOOutputIntent& intent) {
    GAObject profile;
    // The result is ignored: callers judge the object itself, by its type or by comparison.
    intent.GetDestOutputProfile(profile);
    return profile;
}

// PDF/A: the first GTS_PDFA1 intent with a stream profile; any other intent naming another
// destination profile makes the answer ambiguous.
GOOutputIntent* FindPDFAIntent(const GTable<GOOutputIntent*>& intents, int32_t& status) {
    GOOutputIntent* found = nullptr;
    GAObject profile;
    for (int32_t i = 0; i < intents.GetCount() && !found; ++i) {
        GOOutputIntent* intent = intents[i];
        if (!intent || !HasSubtype(*intent, "GTS_PDFA1"))
            continue;
        GAObject candidate = DestOutputProfileOf(*intent);
        // An intent passed over here can still cause a conflict in the second pass if it has a
        // destination profile.
        if (candidate.GetType() != GAObjectImp::kStream)
            continue;
        found = intent;
        profile = candidate;
        status = kGOOutputIntentFound;
    }
    if (!found)
        return nullptr;
    // Starts again from the beginning and ignores the subtype, so a GTS_PDFX intent with another
    // profile, even one listed before the found intent, ends the search with status 18.
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        GOOutputIntent* intent = intents[i];
        if (!intent || intent == found || !intent->HasDestOutputProfile())
            continue;
        if (DestOutputProfileOf(*intent) != profile) {
            status = kGOOutputIntentDifferentProfiles;
            return nullptr;
        }
    }
    return found;
}

// PDF/X: the only GTS_PDFX intent.
GOOutputIntent* FindPDFXIntent(const GTable<GOOutputIntent*>& intents, int32_t& status) {
    GOOutputIntent* found = nullptr;
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        GOOutputIntent* intent = intents[i];
        if (!intent || !HasSubtype(*intent, "GTS_PDFX"))
            continue;
        // A second match overwrites the found status set by the first. Unlike the PDF/A search, no
        // profile is required.
        if (found) {
            status = kGOOutputIntentSeveral;
            return nullptr;
        }
        found = intent;
        status = kGOOutputIntentFound;
    }
    return found;
}

GOOutputIntent* FindInList(const GTable<GOOutputIntent*>& intents, int32_t kind, int32_t& status) {
    status = kGOOutputIntentMissing;
    // Every other kind, including values outside the enum, takes the PDF/X search.
    if (kind == kGOPDFA1 || kind == kGOPDFA2)
        return FindPDFAIntent(intents, status);
    return FindPDFXIntent(intents, status);
}

} // namespace

GOOutputIntent* FindOutputIntent(GODocument& document, int32_t kind, int32_t& status) {
    GTable<GOOutputIntent*> intents;
    document.GetOutputIntents(intents);
    return FindInList(intents, kind, status);
}

GOOutputIntent* FindOutputIntent(GOPage& page, int32_t kind, int32_t& status) {
    GTable<GOOutputIntent*> intents;
    page.GetOutputIntents(intents);
    return FindInList(intents, kind, status);
}
