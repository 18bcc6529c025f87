#include "report/values/GrDocumentID.h"

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"

GrDocumentID::~GrDocumentID() = default;

void GrDocumentID::Read(const GAObject&) {}

GAObject GrDocumentID::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(GName("Type"), GAName(doc, ObjectIDTypeName(kDocument), GAObjectImp::kCreateDirect));
    return dict;
}

GrObjectIDPtr GrDocumentID::Clone() const {
    return GrObjectIDPtr(new GrDocumentID(*this));
}
