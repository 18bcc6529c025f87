/*
 * Builds the selection steps that keep certain annotations out of PDF/X repairs, and supplies
 * neutral answers for the checks and settings a fix does not have. AddAnnotationExclusion first
 * appends a select that depends on the version code, and AddFixesAnnotationTail then combines it
 * with the selection already in the list. The steps are in postfix order, operands before
 * operators, so the caller must have added a selection beforehand. The X4 variant is a filter in
 * front of the same method.
 */
#include "profiles/items/GpetPDFStandardsFixesItem.h"

#include "profiles/items/GOVisitorList.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVSelectAnnotAppearanceContentsFromAnnot.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectAnnotationByFlags.h"

namespace {

// Annotation kinds: every kind but TrapNet; every kind; every kind but TrapNet and PrinterMark.
constexpr int32_t kFixesAnnotationsButTrapNet = 0x4FFF7FFF;
constexpr int32_t kFixesAnnotationsAll = 0x4FFFFFFF;
// Each mask is the full one less a bit for each kind left out: without 0x8000 (TrapNet) 0x4FFFFFFF
// becomes 0x4FFF7FFF, and without 0x20000 (PrinterMark) as well 0x4FFD7FFF.
constexpr int32_t kFixesAnnotationsButTrapNetAndPrinterMark = 0x4FFD7FFF;
// Annotation flags: Print (4); Invisible and Hidden (3).
constexpr int32_t kFixesAnnotationPrintFlag = 4;
constexpr int32_t kFixesAnnotationHiddenFlags = 3;
// The appearance select's action: objects outside every annotation are selected.
constexpr int32_t kFixesAppearanceFromAnnotation = 1;

// Takes the selected annotations, then their appearances, out of the selection before.
void AddFixesAnnotationTail(GOVisitorList& out) {
    // With S the selection before, A the annotations and P the appearance select, the steps read S
    // A not P and and, which gives S and (not A and P). The second And consumes S.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kNot));
    out.Add(new GOVSelectAnnotAppearanceContentsFromAnnot(kFixesAppearanceFromAnnotation));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
}

} // namespace

GpetPDFStandardsFixesItem::GpetPDFStandardsFixesItem(int32_t kind, int32_t nameID,
                                                     int32_t descriptionID, bool singleInstance,
                                                     int32_t versionCode, bool pdfx)
    : GpetProfileItem(kind, nameID, descriptionID, true, singleInstance), mVersionCode(versionCode),
      mPDFX(pdfx) {}

GpetPDFStandardsFixesItem::GpetPDFStandardsFixesItem(const GpetPDFStandardsFixesItem& other) =
    default;

GpetPDFStandardsFixesItem::~GpetPDFStandardsFixesItem() = default;

int32_t GpetPDFStandardsFixesItem::GetClassCode() const {
    return 0;
}

void GpetPDFStandardsFixesItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {}

// The three settings methods are empty, so a fix that has settings of its own must override them
// together.
void GpetPDFStandardsFixesItem::SetDefaults() {}

void GpetPDFStandardsFixesItem::WriteSettings(const GOTaggedRecord&) const {}

void GpetPDFStandardsFixesItem::ReadSettings(const GOTaggedRecord&) {}

void GpetPDFStandardsFixesItem::AddAnnotationExclusion(GOVisitorList& out,
                                                       int32_t versionCode) const {
    if (!mPDFX)
        return;
    switch (versionCode) {
    case 0:
        out.Add(new GOVSelectAnnotation(kFixesAnnotationsButTrapNet));
        break;
    case 1:
        out.Add(new GOVSelectAnnotation(kFixesAnnotationsAll));
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        out.Add(new GOVSelectAnnotation(kFixesAnnotationsButTrapNetAndPrinterMark));
        break;
    case 8:
    case 9:
        // Or merges the two flag selects into one, so that the tail finds a single annotation
        // selection on top, as it does in the other cases.
        out.Add(new GOVSelectAnnotationByFlags(kFixesAnnotationPrintFlag, false));
        out.Add(new GOVSelectAnnotationByFlags(kFixesAnnotationHiddenFlags, true));
        out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
        break;
    default:
        // Leaves without the tail: with no annotation select added, its Not would work on the
        // caller's own selection.
        return;
    }
    AddFixesAnnotationTail(out);
}

void GpetPDFStandardsFixesItem::AddAnnotationExclusionForX4(GOVisitorList& out,
                                                            int32_t versionCode) const {
    if (versionCode == 4 || versionCode == 5)
        AddAnnotationExclusion(out, versionCode);
}
