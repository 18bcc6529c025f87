#pragma once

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
// The same region, for the edges of a stroke's pieces (bodies, joins, caps): short edges of
// every kind mixed, for which the sweep is written to need fewer predicted branches.
void ConvertTouchedPieces(ScanEdgeTable& table, ScanConverter& converter, bool evenOdd);

} // namespace Private
} // namespace GraphicsTools
