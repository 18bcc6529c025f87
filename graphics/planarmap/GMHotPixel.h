#pragma once

// A hot pixel of the snap-rounding sweep: the unit square [x, x+1) x [y, y+1) that every edge
// passing through it is routed through its grid point. Its two sides are active keys while it is
// open; its placeholder edge stands in the ring of edges around the vertex until it closes.

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMSegment2.h"

#include <new>

namespace GeoMapper {

struct THotPixel {
    TGridPoint Point{0, 0};
    TSegment2 LeftSide;
    TSegment2 RightSide;
    TEdge Placeholder;
    // The one key passing the pixel keeps its piece uncut until the pixel closes
    // (TActive2List::PassAloneFromBelow).
    bool KeepsPiece = false;
    // A key leaving leftward keeps its piece, and the region cell the general steps make for the
    // new piece is LeftwardCell, kept here outside the graph's pool while the pixel is open; the
    // closing sets down on the piece's side-0 cell what folding that cell in leaves behind
    // (TActive2List::PassAloneLeftward, CloseAloneLeftward).
    bool LeftwardCellDeferred = false;
    // A key leaving through the right side keeps its piece, and the region cell of the
    // placeholder's side 0 the general steps make there is kept in LeftwardCell's storage (a key
    // that leaves leftward takes no right exit) while the pixel is open; the closing folds it into
    // the piece's side-1 cell (TActive2List::ExitAloneRight, CloseAloneRight).
    bool RightCellDeferred = false;
    // Read only while LeftwardCellDeferred or RightCellDeferred, which PassAloneLeftward and
    // ExitAloneRight set after making the cell in full: a pixel made with kCellUnset leaves it as
    // raw storage until then.
    union {
        TGraphCell LeftwardCell;
    };

    enum TCellUnset { kCellUnset };

    THotPixel() : LeftwardCell() {}
    explicit THotPixel(TGridPoint p) : THotPixel(p, kCellUnset) {
        new (&LeftwardCell) TGraphCell();
    }
    THotPixel(TGridPoint p, TCellUnset)
        : Point(p), LeftSide(TSegment2::Side(true, p.x, p.y)),
          RightSide(TSegment2::Side(false, p.x + 1, p.y)) {
        LeftSide.Pixel = this;
        RightSide.Pixel = this;
    }
    THotPixel(const THotPixel&) = delete;
    THotPixel& operator=(const THotPixel&) = delete;
};

} // namespace GeoMapper
