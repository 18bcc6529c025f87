/*
 * Applies one channel remap to a single colour, a shading, an image or the colour space itself.
 * The first three hand source, remap and destination to a convertor, a function or a filter that
 * does the work on the components. BuildRemappedSpace instead walks the source's colorant names,
 * gathers a new colorant list and has a space made from it.
 */
#include "graphics/objectcolour/GOChannelRemap.h"

#include "core/containers/GTable.h"
#include "graphics/objectcolour/ChannelValuesConvertor.h"
#include "graphics/objectcolour/ChannelValuesConvertorFunction.h"
#include "graphics/objectcolour/GOColorantSpaces.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "graphics/objectcolour/GOVRemapChannelFilter.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAObject.h"

void RemapColorValue(std::unique_ptr<GOColorNValue>& out, GOColorSpaceResource& source,
                     const GOChannelRemapTable& remap, const GOColorNValue& value,
                     GOColorSpaceResource& destination) {
    const ChannelValuesConvertor convertor(source, remap, destination);
    out = convertor.Convert(value);
}

void RemapShadingChannels(GOShadingResource*& out, GOColorSpaceResource& source,
                          const GOChannelRemapTable& remap, GOShadingResource& shading,
                          GOColorSpaceResource& destination) {
    out = nullptr;
    GAObject result;
    ConvertShading(result, shading, destination,
                   new ChannelValuesConvertorFunction(source, remap, destination), true);
    // A null result means no shading was converted; out was cleared at the start and stays null.
    if (result.IsNull())
        return;
    // The cast also gives null if the factory's resource is no GOShadingResource.
    out = dynamic_cast<GOShadingResource*>(GOObjectFactory::Instance()->GetShadingResource(result));
}

bool RemapImageChannels(GOColorSpaceResource& source, const GOChannelRemapTable& remap,
                        GOImageInterface& image, GOColorSpaceResource& destination) {
    return image.ApplyFilter(std::make_unique<GOVRemapChannelFilter>(source, remap, destination));
}

void BuildRemappedSpace(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                        GOColorSpaceResource& source, const GOChannelRemapTable& remap,
                        bool deviceN) {
    out = GSharedObject<GOColorSpaceResource>();
    GTable<GBuffer> names;
    ReadColorantNames(&source, names);
    GOColorantList list;
    // The position of a name doubles as the component index of its colorant in the source.
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // Targets with a negative index are found here as well and go to AddColorantsToList
        // unchanged. With an entry for the first of two names only, the second is listed as
        // {source, 1, its own name}.
        const GOColorantRef* target = remap.Find(names[i]);
        if (target) {
            AddColorantsToList(list, *target, false);
            continue;
        }
        GOColorantRef own;
        own.mSpace = &source;
        own.mIndex = i;
        own.mName = names[i];
        AddColorantsToList(list, own, true);
    }
    // A source that is no special space leaves the alternate handle empty.
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&source);
    const GSharedObject<GOColorSpaceResource> alternate =
        special ? special->GetAlternateSpace() : GSharedObject<GOColorSpaceResource>();
    MakeColorantSpace(out, doc, list, alternate, deviceN);
}
