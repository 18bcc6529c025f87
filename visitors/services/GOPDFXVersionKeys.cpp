/*
 * Decides whether a document's identification keys claim a given version, and reports the
 * mismatches as a bit mask. CheckVersionKeys sends the code to one of three checks: /Info for
 * codes 0 to 3, the XMP part and conformance for PDF/A, and XMP with some /Info tests for the
 * later PDF/X versions. Values are read through two helpers that turn a GException into an empty
 * text, so unreadable metadata shows up as a missing key. IsPDFAFlavour reads the same XMP keys
 * but demands an exact pair.
 */
#include "visitors/services/GOPDFXVersionKeys.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "visitors/services/GOPDFXSupport.h"

namespace GOPDFXSupport {

namespace {

const GName& VersionKeyName() {
    static const GName key("GTS_PDFXVersion");
    return key;
}

const GName& ConformanceKeyName() {
    static const GName key("GTS_PDFXConformance");
    return key;
}

const GName& RevisionKeyName() {
    static const GName key("rev");
    return key;
}

const GName& PDFAPartKeyName() {
    static const GName key("PDFAVersion");
    return key;
}

const GName& PDFAConformanceKeyName() {
    static const GName key("PDFAConformance");
    return key;
}

// A value that cannot be read (a damaged /Info or packet) counts as absent.
GString InfoTextOfKey(GODocument& document, const GName& key) {
    try {
        return document.GetInfoValues(key);
    } catch (const GException&) {
        return GString();
    }
}

GString XMPTextOfKey(GODocument& document, const GName& key) {
    try {
        return document.GetXMPValues(key);
    } catch (const GException&) {
        return GString();
    }
}

// Whether /Info holds the key as a string whose bytes are not the text in PDFDocEncoding: a
// version written in UTF-16 or with other bytes is not the identification later readers expect.
bool InfoBytesDiffer(GODocument& document, const char* key, const char* expected) {
    // False here means no byte fault could be established, which covers an invalid document, a
    // missing key and a value that is not a string.
    const GADoc& doc = document.GetPDFDoc();
    if (!doc.IsValid() || doc.IsNull())
        return false;
    try {
        const GAObject info = doc.GetInfo();
        if (info.GetType() != GAObjectImp::kDict)
            return false;
        const GAObject value = GADict(info).Get(key);
        if (value.GetType() != GAObjectImp::kString)
            return false;
        GBuffer wanted;
        GString(expected).EncodeInto(wanted, GPDFDocEncodingGet());
        // Compares raw bytes because decoded texts would look equal: "PDF/X-4" takes 7 bytes in
        // PDFDocEncoding but 16 in UTF-16 with its byte order mark.
        return GAString(value).GetBytes() != wanted;
    } catch (const GException&) {
        return false;
    }
}

// The /Info GTS_PDFXVersion texts of the versions identified there, by code.
constexpr const char* kInfoVersionTexts[] = {"PDF/X-1:2001", "PDF/X-3:2002", "PDF/X-1a:2003",
                                             "PDF/X-3:2003"};

// Null marks a code not identified by this XMP key, and CheckVersionKeys relies on that to
// recognise unknown codes.
const char* XMPVersionText(int32_t version) {
    switch (version) {
    case kPDFX4:
        return "PDF/X-4";
    case kPDFX4p:
        return "PDF/X-4p";
    case kPDFX6:
        return "PDF/X-6";
    case kPDFX6p:
        return "PDF/X-6p";
    case kPDFX6n:
        return "PDF/X-6n";
    default:
        return nullptr;
    }
}

// The version indexes kInfoVersionTexts directly, so it must be 0 to 3. Code 0 needs two keys,
// "PDF/X-1:2001" as version and "PDF/X-1a:2001" as conformance; for codes 1 to 3 the conformance
// key is not looked at.
int32_t CheckInfoVersionKeys(GODocument& document, int32_t version) {
    int32_t mask = 0;
    if (InfoTextOfKey(document, VersionKeyName()) != GString(kInfoVersionTexts[version]))
        mask |= kVersionKeyWrongVersion;
    if (version == kPDFX1a2001 &&
        InfoTextOfKey(document, ConformanceKeyName()) != GString("PDF/X-1a:2001"))
        mask |= kVersionKeyWrongConformance;
    return mask;
}

int32_t CheckXMPVersionKeys(GODocument& document, int32_t version, const char* expected) {
    int32_t mask = 0;
    // Relies on the order of the codes: 8 to 10 need a revision, and any text that is not empty
    // will do.
    if (version >= kPDFX6 && XMPTextOfKey(document, RevisionKeyName()).IsEmpty())
        mask |= kVersionKeyNoRevision;
    if (XMPTextOfKey(document, VersionKeyName()) != GString(expected))
        mask |= kVersionKeyWrongVersion;
    // A conformance entry left in /Info is a fault even when the XMP version is right.
    if (!InfoTextOfKey(document, ConformanceKeyName()).IsEmpty())
        mask |= kVersionKeyInfoConformance;
    // Looked at only when the other tests pass, so this bit is never combined with another one. An
    // absent /Info version is no fault.
    if (mask == 0 && InfoBytesDiffer(document, "GTS_PDFXVersion", expected))
        mask |= kVersionKeyInfoVersionBytes;
    return mask;
}

int32_t CheckPDFAVersionKeys(GODocument& document, int32_t version) {
    int32_t mask = 0;
    const GString conformance = XMPTextOfKey(document, PDFAConformanceKeyName());
    if (version == kPDFA1) {
        if (XMPTextOfKey(document, PDFAPartKeyName()) != GString("1"))
            mask |= kVersionKeyWrongVersion;
        if (conformance != GString("A") && conformance != GString("B"))
            mask |= kVersionKeyWrongConformance;
    } else {
        if (XMPTextOfKey(document, PDFAPartKeyName()) != GString("2"))
            mask |= kVersionKeyWrongVersion;
        // Any conformance text is enough for this part; IsPDFAFlavour is the stricter test that
        // tells A, B and U apart.
        if (conformance.IsEmpty())
            mask |= kVersionKeyWrongConformance;
    }
    return mask;
}

} // namespace

int32_t CheckVersionKeys(GODocument& document, int32_t version) {
    if (version >= kPDFX1a2001 && version <= kPDFX32003)
        return CheckInfoVersionKeys(document, version);
    if (version == kPDFA1 || version == kPDFA2)
        return CheckPDFAVersionKeys(document, version);
    if (const char* expected = XMPVersionText(version))
        return CheckXMPVersionKeys(document, version, expected);
    // Codes such as -1 or 11 end here, so HasVersionKeys answers false for them.
    return kVersionKeyWrongVersion;
}

bool HasVersionKeys(GODocument& document, int32_t version) {
    return CheckVersionKeys(document, version) == 0;
}

bool IsPDFAFlavour(GODocument& document, int32_t flavour) {
    static const char* const kParts[] = {"1", "1", "2", "2", "2"};
    static const char* const kConformances[] = {"A", "B", "A", "B", "U"};
    // Must come before the lookups, since the flavour indexes both arrays; flavour 4, for example,
    // needs part "2" with conformance "U".
    if (flavour < kPDFA1a || flavour > kPDFA2u)
        return false;
    return XMPTextOfKey(document, PDFAPartKeyName()) == GString(kParts[flavour]) &&
           XMPTextOfKey(document, PDFAConformanceKeyName()) == GString(kConformances[flavour]);
}

} // namespace GOPDFXSupport
