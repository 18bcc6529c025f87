/*
 * Assembles the PDF array of a Separation or DeviceN space and has the object factory make the
 * resource from it. The names are read first, then a tint transform and alternate are chosen as a
 * pair, either the single Separation's own or the combined function with the caller's alternate.
 * Both objects are moved to the document before the array takes them.
 */
#include "graphics/objectcolour/GOColorantSpaces.h"

#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GCombinedTintFunction.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

namespace colorantspaces {

constexpr int32_t kWrongColorSpaceArgument = 1112023;
constexpr int32_t kNoAlternateSpace = 1112024;

GAName ColorantNameObject(const GADoc& doc, const GBuffer& name) {
    return GAName(doc, name, GAObjectImp::kCreateDirect);
}

bool IsSeparationSpace(const GOColorSpaceResource* space) {
    return space != nullptr &&
           space->GetKindSet().Intersects(GOObjectKindSet(GOSeparationSpace::kKind));
}

} // namespace colorantspaces

void MakeColorantSpace(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                       const GOColorantList& colorants,
                       const GSharedObject<GOColorSpaceResource>& alternate, bool deviceN) {
    // Cleared first so that each early return leaves an empty handle; out must therefore not be
    // the handle passed as alternate, which would be emptied with it.
    out = nullptr;
    const int32_t count = colorants.GetCount();
    if (count == 0)
        return;
    GTable<GBuffer> names;
    // A bad reference throws here, before anything is created in the document.
    for (int32_t i = 0; i < count; ++i)
        names.Append(GetColorantNameOf(colorants[i]));

    GAObject tintObject;
    GAObject alternateObject;
    bool ownAlternate = false;
    // The deviceN flag plays no part in this test: a single Separation written as DeviceN also
    // keeps its own tint transform and alternate.
    if (count == 1 && colorantspaces::IsSeparationSpace(colorants[0].mSpace.Get())) {
        auto& separation = static_cast<GOSpecialColorSpace&>(*colorants[0].mSpace);
        GSharedObject<GOFunction> tint;
        try {
            tint = separation.GetTintTransform();
        } catch (const GOSimpleException&) {
            // A Separation without a usable tint transform is combined like any other colorant.
            tint = nullptr;
        }
        if (!tint.IsNull()) {
            GSharedObject<GOColorSpaceResource> own;
            try {
                own = separation.GetAlternateSpace();
            } catch (const GOSimpleException& e) {
                if (e.GetErrorId() == colorantspaces::kNoAlternateSpace)
                    return;
                throw;
            }
            tintObject = tint->GetPDFObject();
            alternateObject = own->GetPDFObject();
            ownAlternate = true;
        }
    }
    if (!ownAlternate) {
        // The caller's alternate is needed only on this path, so it may be null for a single
        // Separation with a tint transform.
        if (alternate.IsNull())
            throw GOSimpleException(colorantspaces::kWrongColorSpaceArgument);
        GSharedObject<GOFunction> combined;
        BuildCombinedTintFunction(combined, doc, colorants, *alternate);
        if (combined.IsNull())
            return;
        tintObject = combined->GetPDFObject();
        alternateObject = alternate->GetPDFObject();
    }
    tintObject.MoveToDoc(doc, false);
    alternateObject.MoveToDoc(doc, false);

    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    // Colorants A and B give DeviceN, [A B], alternate, tint; A alone gives Separation, A,
    // alternate, tint, or with deviceN set DeviceN, [A], alternate, tint.
    if (count != 1 || deviceN) {
        space.Append(colorantspaces::ColorantNameObject(doc, GBuffer("DeviceN")));
        const GAArray nameArray(doc, GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < count; ++i)
            nameArray.Append(colorantspaces::ColorantNameObject(doc, names[i]));
        space.Append(nameArray);
    } else {
        space.Append(colorantspaces::ColorantNameObject(doc, GBuffer("Separation")));
        space.Append(colorantspaces::ColorantNameObject(doc, names[0]));
    }
    // PDF fixes this order for both families: the alternate is the third element and the tint
    // transform the fourth.
    space.Append(alternateObject);
    space.Append(tintObject);
    out = GOObjectFactory::Instance()->GetColorSpaceResource(space, false);
}
