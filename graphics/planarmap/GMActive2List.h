#pragma once

// The snap-rounding sweep's active list: edge segments and hot-pixel sides in the order of the
// sweep position. Each key is its own node value and remembers its node.

#include "graphics/planarmap/ADTAVLTree.h"
#include "graphics/planarmap/GMSegment2.h"

#include <cstddef>

namespace GeoMapper {

class TGraph;
class TGraphCell;
struct THotPixel;
struct TSweepPosition;

class TActive2List : public ADT::TAVLTree<TSegment2, TSegment2> {
public:
    // `graph` receives the pieces; it may be null for a list that only orders keys.
    explicit TActive2List(const TSweepPosition* position, TGraph* graph = nullptr)
        : Position_(position), Graph_(graph) {}

    int32_t Compare(TSegment2* a, TSegment2* b) override;
    // The links of a pixel's fan made as EnterFromRight, AttachStartLeft, AttachStartRight and
    // FinishPixel make them take TGraph::LinkSides' steps inline. Off: through its call (the
    // general path checked against).
    static void SetLinksInline(bool on);

    // Inserts the key at its place (or finds an equal one) and records the node in the key.
    TNode* Add(TSegment2* key);
    // Takes the key's node out; the key forgets it.
    void Drop(TSegment2* key);
    // The neighbours in the list, or null at either end.
    TSegment2* RightOf(const TSegment2* key) const;
    TSegment2* LeftOf(const TSegment2* key) const;
    // Puts the keys, in order, in place of the nodes strictly between `first` and `last` (no
    // `last`: to the end of the list), without comparing: the caller knows their order.
    void ReplaceRange(TNode* first, TNode* last, TSegment2* const* keys, size_t count);

    // A new open piece of the key's edge leaving the pixel, stored as the key's piece.
    TEdge* StartPiece(TSegment2* key, const THotPixel& pixel);
    // Ends the key's piece at the pixel and returns the piece that now ends there, or, when the
    // piece's last point lies right of the pixel on its row, the reversed piece that starts there
    // (`reversed` set). The key has no piece afterwards.
    TEdge* CutAtPixel(TSegment2* key, const THotPixel& pixel, bool& reversed);

    // The key's edge enters the pixel through its left or right side: its piece is cut there and
    // hooked into the pixel's fan at the left or right end. Level 3 merges coincident pieces.
    void EnterFromLeft(TSegment2* key, THotPixel& pixel, int32_t level);
    void EnterFromRight(TSegment2* key, THotPixel& pixel, int32_t level);
    // Every key strictly between the pixel's two sides enters it as from the right.
    void EnterAllBetween(THotPixel& pixel, int32_t level);
    // Hooks the start of the key's new piece into the pixel's fan at the left or right end.
    void AttachStartLeft(TSegment2* key, THotPixel& pixel);
    void AttachStartRight(TSegment2* key, THotPixel& pixel);
    // Every key still between the sides leaves through the pixel's top; then FinishPixel.
    void ClosePixel(THotPixel& pixel);
    // Takes the placeholder out of the vertex ring and joins two pieces that merely continue
    // each other through the vertex.
    void FinishPixel(THotPixel& pixel);
    // The key, alone in the pixel and entered from below, leaves through the top: the graph of
    // StartPiece, AttachStartLeft and FinishPixel in turn, without the region cell those make
    // for the new piece and fold into the old one at once. False where the general steps ran.
    bool CloseAloneThroughTop(TSegment2* key, THotPixel& pixel);
    // In place of EnterFromRight for a key that enters the pixel from below, alone, and will
    // leave it through the top or the right side: the placeholder takes its place in the rings of
    // the key's piece as EnterFromRight puts it, but the piece is not cut; CloseAloneThroughTop,
    // or ExitAloneRight and CloseAloneRight, let it run on. False (nothing done) where the piece
    // does not reach the pixel plainly. `alongRow` is set where the piece kept comes along the
    // pixel's row (from a pixel opened earlier in the row), not from below. `checked`: the
    // caller has found the pixel fresh (its placeholder on no ring) and the run point after the
    // key's segment inside the key's edge's run, held by its chain, at the pixel's grid point;
    // those are not looked at again.
    bool PassAloneFromBelow(TSegment2* key, THotPixel& pixel, bool& alongRow, bool checked = false);
    // In place of StartPiece and AttachStartRight, and of FinishPixel, for such a piece leaving
    // through the right side; false (nothing done) where the piece was cut.
    bool ExitAloneRight(TSegment2* key, THotPixel& pixel);
    void CloseAloneRight(TSegment2* key, THotPixel& pixel);
    // On: ExitAloneRight keeps the new region cell in the pixel, in the region set as a pool cell
    // would stand, and CloseAloneRight folds it in there, without taking a record from the pool
    // and giving it back. Off: the cell is made in the pool and freed at the closing. Both give
    // the same graph.
    static void SetRightCellsDeferred(bool on);
    // The same for a key that leaves the pixel at once through its left side, in place of
    // EnterFromRight, StartPiece and AttachStartLeft; CloseAloneLeftward in place of FinishPixel.
    bool PassAloneLeftward(TSegment2* key, THotPixel& pixel, bool& alongRow, bool checked = false);
    void CloseAloneLeftward(TSegment2* key, THotPixel& pixel);
    // PassAloneLeftward keeps the new piece's region cell in the pixel (THotPixel::LeftwardCell),
    // in the region set as a pool cell would stand, and CloseAloneLeftward sets down what folding
    // it in leaves; MakeLeftwardCell moves it into the graph's pool where the closing goes the
    // general way after all (made there afresh where nothing is kept in the pixel).
    void MakeLeftwardCell(TSegment2* key, THotPixel& pixel);
    // Off: PassAloneLeftward makes the cell in the pool and CloseAloneLeftward folds it into the
    // piece's side-0 cell through LinkSides (the general path the direct closing is checked
    // against).
    static void SetLeftwardCellsDeferred(bool on);
    static bool LeftwardCellsDeferred();
    // Ends a piece kept by PassAloneFromBelow at the pixel, as EnterFromRight would have.
    void CutKeptPiece(TSegment2* key, THotPixel& pixel);
    // Whether b continues a through their shared vertex with nothing else there.
    static bool CanAppend(const TEdge* a, const TEdge* b);

    TGraph* Graph() const { return Graph_; }

private:
    const TSweepPosition* Position_;

    void MergeAround(TEdge*& r, int& side, const TEdge* kept);
    TGraphCell* EnclosingCell(TNode* from) const;
    TGraph* Graph_;
};

} // namespace GeoMapper
