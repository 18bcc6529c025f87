#pragma once

#include "core/memory/GNonCopyable.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"

class GZCMColorWorldKey;

// One engine link between two ICC profiles (or through a device link), shared by every
// converter of the same pair, intent and black-point compensation.
class GZCMColorWorld : private GNonCopyable {
public:
    // Opens the key's profiles in the current engine and links them with 16 bits per sample.
    // Throws GCSimpleException kSystemColorManagement when the engine makes no link, and
    // kInvalidProfile when it rejects a profile.
    explicit GZCMColorWorld(const GZCMColorWorldKey& key);
    // Keeps a link made elsewhere.
    explicit GZCMColorWorld(const ZCMLinkRef& link) : mLink(link) {}
    virtual ~GZCMColorWorld();

    const ZCMLinkRef& GetLink() const { return mLink; }

    // The engine's code of a request intent: 1 perceptual 0, 2 saturation 2, 3 relative 1,
    // 4 absolute 3, anything else 4, the profile's own intent.
    static int32_t EngineIntentOf(int32_t requestIntent);

private:
    ZCMLinkRef mLink;
};
