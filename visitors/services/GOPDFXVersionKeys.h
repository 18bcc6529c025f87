#pragma once

#include <cstdint>

class GODocument;

// The identification keys by which a document claims a PDF/X or PDF/A version: the /Info values
// of the older PDF/X versions and the XMP properties of the later ones and of PDF/A. Missing
// keys, values of other types, unreadable metadata and unknown codes give fault bits, never
// exceptions.
namespace GOPDFXSupport {

// The faults CheckVersionKeys finds, as bits of its mask.
enum VersionKeyFault : int32_t {
    kVersionKeyWrongVersion = 1,
    kVersionKeyWrongConformance = 2,
    kVersionKeyInfoConformance = 4,
    kVersionKeyInfoVersionBytes = 8,
    kVersionKeyNoRevision = 16,
};

// The faults of the document's identification keys against the version code (a PDFXVersion);
// 0 when the keys claim that version. Unknown codes give kVersionKeyWrongVersion.
int32_t CheckVersionKeys(GODocument& document, int32_t version);
// CheckVersionKeys finds no fault.
bool HasVersionKeys(GODocument& document, int32_t version);
// The XMP PDF/A part and conformance are those of the flavour (a PDFAFlavour); false for any
// other flavour code.
bool IsPDFAFlavour(GODocument& document, int32_t flavour);

} // namespace GOPDFXSupport
