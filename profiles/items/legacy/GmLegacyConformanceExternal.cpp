// The external-content topic of the conformance conversion: OPI information, external streams,
// reference XObjects, file specifications and embedded files.

#include "core/text/GBuffer.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacySelections.h"
#include "visitors/conformance/GOCheckFileSpecEnums.h"
#include "visitors/conformance/GOVChangeRemoveExternalStreams.h"
#include "visitors/conformance/GOVCheckExternalStreams.h"
#include "visitors/conformance/GOVCheckFileSpecKeys.h"
#include "visitors/conformance/GOVCheckFileSpecs.h"
#include "visitors/conformance/GOVCheckNameTree.h"
#include "visitors/conformance/GOVCheckReferenceXObjects.h"
#include "visitors/fontsimages/GOVChangeRemoveOPI.h"
#include "visitors/fontsimages/GOVCheckOPIType.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"

namespace {

// Any OPI version.
constexpr int32_t kExternalAnyOPI = 0;

// The two checks differ only in their first argument. Versions 4 and 5 pass state 1, versions 1 to
// 3 pass state 2.
void ExternalFileSpecPair(const GmConformanceContext& x, int32_t state) {
    x.Check(new GOVCheckFileSpecs(0, state));
    x.Check(new GOVCheckFileSpecs(1, state));
}

} // namespace

void ConvertPDFAExternalContent(const GmConformanceContext& x) {
    GmConformanceContext::SelectAll(x.checks);
    GmConformanceContext::SelectAll(x.fixes);
    // OPI information is either removed or reported, not both: the OPI check is appended only when
    // fixes are off. The external stream check after this block is appended in both cases.
    if (x.fixesAllowed) {
        GmConformanceContext::Add(x.fixes, new GOVSelectObjectsWithOPI);
        x.Fix(new GOVChangeRemoveOPI);
        x.Fix(new GOVChangeRemoveExternalStreams);
    } else {
        x.Check(new GOVCheckOPIType(kExternalAnyOPI));
    }
    x.Check(new GOVCheckExternalStreams);
    x.Check(new GOVCheckReferenceXObjects);
    // Part 6 checks file specifications and the EmbeddedFiles name tree, where a PDF registers its
    // embedded files. Part 7 checks the keys of file specifications instead.
    if (LegacyPDFAPartCode(x.level) == 6) {
        x.Check(new GOVCheckFileSpecs(0, 0));
        x.Check(new GOVCheckNameTree(GBuffer("EmbeddedFiles")));
    } else {
        x.Check(new GOVCheckFileSpecKeys(GOCheckFileSpecEnums::kMissingKeys));
    }
}

// Versions 4 and 5 leave the forbidden annotations out of the checks and of each fix, so the
// exclusion is repeated after every new select.
void ConvertPDFXExternalContent(const GmConformanceContext& x) {
    const bool pdfx4 = IsLegacyPDFX4(x.level);
    GmConformanceContext::SelectAll(x.checks);
    if (pdfx4)
        AppendExcludeAnnotations(x.checks, x.level);
    if (x.fixesAllowed) {
        GmConformanceContext::Add(x.fixes, new GOVSelectObjectsWithOPI);
        if (pdfx4)
            AppendExcludeAnnotations(x.fixes, x.level);
        x.Fix(new GOVChangeRemoveOPI);
        // The previous select reaches only objects with OPI information. Without a fresh selection
        // the removal of external streams would be limited to those objects.
        GmConformanceContext::SelectAll(x.fixes);
        if (pdfx4)
            AppendExcludeAnnotations(x.fixes, x.level);
        x.Fix(new GOVChangeRemoveExternalStreams);
    } else {
        x.Check(new GOVCheckOPIType(kExternalAnyOPI));
    }
    x.Check(new GOVCheckExternalStreams);
    if (pdfx4) {
        x.Check(new GOVCheckReferenceXObjects);
        // Version 4 or 5 also gets the reference XObject check. Version 0 matches neither branch
        // and gets no file specification check at all.
        ExternalFileSpecPair(x, 1);
    } else if (x.level >= 1 && x.level <= 3) {
        ExternalFileSpecPair(x, 2);
    }
}
