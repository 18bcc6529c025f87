#include "pdf/objects/GAStream.h"

#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObjectFactory.h"
#include "pdf/objects/GAStreamImp.h"

GAStream::GAStream(const GAObject& object) : GAObject(object, Checked{}) {
    if (!object->AsStream())
        throw GAExWrongObjectType();
}

GAStream::GAStream(const GADoc& doc, const GADict& dict, GInStream& data, bool encoded,
                   const GTable<GAFilter>& filters)
    : GAObject(doc.GetObjectFactory()->CreateStream(dict, data, encoded, filters)->AsObject()) {}

GAStream::GAStream(const GADoc& doc, const GADict& dict, const GBuffer& data, bool encoded,
                   const GTable<GAFilter>& filters)
    : GAObject(nullptr) {
    GMemoryInStream source(data);
    Assign(doc.GetObjectFactory()->CreateStream(dict, source, encoded, filters)->AsObject());
}

GADict GAStream::GetDict() const {
    return mImp->AsStream()->GetDict();
}

bool GAStream::GetData(GBuffer& out) const {
    return mImp->AsStream()->GetData(out);
}

GInStream* GAStream::OpenData(bool decode) const {
    return mImp->AsStream()->OpenData(decode);
}

void GAStream::GetFilters(GTable<GAFilter>& out) const {
    mImp->AsStream()->GetFilters(out);
}

void GAStream::SetData(GInStream& data, const GTable<GAFilter>& filters, bool encoded) const {
    mImp->AsStream()->SetData(data, filters, encoded);
}

void GAStream::SetData(const GBuffer& data, const GTable<GAFilter>& filters, bool encoded) const {
    GMemoryInStream source(data);
    SetData(source, filters, encoded);
}
