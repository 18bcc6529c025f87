/*
 * Reorders selected objects during a single walk, with one reference object per content.
 * SetOperation fixes the walk direction, VisitContentObject notes unselected objects in
 * mReferences and passes selected ones to the base class, and ChangeContentObject takes an object
 * out and puts it back beside the noted reference. A selected object therefore moves only if an
 * unselected one of the same content was met before it. The table holds bare pointers and is
 * emptied at each page. Settings and tagged records both bring the operation in through
 * SetOperation, which keeps the direction in step with it.
 */
#include "visitors/editing/GOVChangeLayering.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/elements/GOPSXObject.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>

namespace changelayering {

const int32_t kNameMessage = 471660;
const int32_t kDescriptionMessage = 471661;
// The description words of the operations, 0 to 3.
const int32_t kOperationMessages[] = {471650, 471651, 471652, 471653};
const int32_t kRecordMessage = 4309516;
// The report texts of the operations, 0 to 3, as the constant "RequiredLayer".
const int32_t kReportMessages[] = {4313796, 4313797, 4313798, 4313799};
const uint32_t kWorkflowFlags = 126976;
const int32_t kPageKind = 3;
const int32_t kFormKind = 28;
const GBuffer kOperationKey("LayeringAction");
const char* const kRequiredLayerKey = "RequiredLayer";

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Guards the two message tables, which are indexed by the operation: 2 picks 471652, while -1 or 4
// would read outside them.
bool IsKnownOperation(int32_t operation) {
    return operation >= GOVChangeLayering::kForward && operation <= GOVChangeLayering::kToBack;
}

// Pops the moved object's context on every way out.
struct ObjectScope {
    GOContextStack::Token mToken;
    ~ObjectScope() { GOContextStack::Pop(mToken); }
};

} // namespace changelayering

GOVChangeLayering::GOVChangeLayering(int32_t operation) : mOperation(operation) {
    mStrategy.AddKinds(GOObjectKindSet(changelayering::kPageKind) |
                       GOObjectKindSet(changelayering::kFormKind) |
                       GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Needed although mOperation is already initialized, because this call also sets the walk
    // order.
    SetOperation(operation);
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changelayering::kWorkflowFlags);
}

// The reference table is not copied, as its pointers belong to the contents the other visitor is
// walking.
GOVChangeLayering::GOVChangeLayering(const GOVChangeLayering& other)
    : GOVDefaultChange(other), mOperation(other.mOperation) {
    SetOperation(other.mOperation);
}

GOVChangeLayering::~GOVChangeLayering() = default;

void GOVChangeLayering::SetOperation(int32_t operation) {
    mOperation = operation;
    // Objects that go in front are met last first, so that the reference of "to front" is the
    // front-most unselected object and "forward" passes the one right in front.
    mStrategy.SetContentOrder(MovesInFront() ? GOProcessingStrategy::kLastToFirst
                                             : GOProcessingStrategy::kFirstToLast);
}

GOVisitorBase* GOVChangeLayering::Clone() const {
    return new GOVChangeLayering(*this);
}

void GOVChangeLayering::GetName(GString& out) const {
    LookupLocalizedString(changelayering::kNameMessage, out);
}

void GOVChangeLayering::GetDescription(GString& out) const {
    LookupLocalizedString(changelayering::kDescriptionMessage, out);
    GString operation;
    // For an unknown operation the word stays empty and the text is still filled in.
    if (changelayering::IsKnownOperation(mOperation))
        LookupLocalizedString(changelayering::kOperationMessages[mOperation], operation);
    out.ReplaceArgs(operation);
}

void GOVChangeLayering::PublishDefaults() {
    DeclareSetting(changelayering::kOperationKey, changelayering::LongValue(mOperation));
}

void GOVChangeLayering::PublishValues() {
    SetSetting(changelayering::kOperationKey, changelayering::LongValue(mOperation));
}

void GOVChangeLayering::LoadSettings() {
    // Without a value of this type the current operation and its walk order stay.
    if (const int32_t* operation =
            GetValueAs<int32_t>(GetSetting(changelayering::kOperationKey).Get()))
        SetOperation(*operation);
}

