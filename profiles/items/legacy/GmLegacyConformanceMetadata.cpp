// The metadata topic of the conformance conversion: XMP metadata and its consistency with the
// document information, schemas and prefixes, font metadata, metadata filters, file
// identifiers, dates, the PDF version of PDF/X-1a:2001, and the early version-key fix.

#include "core/text/GString.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyConformance.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/conformance/GOVChangeDocumentID.h"
#include "visitors/conformance/GOVChangeFontMetadata.h"
#include "visitors/conformance/GOVChangeMetadataConsistent.h"
#include "visitors/conformance/GOVChangePDFAVersionKey.h"
#include "visitors/conformance/GOVChangePDFAXMPSchemas.h"
#include "visitors/conformance/GOVCheckDeprecatedXMPAttr.h"
#include "visitors/conformance/GOVCheckDocumentID.h"
#include "visitors/conformance/GOVCheckFontMetadata.h"
#include "visitors/conformance/GOVCheckMetadataConsistent.h"
#include "visitors/conformance/GOVCheckMetadataFilter.h"
#include "visitors/conformance/GOVCheckMetadataPresent.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"
#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/document/GOVChangeDocumentDates.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVCheckDocumentDates.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/output/GOVChangePDFVersion.h"
#include "visitors/output/GOVChangePDFX4XMPPrefixes.h"
#include "visitors/output/GOVChangePDFXVersionKey.h"
#include "visitors/output/GOVChangeXMPFileIdentifiers.h"
#include "visitors/output/GOVCheckMetadataDate.h"
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVCheckXMPFileIdentifiers.h"
#include "visitors/output/GOVSelectByPDFVersion.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"
#include "visitors/output/GOVSelectPDFX4XMPPrefixes.h"
#include "visitors/output/GOVSelectXMPFileIdentifiers.h"

namespace {

// The XMP metadata types of PDF/A-1 and of PDF/A-2 and PDF/X-4.
constexpr int32_t kMetadataTypeOlder = 2004;
constexpr int32_t kMetadataTypeNewer = 2005;
// PDF 1.3 and the comparisons with it: at most, more than.
constexpr int32_t kMetadataPDF13 = 7;
constexpr int32_t kMetadataAtMost = 2;
// The complement of kMetadataAtMost: the fix selects with this comparison just the documents that
// the check would report. A PDF 1.4 file is above 1.3 and is selected, a PDF 1.3 file is not.
constexpr int32_t kMetadataAbove = 6;
// The title (information type 1) tested with the operation 3.
constexpr int32_t kMetadataTitle = 1;
constexpr int32_t kMetadataTitleOperation = 3;
// The dates the fix reads.
constexpr int32_t kMetadataDatesFixReadFrom = 4;

// Uses the same rule as StructureReadFrom in the structure topic, so title, dates and trapped flag
// are read from the same place for a given version. The dates fix does not use it and takes its
// own constant.
int32_t MetadataReadFrom(int32_t version) {
    return IsLegacyPDFX4(version) ? 1 : 2;
}

// The version key: without fixes the only version-key check of the run; with fixes the early
// fix, which writes the identification and marks the change state instead of reporting, and the
// document ID.
void MetadataVersionKey(const GmConformanceContext& x, bool pdfa) {
    if (!x.fixesAllowed) {
        if (pdfa)
            x.CheckUnshared(new GOVCheckPDFAVersionKey(x.level));
        else
            x.CheckUnshared(new GOVCheckPDFXVersionKey(x.level));
        // Leaves before the document ID fix as well, so a run without fixes puts nothing on the
        // fixes list here.
        return;
    }
    GmConformanceContext::SelectAll(x.fixes);
    // The two classes are unrelated pointer types to the conditional operator, so both are cast to
    // the common base, which is also all that the calls below need.
    GOVisitorBase* fix = pdfa ? static_cast<GOVisitorBase*>(new GOVChangePDFAVersionKey(x.level))
                              : static_cast<GOVisitorBase*>(new GOVChangePDFXVersionKey(x.level));
    // Appended with Add instead of x.Fix, because the severity and the shared change state are set
    // on this object by hand. The pointer is still used after the list has received it.
    GmConformanceContext::Add(x.fixes, fix);
    fix->SetSeverityFlags(false);
    x.ShareChange(*fix);
    GmConformanceContext::SelectAll(x.fixes);
    x.Fix(new GOVChangeDocumentID);
}

// The empty title filled in with the text of 37221.
void MetadataTitleFix(const GmConformanceContext& x, int32_t readFrom) {
    // Without setting 37220 an empty title is left as it is, and the title check still reports it.
    if (!x.fixesAllowed || !x.conversion.On(37220))
        return;
    // Selects by the same information type, operation and source as MetadataTitleCheck, so the
    // text is written only where that check would find a problem. The two have to be changed
    // together.
    GmConformanceContext::Add(x.fixes,
                              new GOVSelectByDocInfo(kMetadataTitle, kMetadataTitleOperation,
                                                     GString(), false, readFrom, false));
    x.Fix(new GOVChangeDocumentInfo(kMetadataTitle, false, x.conversion.Text(37221)));
}

// Returns a newly allocated check that is not yet on any list; the caller has to queue it.
GOVisitorBase* MetadataTitleCheck(int32_t readFrom) {
    return new GOVCheckInfoString(kMetadataTitle, kMetadataTitleOperation, false, GString(),
                                  readFrom, false);
}

} // namespace

