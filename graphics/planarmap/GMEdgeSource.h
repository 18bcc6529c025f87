#pragma once

// Reading the input contour around an edge beyond its own run: source position k of an edge is
// chain point First + k - 1 (First - k for an edge with the no-run flag, which runs against its
// chain's stored order), continued into the neighbouring chains of the same contour.

#include "graphics/geometry/GMExactPoint.h"

#include <cstdint>

namespace GeoMapper {

class TEdge;
struct TChainSample;

// The value of an input segment and its direction flag.
struct TSourceValue {
    int32_t Value = 0;
    uint8_t Flag = 1;
};

// The segment joining source positions k and k + 1. `walking` tells whether the reader walks in
// the edge's point order; the flag says whether that walk follows the direction in which the
// segment's value was given. Value 0 and flag 1 when the contour ends first or the chain there
// carries no values.
TSourceValue InputValue(const TEdge& edge, int32_t k, bool walking);
// InputValue at the `count` positions k, k + step, k + 2 step and so on, into values[i] and
// flags[i]: read straight from the edge's own chain where they lie on it.
void InputValues(const TEdge& edge, int32_t k, int32_t step, int32_t count, bool walking,
                 int32_t* values, uint8_t* flags);

// The input point at source position k, or null when the contour ends first.
const TGridPoint* InputPoint(const TEdge& edge, int32_t k);

// Describes the end d (1 end, 0 start) of edge x in the record: the five source segment values
// around the end (index 2 the end's own segment, 0 and 1 inside the edge), the end's parameter on
// its segment and the window of the edge's own material, continued through vertices where only
// one other edge meets x's contour. The record's arrays must hold five entries. When segment
// results are asked for, they receive the source segments arriving at the end point from before
// and from after, and the answer tells whether they could be formed.
bool MakeSample(const TEdge& x, int d, TChainSample& record, TGridSegment* inSegment = nullptr,
                TGridSegment* outSegment = nullptr);
// Off: MakeSample reads the end's parameter on its segment from the exact rational in every
// case, rather than from 64-bit integers where they hold it (the general path the integer
// parameters are checked against).
void SetGridSampleParameters(bool on);
// Off: MakeSample reads the five segment values around the end one by one through InputValue,
// rather than together through InputValues (the general path the values read together are
// checked against).
void SetSampleValuesTogether(bool on);
// Off: InputValues reads every position through InputValue once any of them lies off the edge's
// own chain, rather than only those (the general path the positions read on the chain are
// checked against).
void SetOffChainValuesWalkedAlone(bool on);
// Off: MakeSample walks the window of the edge's own material position by position also where
// all five positions lie inside the end's own edge, rather than taking the five steps at once (the
// general path the steps at once are checked against).
void SetSampleWindowsInsideAtOnce(bool on);

// Whether a's end ea (1 its end, 0 its start) and b's end eb (1 its start, 0 its end) are one
// place of one input contour that runs on from a into b: a walk leaving a there enters b and goes
// on along b. Ends at vertices off the run (or edges without a run) continue only when both
// sides cut the same input segment at the same point.
bool Continues(const TEdge& a, int ea, const TEdge& b, int eb);
// Off: Continues tests both ends' points before it looks at the chains, rather than first ruling
// out the pairs whose chains, directions or run ends cannot continue (the general path the
// screen is checked against).
void SetContinuationsScreenedByChains(bool on);

// Writes an intersection engine's answer for the end d (1 end, 0 start) of edge x: the source
// segment AnswerIndex of the record (counted back from the end's own, CurrentIndex) receives the
// edge's last (d = 1) or first (d = 0) source segment number and AnswerCount as its partial
// value; edges the walk passes over whole are marked absorbed. Nothing unless Keep is set.
void ApplyAnswer(TEdge& x, int d, const TChainSample& record);

} // namespace GeoMapper