void GOVChangeLayering::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperationTag, mOperation);
}

bool GOVChangeLayering::ReadSettings(const GOTaggedRecord& record) {
    // Starts at 0, which is kForward. A number outside 0 to 3 is taken over as it is;
    // VisitContentObject then notes no reference, so nothing moves.
    int32_t operation = 0;
    record.ReadLong(kOperationTag, operation);
    SetOperation(operation);
    PublishValues();
    return true;
}

void GOVChangeLayering::ConfigurationCreated() {
    SetMessage(changelayering::kRecordMessage);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (configuration && changelayering::IsKnownOperation(mOperation))
        LogStringIDInRecord(configuration, GName(changelayering::kRequiredLayerKey),
                            changelayering::kReportMessages[mOperation]);
}

void GOVChangeLayering::VisitShading(GOShading* shading) {
    VisitContentObject(shading);
}

// Left empty so that a mark is neither moved nor used as a reference.
void GOVChangeLayering::VisitMark(GOMark*) {}

void GOVChangeLayering::VisitInlineImage(GOInlineImage* inlineImage) {
    VisitContentObject(inlineImage);
}

void GOVChangeLayering::VisitImage(GOImage* image) {
    VisitContentObject(image);
}

void GOVChangeLayering::VisitText(GOText* text) {
    VisitContentObject(text);
}

void GOVChangeLayering::VisitPSXObject(GOPSXObject* psXObject) {
    VisitContentObject(psXObject);
}

void GOVChangeLayering::VisitPath(GOPath* path) {
    VisitContentObject(path);
}

// Treats the form as one object of the content that holds it. Objects inside it have another owner
// content and so another entry in the table.
void GOVChangeLayering::EnterForm(GOForm* form) {
    VisitContentObject(form);
}

void GOVChangeLayering::VisitPage(GOPage*) {
    // References of an earlier page must not survive, since they point to objects of that page's
    // contents.
    mReferences.RemoveAll();
}

void GOVChangeLayering::VisitContentObject(GOContentObject* contentObject) {
    if (contentObject->IsSelected()) {
        GOVDefaultChange::VisitContentObject(contentObject);
        return;
    }
    // An object without an owner content has no place in an order, and with an unknown operation
    // the table stays empty on purpose.
    const GOContent* owner = contentObject->GetOwnerContent();
    if (!owner || !changelayering::IsKnownOperation(mOperation))
        return;
    // One step: the nearest unselected object passed. All the way: the first one met.
    if (mOperation == kForward || mOperation == kBackward || !mReferences.Find(owner))
        mReferences.Set(owner, contentObject);
}

// Moves the object next to the reference of its content. To front with A, B selected in the order
// A, B, x: x is met first, B goes after it (A, x, B), then A goes directly after x (x, A, B), so
// the selected objects keep their own order. An object met before any unselected one has no
// reference and stays.
int32_t GOVChangeLayering::ChangeContentObject(GOContentObject* contentObject) {
    GOContent* owner = contentObject->GetOwnerContent();
    GOContentObject* const* reference = owner ? mReferences.Find(owner) : nullptr;
    if (!reference || *reference == contentObject)
        return 0;
    // Must be read before the removal, as the fallback below needs the old place.
    const int32_t index = owner->IndexOf(contentObject);
    std::unique_ptr<GOContentObject> moved = owner->Remove(contentObject);
    if (!moved)
        return 0;
    // The last argument is true for the backward operations, which put the object in front of the
    // reference in the list and so below it in paint order.
    if (!owner->InsertRelative(*reference, std::move(moved), !MovesInFront())) {
        // The reference is no longer a child: the object goes back where it was.
        owner->InsertAt(index, std::move(moved));
        return 0;
    }
    // Puts the moved object on the context stack while the change is counted; the scope's
    // destructor pops it on return.
    changelayering::ObjectScope scope{GOContextStack::PushObject(contentObject, 0)};
    AddOwnInstance();
    return 3;
}

void CreateChangeLayering(GOVisitorRegistration&) {
    // The prototype starts as "to front"; settings or a record can select another operation.
    Register(new GOVChangeLayering(GOVChangeLayering::kToFront));
}
