// The document, document-information and security categories of the legacy conversion.

#include "core/text/GComparatorBase.h"
#include "model/GODocument.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/legacy/GmLegacyCategories.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/conformance/GOVCheckPDFVersion.h"
#include "visitors/document/GOVChangeDocumentDates.h"
#include "visitors/document/GOVChangeDocumentEncoding.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocDataFormat.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentDates.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/document/GOVCheckModernCompression.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"
#include "visitors/document/GOVSelectByDocDataFormat.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/output/GOVChangePDFVersion.h"
#include "visitors/output/GOVChangeTrappedFlag.h"
#include "visitors/output/GOVCheckTrappedFlag.h"
#include "visitors/output/GOVSelectByPDFVersion.h"
#include "visitors/output/GOVSelectByTrappedFlag.h"
#include "visitors/structure/GOVChangeBinding.h"
#include "visitors/structure/GOVCheckBinding.h"

#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Version codes by index, PDF numbering and Acrobat numbering; an index outside 0 to 5 takes
// the latest.
int32_t LegacyDocumentVersionCode(bool pdfNumbering, int32_t index) {
    static const int32_t kPDF[] = {6, 7, 8, 9, 11, 13};
    static const int32_t kAcrobat[] = {2, 3, 4, 10, 12, 14};
    if (index < 0 || index > 5)
        index = 5;
    return pdfNumbering ? kPDF[index] : kAcrobat[index];
}

// The legacy comparison names the problem; the check takes its negation.
int32_t LegacyDocumentRequirement(int32_t legacy) {
    switch (legacy) {
    case 0:
        return 5;
    case 1:
        return 6;
    case 2:
        return 4;
    case 3:
        return 3;
    case 4:
        return 2;
    default:
        return 1;
    }
}

} // namespace

void ConvertLegacyPDFVersion(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (!c.On(3000))
        return;
    const bool pdfNumbering = c.Int(3001) == 1;
    const int32_t firstCode = LegacyDocumentVersionCode(pdfNumbering, c.Int(3003));
    const int32_t firstComparison = LegacyDocumentRequirement(c.Int(3002));
    const bool second = c.On(3004);
    const int32_t secondCode = second ? LegacyDocumentVersionCode(pdfNumbering, c.Int(3006)) : 0;
    const int32_t secondComparison = second ? LegacyDocumentRequirement(c.Int(3005)) : 0;
    if (c.FixesAllowed() && c.On(31208)) {
        GmLegacyConversion::Add(
            fixes, new GOVSelectByPDFVersion(firstCode, NegateComparisonType(firstComparison)));
        if (second) {
            GmLegacyConversion::Add(fixes, new GOVSelectByPDFVersion(
                                               secondCode, NegateComparisonType(secondComparison)));
            GmLegacyConversion::AddOr(fixes);
        }
        c.AddFix(fixes, new GOVChangePDFVersion(1, c.Int(31209) + 2));
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckPDFVersion(firstCode, firstComparison), 3000);
    if (second)
        c.AddCheck(checks, new GOVCheckPDFVersion(secondCode, secondComparison), 3000);
}

void ConvertLegacyCompression(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (!c.On(3007))
        return;
    const bool ignore = c.On(35000);
    if (c.FixesAllowed() && c.On(3200)) {
        bool keepASCII = true, addASCII = false, recompress = true;
        if (c.On(3008) && c.On(3201)) {
            const int32_t format = c.Int(3009);
            if (format == 0) {
                keepASCII = false;
                recompress = false;
            } else if (format == 1) {
                addASCII = true;
            }
        }
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVCompressStreams(keepASCII, addASCII, recompress, ignore));
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckModernCompression(ignore), 3007);
}

void ConvertLegacyDataFormat(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (!c.On(3008))
        return;
    const int32_t legacy = c.Int(3009);
    if (legacy != 0 && legacy != 1) {
        // No format is a problem the visitors know: nothing to convert.
        c.MarkNotFaithful();
        return;
    }
    const int32_t format = legacy == 0 ? 1 : 2;
    if (c.FixesAllowed() && c.On(3201)) {
        GmLegacyConversion::Add(fixes, new GOVSelectByDocDataFormat(format == 1 ? 2 : 1));
        c.AddFix(fixes, new GOVChangeDocumentEncoding(format == 1 ? 112 : 111));
        return;
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckDocDataFormat(format), 3008);
}

