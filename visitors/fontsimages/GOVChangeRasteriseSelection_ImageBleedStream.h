#pragma once

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include <cstdint>

// The colour data of a rasterised group with its fully transparent pixels given the colour of an
// opaque neighbour (left, right, above, below, the first that is opaque), so that the edges of
// the soft mask show no seam of the renderer's background. Colours spread by one pixel only: the
// neighbours are judged by the alpha as read, and a filled pixel keeps alpha 0. The data are
// streamed through a window of three rows.
class GOVChangeRasteriseSelection_ImageBleedStream : public GInStream {
public:
    // The sources stay the caller's: n colour bytes a pixel, pixel-interleaved, and one alpha
    // byte a pixel (0 fully transparent), both in rows of width pixels. A row too long to hold
    // raises a GException.
    GOVChangeRasteriseSelection_ImageBleedStream(GInStream* colour, GInStream* alpha, int32_t width,
                                                 int32_t components);
    ~GOVChangeRasteriseSelection_ImageBleedStream() override;

    // Shares the two sources (they are not cloned).
    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    void Rewind() override;

private:
    struct Row {
        GBuffer mColour;
        GBuffer mAlpha;
    };

    void ResetWindow();
    void ReadRow();
    void Bleed();
    // Moves bytes of the front row into out, up to n in all, the rest to the pending bytes;
    // answers whether the whole row went to out.
    bool EmitFrontRow(GBuffer& out, int32_t n);

    GInStream* mColour;
    GInStream* mAlpha;
    int32_t mWidth;
    int32_t mComponents;
    int32_t mRowLength;
    GBuffer mPending;
    GTable<Row> mWindow;
};
