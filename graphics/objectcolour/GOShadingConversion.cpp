/*
 * Carries a shading into another colour space by running its colours through a tint function, on a
 * route chosen by the shading type. Types 2 and 3 first try the axial or radial conversion and
 * otherwise go the way of type 1, a converted function in a rebuilt dictionary. Types 4 to 7 get a
 * rebuilt stream when their function converts; without one, the colours of their mesh records are
 * converted. A null result tells the caller that nothing was converted.
 */
#include "graphics/objectcolour/GOShadingConversion.h"

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/text/GName.h"
#include "graphics/objectcolour/GOIndexedSpaceLookupFunction.h"
#include "graphics/objectcolour/GOShadingColorConvertor.h"
#include "graphics/objectcolour/GOShadingFunctionConversion.h"
#include "graphics/objectcolour/GOShadingMeshReader.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOShadingImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace {

void PutConvertedBackground(const GADict& dict, const GADoc& doc,
                            const GTable<double>& background) {
    if (!dict.HasKey(GName("Background")))
        return;
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < background.GetCount(); ++i)
        array.Append(GANumber(doc, background[i], GAObjectImp::kCreateDirect));
    dict.Put(GName("Background"), array);
}

GAObject CopyOfSpaceObject(GOColorSpaceResource& target, const GADoc& doc) {
    // The handle refers to the target's own object until Clone turns it into a deep copy for doc,
    // so later edits of the new shading do not reach the target space.
    GAObject space = target.GetPDFObject();
    GADeepCloneStrategy deep;
    space.Clone(deep, doc);
    return space;
}

template <typename Traits>
void ConvertMeshRecords(GOShadingMeshReader& reader, GOShadingColorConvertor& convertor) {
    // A null record ends the data. Each record is gone once the next is read, so the convertor has
    // to keep what BuildShadingStream needs.
    for (std::unique_ptr<GOShadingVertex<Traits>> record = reader.ReadVertex<Traits>(); record;
         record = reader.ReadVertex<Traits>())
        convertor.Apply(*record);
}

void ConvertMeshData(GAObject& result, GOShadingImp& imp, GOColorSpaceResource& target,
                     GFunction& tint, const GTable<double>& background) {
    const int32_t type = imp.GetShadingType();
    // Type 5 alone passes false: in PDF, lattice-form vertices carry no edge flag, while types 4,
    // 6 and 7 do.
    GOShadingMeshReader reader(imp, type != 5);
    if (!reader.HasCompleteDecode())
        return;
    GOShadingColorConvertor convertor(tint, target);
    switch (type) {
    case 4:
        ConvertMeshRecords<GOShading4VertexTraits>(reader, convertor);
        break;
    case 5:
        ConvertMeshRecords<GOShading5VertexTraits>(reader, convertor);
        break;
    case 6:
        ConvertMeshRecords<GOShading6VertexTraits>(reader, convertor);
        break;
    // Only type 7 arrives here, as ConvertShading has rejected or handled every type outside 4 to
    // 7.
    default:
        ConvertMeshRecords<GOShading7VertexTraits>(reader, convertor);
        break;
    }
    convertor.BuildShadingStream(result, background, imp);
}

} // namespace

void RebuildShadingDict(GAObject& result, GOShadingResource& shading, GOColorSpaceResource& target,
                        const GAObject& function, const GTable<double>& background) {
    const GADoc doc = shading.GetPDFObject().GetDoc();
    GAObject copy = GADict(shading.GetPDFObject());
    GADeepCloneStrategy deep;
    // Clone has to run before the first Put; until then copy still refers to the source shading's
    // dictionary.
    copy.Clone(deep, doc);
    const GADict dict(copy);
    PutConvertedBackground(dict, doc, background);
    if (dict.HasKey(GName("ColorSpace")))
        dict.Put(GName("ColorSpace"), CopyOfSpaceObject(target, doc));
    if (dict.HasKey(GName("Function")))
        dict.Put(GName("Function"), function);
    // dict and copy are handles to one object, so the entries put through dict are in the result.
    result = copy;
}

void RebuildShadingStream(GAObject& result, GOShadingResource& shading,
                          GOColorSpaceResource& target, const GAObject& function,
                          const GTable<double>& background) {
    const GADoc doc = shading.GetPDFObject().GetDoc();
    GAObject copy = GAStream(shading.GetPDFObject());
    GADeepCloneStrategy deep;
    copy.Clone(deep, doc);
    const GADict dict = GAStream(copy).GetDict();
    PutConvertedBackground(dict, doc, background);
    dict.Put(GName("ColorSpace"), CopyOfSpaceObject(target, doc));
    // Put without a HasKey test, since ConvertShading comes here only with a function that is not
    // null.
    dict.Put(GName("Function"), function);
    result = copy;
}

void ConvertShading(GAObject& result, GOShadingResource& shading, GOColorSpaceResource& target,
                    GFunction* tint, bool ownsTint) {
    // Takes ownership ahead of the first return, so an owned tint is also freed when there is no
    // implementation or the type is out of range.
    const std::unique_ptr<GFunction> owned(ownsTint ? tint : nullptr);
    result = GAObject();
    GOShadingImp* imp = shading.GetImplementation();
    if (!imp || !tint)
        return;
    const int32_t type = imp->GetShadingType();
    if (type < 1 || type > 7)
        return;
    GTable<double> background;
    const GTable<double>& sourceBackground = imp->GetBackground();
    if (sourceBackground.GetCount() > 0)
        tint->Evaluate(sourceBackground, background);

    // A null result here is not final: the shading then gets the plain function conversion below.
    if (type == 2 || type == 3) {
        ConvertAxialOrRadialShading(result, shading, target, *tint, background);
        if (!result.IsNull())
            return;
    }
    GAObject function;
    ConvertShadingFunction(function, shading, *tint);
    if (type <= 3) {
        if (!function.IsNull())
            RebuildShadingDict(result, shading, target, function, background);
        return;
    }
    // With a function, the mesh data hold its parameter rather than colours: a vertex value of 0.5
    // stays 0.5, and the new function gives the target colour there. Without one, the vertex
    // colours themselves must be converted.
    if (function.IsNull())
        ConvertMeshData(result, *imp, target, *tint, background);
    else
        RebuildShadingStream(result, shading, target, function, background);
}

void DeIndexShading(GAObject& result, GOShadingResource& shading) {
    result = GAObject();
    GOColorSpaceResource* space = shading.GetColorSpace();
    if (!space || space->GetType() != GOColorSpaceResource::kIndexed)
        return;
    GOIndexedSpace* indexed = dynamic_cast<GOIndexedSpace*>(space);
    GOColorSpaceResource* base = indexed ? indexed->GetBaseSpace() : nullptr;
    if (!base)
        return;
    ConvertShading(result, shading, *base, new GOIndexedSpaceLookupFunction(*indexed), true);
}