void ConvertLegacyBinding(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (!c.On(3012))
        return;
    const bool right = c.Int(3013) == 1;
    if (c.FixesAllowed() && c.On(3202)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes,
                 new GOVChangeBinding(right ? GODocument::kLeftToRight : GODocument::kRightToLeft));
        return;
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks,
               new GOVCheckBinding(right ? GODocument::kRightToLeft : GODocument::kLeftToRight),
               3012);
}

void ConvertLegacyTrappedFlag(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    if (!c.On(3014))
        return;
    // The flag values that are a problem: unknown (1), false (3), true (2).
    const struct {
        int32_t setting;
        int32_t value;
    } problems[] = {{3015, 1}, {3016, 3}, {3017, 2}};
    if (c.FixesAllowed() && c.On(3203)) {
        int32_t value = 0;
        switch (c.Int(3204)) {
        case 0:
            value = 1;
            break;
        case 1:
            value = 3;
            break;
        case 2:
            value = 2;
            break;
        default:
            c.MarkNotFaithful();
            break;
        }
        if (value != 0) {
            GmLegacyConversion::AddSelectAll(fixes);
            int32_t made = 0;
            for (const auto& problem : problems) {
                if (!c.On(problem.setting))
                    continue;
                GmLegacyConversion::Add(fixes, new GOVSelectByTrappedFlag(problem.value, 0));
                if (++made > 1)
                    GmLegacyConversion::AddOr(fixes);
            }
            c.AddFix(fixes, new GOVChangeTrappedFlag(false, value));
        }
    }
    bool first = true;
    for (const auto& problem : problems) {
        if (!c.On(problem.setting))
            continue;
        if (first)
            GmLegacyConversion::AddSelectAll(checks);
        first = false;
        c.AddCheck(checks, new GOVCheckTrappedFlag(problem.value, 0), 3014);
    }
}

void ConvertLegacyObjectStreams(GmLegacyConversion& c, GOVisitorList& checks,
                                GOVisitorList& fixes) {
    if (!c.On(33002))
        return;
    if (c.FixesAllowed() && c.On(33103)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVRemoveComprObjStreams);
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckComprObjStreams(false), 33002);
}

namespace {

// One information member: its check switch, fix switch, and the entry numbers of the check
// and select visitors and of the change visitor.
struct LegacyInfoMember {
    int32_t check;
    int32_t fix;
    int32_t infoType;
    int32_t changeType;
};

void LegacyDocumentInfoEntry(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes,
                             const LegacyInfoMember& member, bool producer) {
    const int32_t n = member.check;
    if (!c.On(n))
        return;
    const GString compare = c.Text(n + 2);
    int32_t mode = c.Int(n + 1);
    if (mode != 0 && mode != 1) {
        c.MarkNotFaithful();
        mode = 0;
    }
    const int32_t checkOperation = mode == 0 ? 3 : 4;
    const int32_t selectOperation = mode == 0 ? 4 : 5;
    bool fixed = false;
    if (c.FixesAllowed() && c.On(member.fix)) {
        GmLegacyConversion::AddSelectAll(fixes);
        if (producer) {
            // Only an empty producer entry is filled.
            GmLegacyConversion::Add(
                fixes, new GOVSelectByDocInfo(member.infoType, 3, GString(), false, 0, false));
            c.AddFix(fixes,
                     new GOVChangeDocumentInfo(member.changeType, false, GString("Unknown")));
        } else {
            GmLegacyConversion::Add(fixes, new GOVSelectByDocInfo(member.infoType, selectOperation,
                                                                  compare, false, 0, false));
            c.AddFix(fixes,
                     new GOVChangeDocumentInfo(member.changeType, false, c.Text(member.fix + 1)));
        }
        fixed = true;
    }
    if (fixed && !producer)
        return;
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks,
               new GOVCheckInfoString(member.infoType, checkOperation, false, compare, 0, false),
               n);
}

} // namespace

void ConvertLegacyDocInfoTitle(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes) {
    LegacyDocumentInfoEntry(c, checks, fixes, {4000, 4200, 1, 1}, false);
}

void ConvertLegacyDocInfoSubject(GmLegacyConversion& c, GOVisitorList& checks,
                                 GOVisitorList& fixes) {
    LegacyDocumentInfoEntry(c, checks, fixes, {4003, 4202, 2, 2}, false);
}

void ConvertLegacyDocInfoAuthor(GmLegacyConversion& c, GOVisitorList& checks,
                                GOVisitorList& fixes) {
    LegacyDocumentInfoEntry(c, checks, fixes, {4006, 4204, 3, 3}, false);
}

