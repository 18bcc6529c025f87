#pragma once

#include <cstdint>

namespace GraphicsTools {
class ScanConverter;

namespace Private {
class ScanEdgeTable;

// The span generators sweep an edge table row by row, merge identical rows into bands and leave
// a banded region in the converter's result (null when no span came out). Each one empties the
// converter's arrays first and frees the table's buckets and edges when it ends.

// Centre edges, nonzero rule: the pixels whose centres lie inside.
void ConvertCentres(ScanEdgeTable& table, ScanConverter& converter);
// Centre edges, nonzero rule, every span at least one pixel wide.
void ConvertCentresMinWidth(ScanEdgeTable& table, ScanConverter& converter);
// Coverage edges, nonzero or even-odd rule: the pixels the outline touches and those inside.
void ConvertTouched(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd);
// How the rows of a pieces sweep were made: by counting their edges' starts into cells, or by
// sorting them (starts spread far apart); of the sorted ones, those sorted in two counting
// passes over the start (many edges in the row).
struct PiecesSweepRows {
    int64_t counted = 0;
    int64_t sorted = 0;
    int64_t inTwoPasses = 0;
};

// The same region, for the edges of a stroke's pieces (bodies, joins, caps): short edges of
// every kind mixed, living few rows each. The sweep keeps them in no order and orders each row's
// covers by start alone.
PiecesSweepRows ConvertTouchedPieces(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd);

// Whether the sweeps write each span and band into its array in place (the default) or push a
// value made aside, as a reference for tests; both leave the same regions.
void SetRowsAppendedInPlace(bool on);

} // namespace Private
} // namespace GraphicsTools
