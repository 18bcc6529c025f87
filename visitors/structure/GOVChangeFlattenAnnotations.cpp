/*
 * Turns annotations into page content and sorts them by outcome. ExpandInto queues the selection
 * steps, a clone of this visitor and the annotation remover, in that order. The clone then gets
 * each annotation in ChangeAnnotation, which picks one of four report records by the flags and by
 * whether Draw succeeds. Draw wraps the appearance stream in a form, asks Placement for its matrix
 * and appends the form to the page on top of the context stack. The records exist once
 * ConfigurationCreated has run; before that Note counts nothing.
 */
#include "visitors/structure/GOVChangeFlattenAnnotations.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOFormResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {
namespace flattenannotations {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x1f000;
const int32_t kModificationFlags = 8;
const int32_t kNameMessage = 406005;
const int32_t kFlattenedMessage = 4311300;
const int32_t kNotPrintingMessage = 4311301;
const int32_t kHiddenMessage = 4311302;
const int32_t kNoAppearanceMessage = 4311303;
const int32_t kHiddenFlag = 0x2;
const int32_t kPrintFlag = 0x4;
const int32_t kNoRotateFlag = 0x10;
const int32_t kChanged = 3;
const double kPi = 3.14159265358979323846;

// The linear part of a turn by the angle in degrees, exact for the quarter turns.
GMatrix Turn(int32_t degrees) {
    // The C++ remainder keeps the sign of the dividend, so -90 stays -90 here and becomes 270
    // below.
    int32_t normal = degrees % 360;
    if (normal < 0)
        normal += 360;
    switch (normal) {
    case 0:
        return GMatrix();
    // The quarter turns are written out because the cosine computed for 90 degrees is a tiny
    // number and not exactly 0, which would leave a slight skew in the matrix.
    case 90:
        return GMatrix(0, 1, -1, 0, 0, 0);
    case 180:
        return GMatrix(-1, 0, 0, -1, 0, 0);
    case 270:
        return GMatrix(0, -1, 1, 0, 0, 0);
    default: {
        // The angle before normalizing serves as well here, since sine and cosine repeat every 360
        // degrees.
        const double radians = double(degrees) * kPi / 180.0;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        return GMatrix(c, s, -s, c, 0, 0);
    }
    }
}

} // namespace flattenannotations
} // namespace

GOVChangeFlattenAnnotations::GOVChangeFlattenAnnotations()
    : mFlattened(nullptr), mNotPrinting(nullptr), mHidden(nullptr), mNoAppearance(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(flattenannotations::kWorkflowFlags);
}

// The record pointers are not copied: a clone starts with null ones and gets its own from
// ConfigurationCreated.
GOVChangeFlattenAnnotations::GOVChangeFlattenAnnotations(const GOVChangeFlattenAnnotations& other)
    : GOVDefaultChange(other), mFlattened(nullptr), mNotPrinting(nullptr), mHidden(nullptr),
      mNoAppearance(nullptr) {}

GOVChangeFlattenAnnotations::~GOVChangeFlattenAnnotations() = default;

GOVisitorBase* GOVChangeFlattenAnnotations::Clone() const {
    return new GOVChangeFlattenAnnotations(*this);
}

int32_t GOVChangeFlattenAnnotations::GetVersion() const {
    return flattenannotations::kVersion;
}

void GOVChangeFlattenAnnotations::GetName(GString& out) const {
    LookupLocalizedString(flattenannotations::kNameMessage, out);
}

int32_t GOVChangeFlattenAnnotations::ModificationFlags() const {
    return flattenannotations::kModificationFlags;
}

void GOVChangeFlattenAnnotations::WriteSettings(const GOTaggedRecord&) const {}

// There are no settings to read, so reading succeeds whatever the record holds.
bool GOVChangeFlattenAnnotations::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// The first three steps clear the last-added mark on everything and then drop the helper
// selection, so the annotations selected before are on top again for the clone. The remover has to
// come last, because Draw still reads the appearance, rectangle and flags from the annotation.
void GOVChangeFlattenAnnotations::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
    GOVRemoveAnnot().ExpandInto(runList);
}

// The four records share severity and category and differ in their message, so a report can tell
// why an annotation was drawn or dropped.
void GOVChangeFlattenAnnotations::ConfigurationCreated() {
    mFlattened = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mFlattened, flattenannotations::kFlattenedMessage);
    mNotPrinting = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mNotPrinting, flattenannotations::kNotPrintingMessage);
    mHidden = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mHidden, flattenannotations::kHiddenMessage);
    mNoAppearance = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mNoAppearance, flattenannotations::kNoAppearanceMessage);
}

void GOVChangeFlattenAnnotations::Note(GrRecordConfiguration* configuration) {
    // The pointer is null until ConfigurationCreated has run, so it is tested before the record is
    // asked whether it is enabled.
    if (configuration && IsRecordEnabled(configuration))
        AddInstance(configuration);
}