void ConvertLegacyDocInfoKeywords(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes) {
    LegacyDocumentInfoEntry(c, checks, fixes, {4009, 4206, 4, 5}, false);
}

void ConvertLegacyDocInfoProducer(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes) {
    LegacyDocumentInfoEntry(c, checks, fixes, {4012, 4208, 5, 0}, true);
}

void ConvertLegacyDocInfoCreator(GmLegacyConversion& c, GOVisitorList& checks,
                                 GOVisitorList& fixes) {
    LegacyDocumentInfoEntry(c, checks, fixes, {4015, 4209, 6, 4}, false);
}

void ConvertLegacyDocumentDates(GmLegacyConversion& c, GOVisitorList& checks,
                                GOVisitorList& fixes) {
    if (!c.On(4018))
        return;
    if (c.FixesAllowed() && c.On(4211)) {
        GmLegacyConversion::AddSelectAll(fixes);
        c.AddFix(fixes, new GOVChangeDocumentDates(4));
        return;
    }
    GmLegacyConversion::AddSelectAll(checks);
    c.AddCheck(checks, new GOVCheckDocumentDates(0), 4018);
}

void ConvertLegacyEncryption(GmLegacyConversion& c, GOVisitorList& checks) {
    if (!c.On(5000))
        return;
    const struct {
        int32_t setting;
        int32_t type;
        bool mustBe;
    } conditions[] = {{5001, 0, false},  {5002, 1, false},   {5003, 2, false},
                      {34000, 8, false}, {34001, 10, false}, {5004, 0, true}};
    bool first = true;
    for (const auto& condition : conditions) {
        if (!c.On(condition.setting))
            continue;
        if (first)
            GmLegacyConversion::AddSelectAll(checks);
        first = false;
        c.AddCheck(checks, new GOVCheckDocEncryption(condition.type, GBuffer(), condition.mustBe),
                   5000);
    }
}

namespace {

// The permission checks of the members (check switch P, state P + 1, permission kind) that
// are on, after one select all. A state outside 0 and 1 is not faithful: the member is dropped,
// or with stateFallback made with state false.
void LegacyDocumentPermissions(GmLegacyConversion& c, GOVisitorList& checks,
                               std::initializer_list<std::pair<int32_t, int32_t>> members,
                               bool stateFallback) {
    // (check switch, kind, state) of each member to convert.
    std::vector<std::tuple<int32_t, int32_t, bool>> made;
    for (const auto& member : members) {
        if (!c.On(member.first))
            continue;
        const int32_t state = c.Int(member.first + 1);
        if (state != 0 && state != 1) {
            c.MarkNotFaithful();
            if (!stateFallback)
                continue;
        }
        made.emplace_back(member.first, member.second, state == 1);
    }
    if (made.empty())
        return;
    GmLegacyConversion::AddSelectAll(checks);
    for (const auto& check : made)
        c.AddCheck(checks, new GOVCheckDocPermissions(std::get<1>(check), std::get<2>(check)),
                   std::get<0>(check));
}

} // namespace

void ConvertLegacyPrintPermissions(GmLegacyConversion& c, GOVisitorList& checks) {
    LegacyDocumentPermissions(c, checks, {{5005, 1}, {5007, 2}}, true);
}

void ConvertLegacyEditPermission(GmLegacyConversion& c, GOVisitorList& checks) {
    LegacyDocumentPermissions(c, checks, {{5013, 4}}, false);
}

void ConvertLegacyCopyPermission(GmLegacyConversion& c, GOVisitorList& checks) {
    LegacyDocumentPermissions(c, checks, {{5009, 5}}, false);
}

void ConvertLegacyAnnotatePermission(GmLegacyConversion& c, GOVisitorList& checks) {
    LegacyDocumentPermissions(c, checks, {{5015, 6}}, false);
}

void ConvertLegacyFillInPermission(GmLegacyConversion& c, GOVisitorList& checks) {
    LegacyDocumentPermissions(c, checks, {{5017, 7}}, false);
}

void ConvertLegacyAccessibilityPermission(GmLegacyConversion& c, GOVisitorList& checks) {
    LegacyDocumentPermissions(c, checks, {{5011, 8}}, false);
}

void ConvertLegacyAssemblyPermission(GmLegacyConversion& c, GOVisitorList& checks) {
    LegacyDocumentPermissions(c, checks, {{5019, 9}}, false);
}
