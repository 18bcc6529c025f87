#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/render/GprPreviewInk.h"
#include "graphics/render/GprProcessSpace.h"

#include <cstdint>

class GBuffer;
class GOColorSpaceResource;
class GOColorValue;
class GprChannelValues;
class GprDoubleArray;

// The spot inks of one rendering and the channels the colorants of its Separation and DeviceN
// spaces paint. One map serves a whole rendering, shared by the colour contexts through its
// count. Spot ink i owns raster channel (process channel count + i).
//
// Colorant codes: "None" -1, "All" -2, Cyan 0 to Black 3, spot ink i 4 + i, any other name -3
// (an unknown spot, painted through the space's alternate). Tints are ink amounts (0 no ink);
// process values of a CMYK space are ink amounts, those of other process spaces additive (1 no
// ink); spot values are ink amounts.
//
// The answers per space are kept by the space's identity; each entry holds a reference on its
// space, so that a freed space's address, reused by another space, never finds the first one's
// answer.
class GprInkChannelMap : public GRefCount {
public:
    enum : int32_t {
        kCodeNone = -1,
        kCodeAll = -2,
        kCodeUnknownSpot = -3,
        kCodeFirstSpot = 4,
    };

    // A map without spot inks.
    GprInkChannelMap();
    // The inks of the gathered spaces, in the order given: one per colorant of each Separation
    // and DeviceN space. Failures of the spaces pass.
    explicit GprInkChannelMap(const GTable<GOColorSpaceResource*>& gatheredSpaces);
    ~GprInkChannelMap() override;
    GprInkChannelMap(const GprInkChannelMap&) = delete;
    GprInkChannelMap& operator=(const GprInkChannelMap&) = delete;

    // Process and "None"/"All" names are no spot inks; a name met again keeps the preferred
    // occurrence.
    void AddInk(const GprPreviewInk& ink);

    int32_t GetSpotCount() const { return mSpotInks.GetCount(); }
    const GprPreviewInk& GetSpotInk(int32_t index) const { return mSpotInks[index]; }
    // One 0.0 per spot ink.
    const GTable<double>& GetZeroSpotValues() const { return mZeroSpotValues; }

    int32_t GetColorantCode(const GBuffer& name) const;
    // The code of a Separation space's colorant; kept.
    int32_t GetSeparationCode(GOColorSpaceResource& space);
    struct CodeList {
        GTable<int32_t> mCodes;
        bool mHasProcess = false;
        bool mHasUnknownSpot = false;
    };
    // The codes of a space's colorants in order; kept.
    const CodeList& GetCodeList(GOColorSpaceResource& space);

    // The raster's process space when it is CMYK, else DeviceCMYK.
    GprProcessSpace GetCMYKCapableSpace(const GprProcessSpace& raster) const;
    static GprProcessSpace GetAlternateProcessSpace(GOColorSpaceResource& space);
    // The components clamped as the space clamps a colour of them before its conversion (a tint
    // transform's values in its alternate space); false, the components untouched, where the
    // space takes no colour of that many components.
    static bool ClampAsSpaceClamps(const GOColorSpaceResource& space, GTable<double>& components);
    // The space the process part of the special space's colours is given in.
    GprProcessSpace GetValueSpace(GOColorSpaceResource& space, const GprProcessSpace& raster);

    // Which channels the special space's colorants paint (1 = painted), and its value space.
    void GetPaintedChannels(GOColorSpaceResource& space, const GprProcessSpace& raster,
                            GTable<uint8_t>& processMask, GTable<uint8_t>& spotMask,
                            GprProcessSpace& valueSpace);
    // A tint of a Separation space on the channels.
    void SeparationToChannels(const GOColorValue& value, GOColorSpaceResource& space,
                              const GprProcessSpace& raster, GprChannelValues& out,
                              GprProcessSpace& valueSpace);
    // A colour of a DeviceN space on the channels.
    void DeviceNToChannels(const GOColorValue& value, GOColorSpaceResource& space,
                           const GprProcessSpace& raster, GprChannelValues& out,
                           GprProcessSpace& valueSpace);
    // Samples of n tints each (n the space's component count) on the channels: samples times
    // the value space's components, and samples times the spot count.
    void SamplesToChannels(const GprDoubleArray& samples, GOColorSpaceResource& space,
                           const GprProcessSpace& raster, GprDoubleArray& processSamples,
                           GprDoubleArray& spotSamples, GprProcessSpace& valueSpace);

    // Entry counts of the two caches, for tests.
    int32_t GetSeparationCacheCount() const { return mSeparationCodes.Count(); }
    int32_t GetCodeListCacheCount() const { return mCodeLists.Count(); }

private:
    struct SeparationEntry {
        GSharedObject<GOColorSpaceResource> mSpace;
        int32_t mCode;
    };
    struct CodeListEntry {
        GSharedObject<GOColorSpaceResource> mSpace;
        CodeList mList;
    };

    bool IsUnknownSpotSpace(GOColorSpaceResource& space);
    void TintTransformToChannels(const GTable<double>& tints, GOColorSpaceResource& space,
                                 GprChannelValues& out, GprProcessSpace& valueSpace);
    void SetNoInk(GprChannelValues& out, const GprProcessSpace& valueSpace) const;
    void WriteCode(GprChannelValues& out, int32_t code, double tint,
                   const GprProcessSpace& valueSpace) const;

    GSharedObject<GOColorSpaceResource> mDefaultCMYK;
    GTable<double> mZeroSpotValues;
    GTable<GprPreviewInk> mSpotInks;
    // The inks' names as text, in the same order: the sort keys.
    GTable<GString> mSpotNames;
    // Each name's first ink, made again after the inks change.
    mutable GDict<GBuffer, int32_t> mSpotIndex;
    mutable bool mSpotIndexStale = true;
    GDict<GOColorSpaceResource*, SeparationEntry> mSeparationCodes;
    GDict<GOColorSpaceResource*, CodeListEntry> mCodeLists;
};
