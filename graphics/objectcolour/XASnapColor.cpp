/*
 * Holds a colour entry and, for a spot colour, makes its Separation space when first asked. The
 * space is cached in the entry and tied to one document, so GetSeparationSpace checks the owner on
 * each call and SetSpotName discards the cache.
 */
#include "graphics/objectcolour/XASnapColor.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADoc.h"

XASnapColor::XASnapColor(double c, double m, double y, double k) : mC(c), mM(m), mY(y), mK(k) {}

XASnapColor::XASnapColor(const GString& name, double c, double m, double y, double k)
    : mC(c), mM(m), mY(y), mK(k), mSpot(true), mName(name) {}

void XASnapColor::SetSpotName(const GString& name) {
    mName = name;
    mSpot = true;
    // The cached space was made with the old name, so keeping it would pair the new name with the
    // wrong colorant.
    mSeparationSpace = GSharedObject<GOColorSpaceResource>();
}

GOColorSpaceResource* XASnapColor::GetSeparationSpace(GODocument* document) {
    if (!mSpot)
        return nullptr;
    if (!document)
        document = GODocument::ScratchDocument();
    if (!document)
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    const GADoc& doc = document->GetPDFDoc();
    if (mSeparationSpace.IsNull()) {
        mSeparationSpace = GOObjectFactory::CreateSeparationSpace(
            doc, mName.Encode(GUtf8EncodingGet()), mC, mM, mY, mK);
    } else if (mSeparationSpace->GetPDFObject().GetDoc() != doc) {
        // A resource belongs to its document, so it is cloned. The clone replaces the cached one,
        // and switching between two documents clones at each switch.
        GOCloneStrategyDeepRes strategy(doc, false);
        mSeparationSpace =
            static_cast<GOColorSpaceResource*>(strategy.CloneResource(mSeparationSpace.Get()));
    }
    return mSeparationSpace.Get();
}
