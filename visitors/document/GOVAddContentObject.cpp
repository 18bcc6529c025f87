#include "visitors/document/GOVAddContentObject.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOGroupIdMap.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSetLastAdded.h"

namespace {
namespace addcontentobject {

const int32_t kPageKind = 3;
const uint32_t kWorkflowFlags = 201453696;
const int32_t kModificationFlags = 4;
const char* const kName = "Add object";
const char* const kRecordMessage = "Added content object to %Position%";
const int32_t kFrontMessage = 4313798;
const int32_t kBackMessage = 4313799;

} // namespace addcontentobject
} // namespace

GOVAddContentObject::GOVAddContentObject()
    : mObjects(std::make_shared<Objects>()), mPosition(kFront) {
    mStrategy.RemoveKinds(GOObjectKindSet(addcontentobject::kPageKind));
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetFlags(addcontentobject::kWorkflowFlags);
}

GOVAddContentObject::GOVAddContentObject(const GOVAddContentObject& other)
    : GOVDefaultAdd(other), mObjects(other.mObjects), mPosition(other.mPosition) {}

GOVAddContentObject::~GOVAddContentObject() = default;

GOVisitorBase* GOVAddContentObject::Clone() const {
    return new GOVAddContentObject(*this);
}

void GOVAddContentObject::WriteSettings(const GOTaggedRecord&) const {}

bool GOVAddContentObject::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVAddContentObject::GetName(GString& out) const {
    out = GString(addcontentobject::kName);
}

void GOVAddContentObject::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVAddContentObject::ModificationFlags() const {
    return addcontentobject::kModificationFlags;
}

void GOVAddContentObject::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}

void GOVAddContentObject::ConfigurationCreated() {
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own == nullptr)
        return;
    SetRecordCustomText(own, GBuffer("en"), GString(addcontentobject::kRecordMessage));
    if (IsRecordEnabled(own) && IsKeyEnabled(own, GName("Position")))
        SetRecordConstant(own, GName("Position"),
                          new GrValueStringID(mPosition == kFront
                                                  ? addcontentobject::kFrontMessage
                                                  : addcontentobject::kBackMessage));
}

void GOVAddContentObject::SetObject(std::unique_ptr<GOContentObject> object) {
    auto fresh = std::make_shared<Objects>();
    if (object)
        fresh->objects.push_back(std::move(object));
    mObjects = fresh;
}

void GOVAddContentObject::ShareObjects(const ObjectsHandle& objects) {
    mObjects = objects ? objects : std::make_shared<Objects>();
}

int32_t GOVAddContentObject::AddOnLeaveContent(GOContent* content, AddedObjects& added) {
    if (content == nullptr)
        return kAdded;
    if (!mMerge) {
        GODocument* document = GOContextStack::CurrentDocument();
        if (document != nullptr)
            mMerge = std::make_unique<GOCloneStrategyMergeRes>(document->GetPDFDoc());
    }
    if (mMerge) {
        GOGroupIdMap groups;
        for (const std::unique_ptr<GOContentObject>& object : mObjects->objects) {
            if (!object)
                continue;
            std::unique_ptr<GOObject> copy = object->Clone(*mMerge);
            auto* clone = dynamic_cast<GOContentObject*>(copy.get());
            if (clone == nullptr)
                continue;
            copy.release();
            std::unique_ptr<GOContentObject> owned(clone);
            clone->MapIntoCurrentContext();
            clone->RenewGroupIDs(groups);
            clone->StripMarkedContent();
            clone->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
            added.Append(clone);
            if (mPosition == kFront)
                content->Append(std::move(owned));
            else
                content->InsertAt(0, std::move(owned));
        }
        content->SetChanged();
    }
    AddOwnInstance();
    return kAdded;
}
