#include "graphics/objectcolour/GOOutputIntentLookup.h"

#include "model/GODocument.h"
#include "model/GOPage.h"

GOOutputIntent* FindOutputIntent(GODocument&, int32_t, int32_t& status) {
    status = kGOOutputIntentMissing;
    return nullptr;
}

GOOutputIntent* FindOutputIntent(GOPage&, int32_t, int32_t& status) {
    status = kGOOutputIntentMissing;
    return nullptr;
}
