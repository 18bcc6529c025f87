#pragma once

#include <cstdint>

class GODocument;
class GOOutputIntent;
class GOPage;

// The kinds of PDF/X and PDF/A output intents a lookup asks for (the PDFXVersion setting).
enum GOOutputIntentKind : int32_t {
    kGOPDFX1a2001 = 0,
    kGOPDFX32002 = 1,
    kGOPDFX1a2003 = 2,
    kGOPDFX32003 = 3,
    kGOPDFX4 = 4,
    kGOPDFX4p = 5,
    kGOPDFA1 = 6,
    kGOPDFA2 = 7,
    kGOPDFX6 = 8,
    kGOPDFX6p = 9,
};

// Statuses of a lookup.
enum GOOutputIntentStatus : int32_t {
    kGOOutputIntentFound = 0,
    kGOOutputIntentMissing = 1,
    kGOOutputIntentSeveral = 2,
    kGOOutputIntentDifferentProfiles = 18,
};

// The output intent of the kind among the document's (or the page's own) output intents,
// borrowed from its owner; null with status 1 when there is none, 2 when several GTS_PDFX
// intents compete, 18 when PDF/A intents carry different destination profiles.
GOOutputIntent* FindOutputIntent(GODocument& document, int32_t kind, int32_t& status);
GOOutputIntent* FindOutputIntent(GOPage& page, int32_t kind, int32_t& status);
