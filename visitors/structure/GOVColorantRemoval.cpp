/*
 * Clones a colour space into the target document and renames the listed colorants in the clone, so
 * the source keeps its names.
 */
#include "visitors/structure/GOVColorantRemoval.h"

#include "core/containers/GDict.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

GSharedObject<GOColorSpaceResource>
CloneColorSpaceWithoutColorants(GOColorSpaceResource& source, const GTable<GBuffer>& colorants,
                                GODocument& target) {
    GOCloneStrategyDeepRes strategy(target.GetPDFDoc(), false);
    GSharedObject<GOColorSpaceResource> copy(
        dynamic_cast<GOColorSpaceResource*>(strategy.CloneResource(&source)));
    if (copy.IsNull() || colorants.GetCount() == 0)
        return copy;
    GDict<GBuffer, GBuffer> renames;
    for (int32_t i = 0; i < colorants.GetCount(); ++i)
        renames.Set(colorants[i], GBuffer("None"));
    // Only a special colour space has colorants to rename; another kind comes back as a plain copy
    // even when the list is not empty.
    if (auto* special = dynamic_cast<GOSpecialColorSpace*>(copy.Get()))
        special->RenameColorants(renames);
    return copy;
}