// Scales the box to the rectangle's size and then moves its lower-left corner onto the
// rectangle's. For the box 10, 20, 110, 70 and the rectangle 200, 300, 250, 325 both scales are
// 0.5 and the offsets are 200 - 5 = 195 and 300 - 10 = 290, so the corner 110, 70 lands on 250,
// 325. When the result is false, the output matrix is left as it was.
bool GOVChangeFlattenAnnotations::Placement(const GRectBase<double>& box,
                                            const GRectBase<double>& rect, int32_t rotate,
                                            GMatrix& out) {
    // The tests below are written as "not greater than zero" so that a NaN size is refused too.
    const double width = box.mX1 - box.mX0;
    const double height = box.mY1 - box.mY0;
    // A box without area would be scaled by infinity: it draws nothing.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return false;
    const double sx = (rect.mX1 - rect.mX0) / width;
    const double sy = (rect.mY1 - rect.mY0) / height;
    out = GMatrix(sx, 0, 0, sy, rect.mX0 - box.mX0 * sx, rect.mY0 - box.mY0 * sy);
    if (rotate != 0) {
        // Moving the upper-left corner to the origin, turning and moving back keeps that corner
        // fixed. With the rectangle 200, 300, 250, 325 and a rotation of 90, the corner 200, 325
        // stays and 250, 325 goes to 200, 375. This counter-clockwise turn offsets the clockwise
        // page rotation of PDF.
        out.Concat(GMatrix(1, 0, 0, 1, -rect.mX0, -rect.mY1));
        out.Concat(flattenannotations::Turn(rotate));
        out.Concat(GMatrix(1, 0, 0, 1, rect.mX0, rect.mY1));
    }
    return true;
}

// Every early return comes before the append, so a false result means that the page content has
// gained nothing.
bool GOVChangeFlattenAnnotations::Draw(GOAnnotation& annotation) {
    GOPage* page = GOContextStack::TopPage();
    GOContent* content = page ? page->GetContent() : nullptr;
    if (!content)
        return false;
    GAStream stream;
    GOFormResource* form = nullptr;
    GRectBase<double> box;
    try {
        GBuffer state;
        annotation.GetAppearanceState(state);
        // 'N' asks for the normal appearance; the state picks one stream where there are several,
        // as for the on and off looks of a check box.
        if (!annotation.GetAppearanceStream(stream, state, 'N') || !stream.IsValid())
            return false;
        const GADict dict = stream.GetDict();
        // The subtype is written before the factory sees the stream, so an appearance that lacks
        // the entry is still presented as a form.
        dict.Put("Subtype", GAName(dict.GetDoc(), GBuffer("Form"), GAObjectImp::kCreateDirect));
        form =
            dynamic_cast<GOFormResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
        if (!form)
            return false;
        form->GetTransformedBBox(box);
    } catch (const GException&) {
        // An appearance that cannot be read counts as none.
        return false;
    }
    // PDF lets a rectangle name any two opposite corners. Without the swaps a reversed pair would
    // give a negative scale and mirror the appearance.
    GRectBase<double> rect;
    annotation.GetRect(rect);
    if (rect.mX0 > rect.mX1)
        std::swap(rect.mX0, rect.mX1);
    if (rect.mY0 > rect.mY1)
        std::swap(rect.mY0, rect.mY1);
    const int32_t flags = annotation.GetFlags();
    const int32_t rotate = (flags & flattenannotations::kNoRotateFlag) != 0 ? page->GetRotate() : 0;
    GMatrix placement;
    if (!Placement(box, rect, rotate, placement))
        return false;
    // The two attributes are set just on a group made here; an appearance that is already a group
    // keeps its own.
    if (!form->IsTransparencyGroup()) {
        form->MakeTransparencyGroup();
        form->SetIsolated(false);
        form->SetKnockout(false);
    }
    // The annotation's optional content entry moves to the form, so the drawn content still
    // follows its layer once the annotation is gone.
    GAObject membership = annotation.GetDict().Get("OC");
    if (membership.IsValid() && !membership.IsNull()) {
        // A direct object is cloned into the stream's document before it is stored; an indirect
        // one is stored as it is.
        if (membership.IsDirect()) {
            GAShallowCloneStrategy strategy;
            membership.Clone(strategy, stream.GetDoc());
        }
        stream.GetDict().Put("OC", membership);
    }
    auto element = std::make_unique<GOForm>(form);
    element->SetMatrix(placement);
    // The same three steps as in the run list, but on the new element alone and with 1 as the
    // mark: after the earlier clearing, this sets the drawn forms apart from the older content.
    GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
    GOVSetLastAdded mark(1);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    element->Process(selectAll);
    element->Process(mark);
    element->Process(removeTop);
    content->Append(std::move(element));
    content->SetChanged();
    return true;
}

int32_t GOVChangeFlattenAnnotations::ChangeAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return flattenannotations::kChanged;
    // The print flag is tested first, so flags of 0x2 count as not printing, 0x6 as hidden, and
    // 0x4 leads to Draw.
    const int32_t flags = annotation->GetFlags();
    if ((flags & flattenannotations::kPrintFlag) == 0)
        Note(mNotPrinting);
    else if ((flags & flattenannotations::kHiddenFlag) != 0)
        Note(mHidden);
    else if (Draw(*annotation))
        Note(mFlattened);
    else
        Note(mNoAppearance);
    // The result is the same for an annotation that was not drawn, since the remover later in the
    // run list takes it away as well.
    return flattenannotations::kChanged;
}

void CreateChangeFlattenAnnotations(GOVisitorRegistration&) {
    Register(new GOVChangeFlattenAnnotations);
}