void ConvertPDFAMetadata(const GmConformanceContext& x) {
    const int32_t part = LegacyPDFAPartCode(x.level);
    // Code 6 is PDF/A-1; any other part code takes the newer metadata type and location 0.
    const bool pdfa1 = part == 6;
    x.Check(new GOVCheckMetadataPresent);
    x.Check(new GOVCheckMetadataWellFormed);
    x.Check(new GOVCheckMetadataType(pdfa1 ? kMetadataTypeOlder : kMetadataTypeNewer));
    x.Check(new GOVCheckDeprecatedXMPAttr);
    const int32_t location = pdfa1 ? 1 : 0;
    if (x.fixesAllowed) {
        // The selector gets the same three arguments as the check below, so the repair is limited
        // to documents that the check would find inconsistent.
        GmConformanceContext::Add(x.fixes, new GOVSelectMetadataConsistent(pdfa1, location, false));
        x.Fix(new GOVChangeMetadataConsistent(false));
    }
    x.Check(new GOVCheckMetadataConsistent(pdfa1, location, false));
    x.Check(new GOVCheckPDFAXMPSchemas(part));
    if (x.fixesAllowed) {
        // Selects everything again, as the font metadata fix is not meant to be limited to the
        // documents with inconsistent metadata chosen above.
        GmConformanceContext::SelectAll(x.fixes);
        x.Fix(new GOVChangeFontMetadata);
    }
    x.Check(new GOVCheckFontMetadata);
    // PDF/A-1 does not allow a filter on metadata streams, so the check is limited to that part.
    if (pdfa1)
        x.Check(new GOVCheckMetadataFilter);
    MetadataVersionKey(x, true);
    x.Check(new GOVCheckDocumentID);
    // The schema check is queued much earlier, but its fix comes last, after the consistency, font
    // metadata, version key and document ID fixes. It therefore also follows the steps that write
    // metadata themselves.
    if (x.fixesAllowed)
        x.Fix(new GOVChangePDFAXMPSchemas(part));
}

void ConvertPDFXMetadata(const GmConformanceContext& x) {
    const GmLegacyConversion& c = x.conversion;
    const int32_t version = x.level;
    const int32_t readFrom = MetadataReadFrom(version);
    GmConformanceContext::SelectAll(x.checks);
    // Only level 0 limits the PDF version. The rewrite to 1.3 depends on setting 37233, while the
    // check is queued regardless, so with the setting off a newer file is only reported.
    if (version == 0) {
        if (x.fixesAllowed && c.On(37233)) {
            GmConformanceContext::Add(x.fixes,
                                      new GOVSelectByPDFVersion(kMetadataPDF13, kMetadataAbove));
            x.Fix(new GOVChangePDFVersion(1, 3));
        }
        x.Check(new GOVCheckPDFVersion(kMetadataPDF13, kMetadataAtMost));
    }
    // Each branch stores its final check here instead of queuing it, and the single x.Check after
    // the branches takes it. A new branch must assign it too, or a null pointer would be queued.
    GOVisitorBase* last = nullptr;
    if (IsLegacyPDFX4(version)) {
        x.ReducedCheck(new GOVCheckMetadataFilter);
        x.Check(new GOVCheckMetadataWellFormed);
        x.ReducedCheck(new GOVCheckMetadataType(kMetadataTypeNewer));
        if (x.fixesAllowed) {
            GmConformanceContext::Add(x.fixes, new GOVSelectPDFX4XMPPrefixes);
            x.Fix(new GOVChangePDFX4XMPPrefixes);
        }
        x.Check(new GOVCheckPDFX4XMPPrefixes);
        x.ReducedCheck(new GOVCheckDeprecatedXMPAttr);
        // This repair needs its own setting besides fixesAllowed; the identifier check below does
        // not depend on it.
        if (x.fixesAllowed && c.On(39202)) {
            GmConformanceContext::Add(x.fixes, new GOVSelectXMPFileIdentifiers);
            x.Fix(new GOVChangeXMPFileIdentifiers);
        }
        x.Check(new GOVCheckXMPFileIdentifiers);
        if (x.fixesAllowed)
            x.Fix(new GOVChangeDocumentDates(kMetadataDatesFixReadFrom));
        MetadataTitleFix(x, readFrom);
        x.Check(MetadataTitleCheck(readFrom));
        x.Check(new GOVCheckDocumentDates(readFrom));
        x.ReducedCheck(new GOVCheckMetadataDate);
        // The consistency fix is queued after the date and title fixes because those change the
        // document information that the XMP metadata is compared with. Placed earlier, it could be
        // followed by a change that makes the two differ again.
        if (x.fixesAllowed) {
            GmConformanceContext::Add(x.fixes, new GOVSelectMetadataConsistent(false, 0, false));
            x.Fix(new GOVChangeMetadataConsistent(false));
        }
        last = new GOVCheckMetadataConsistent(false, 0, false);
    } else {
        // Versions before PDF/X-4 get the date and title steps but no comparison with XMP
        // metadata, so the title check is the last one of this branch.
        if (x.fixesAllowed) {
            GmConformanceContext::SelectAll(x.fixes);
            x.Fix(new GOVChangeDocumentDates(kMetadataDatesFixReadFrom));
        }
        x.Check(new GOVCheckDocumentDates(readFrom));
        MetadataTitleFix(x, readFrom);
        last = MetadataTitleCheck(readFrom);
    }
    x.Check(last);
    MetadataVersionKey(x, false);
    x.Check(new GOVCheckDocumentID);
}
