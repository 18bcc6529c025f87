#pragma once

#include "core/containers/GDict.h"
#include "core/text/GShortString.h"

class GOFontResource;
class GOTextBase;
class GOType0FontResource;

// The width compensation of a text that moves to another font: the widths of the two fonts are
// compared code by code into a map of width differences (thousandths of text space), and the
// differences become displacements of the text, so that every glyph after a changed one keeps
// its place. Widths that are nearly equal (GComparisonTolerance) count as the same.
using GOVWidthDeltaMap = GDict<GShortString, double>;

// Codes 0 to 255; each width scaled by its own font's width scale (a Type 3 font's matrix times
// 1000, the identity for any other font). The map is emptied first.
void CompareSimpleFontWidths(GOVWidthDeltaMap& map, GOFontResource& first, GOFontResource& second);
// Every code of the first font's encoding CMap, widths unscaled (vertical advances when both fonts
// are composite and the first writes vertically). The map is emptied first; a
// CMap that would list too many codes raises its walk's exception.
void CompareType0FontWidths(GOVWidthDeltaMap& map, GOType0FontResource& first,
                            GOFontResource& second);
// The difference of a glyph becomes a displacement right after it: before the next glyph, or
// the text's end advance after the last one.
void ApplyWidthDeltas(const GOVWidthDeltaMap& map, GOTextBase& text);
