#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "graphics/objectcolour/XASnapColor.h"

#include <cstdint>

class GOColorSpaceResource;
class GOColorSpec;
class GOTaggedRecord;
class GOVisitorBase;

// A colour set as a settings value.
QZV_VALUE_TYPE_CODE(1024, GTable<XASnapColor>);

// The rule of the colour-set visitors: whether black is allowed, the colour space allowed for
// images and shadings (kImagesCMYK, kImagesGray or the index of a spot entry) and the allowed
// colours. The fix and the check store it in the same record: tag 1 black allowed, tag 2 the
// image space, tag 3 the number of entries, then six tags per entry i from 10 (i + 1) on: cyan,
// magenta, yellow and black in percent, the spot flag and the spot name as a name object.
struct GOColorSet {
    enum : int32_t { kImagesCMYK = -2, kImagesGray = -1 };
    enum : int32_t { kAllowBlackTag = 1, kImagesTag = 2, kCountTag = 3, kFirstEntryTag = 10 };

    bool allowBlack = true;
    int32_t images = kImagesGray;
    GTable<XASnapColor> colors;

    // Declares the three settings "AllowBlack", "Images" and "Colors" (a copy of the set), or
    // with publish replaces the declared ones.
    void Put(GOVisitorBase& visitor, bool publish) const;
    // Takes each setting only when its value is of the expected type; with reset, a missing or
    // mistyped value sets the member to false, 0 or an empty set instead of keeping it.
    void Load(const GOVisitorBase& visitor, bool reset);

    void Write(const GOTaggedRecord& record) const;
    // Replaces the set with the one the record holds, a missing tag giving the default. The
    // stored count is trusted only as far as the record holds entries: reading ends at the
    // first entry without its colour tags.
    void Read(const GOTaggedRecord& record);

    // Whether the colour may stay: shading-pattern colours are judged by the shading's space,
    // coloured tiling patterns pass, an empty set without black allows everything; otherwise
    // the process colour decides (a spot entry's Separation, a tint of a process entry or black,
    // gray when black is allowed).
    bool IsColorAllowed(const GOColorSpec& colour) const;
    // Whether images and shadings may keep the space: through Indexed bases, the chosen spot
    // entry's Separation, DeviceCMYK or DeviceGray as the image space says.
    bool IsImageSpaceAllowed(GOColorSpaceResource* space) const;
};
