#include "model/resources/GOXObjectResource.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOVisitor.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

GAStream NewXObjectStream(const GADoc& doc) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(GName("Type"), GAName(doc, GBuffer("XObject"), GAObjectImp::kCreateDirect));
    return GAStream(doc, dict, GBuffer(), false, GTable<GAFilter>());
}

} // namespace

GOXObjectResource::GOXObjectResource(const GAStream& stream) : mStream(stream) {}

GOXObjectResource::GOXObjectResource(GODocument& document)
    : mStream(NewXObjectStream(document.GetPDFDoc())) {}

GOXObjectResource::GOXObjectResource(const GOXObjectResource& source, GOCloneStrategy& strategy)
    : GOResource(source), mStream(source.mStream) {
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        mStream.Clone(*lowLevel, strategy.GetTargetDoc());
}

GOXObjectResource::~GOXObjectResource() = default;

const GOObjectKindSet& GOXObjectResource::GetKindSet() const {
    static const GOObjectKindSet kinds = GOResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOXObjectResource::RegisterCopy(GOXObjectResource* copy) {
    // The factory's entry is the copy's first holder; should entering it fail, the copy has no
    // other and must not be left behind.
    GSharedObject<GOResource> held(copy);
    GOObjectFactory::Instance()->RegisterResource(copy);
    return copy;
}

GOResource* GOXObjectResource::CloneResource(GOCloneStrategy& strategy) const {
    return RegisterCopy(new GOXObjectResource(*this, strategy));
}

void GOXObjectResource::Process(GOVisitor& visitor) {
    try {
        visitor.VisitXObjectResource(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

GOResource* GOXObjectResource::CreateFromObject(const GAObject& object) {
    return GOObjectFactory::Instance()->GetXObjectResource(GAStream(object));
}

void GOXObjectResource::SetPDFObject(const GAObject& object) {
    mStream = GAStream(object);
}

int32_t GOXObjectResource::GetLength() const {
    return mStream.GetDict().GetNumber(GName("Length")).GetInt();
}

GInStream* GOXObjectResource::OpenData() const {
    return mStream.OpenData(true);
}

void GOXObjectResource::RemoveStructParent() {
    mStream.GetDict().Remove(GName("StructParent"));
}
