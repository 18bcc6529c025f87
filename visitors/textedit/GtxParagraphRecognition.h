#pragma once

#include "core/containers/GTable.h"
#include "visitors/textedit/GtxLineGroup.h"

#include <vector>

class GtxTextBlock;

// The geometric rules that cut the lines of one text direction into blocks and paragraphs.
// Lines are measured in their own frame (rotated so that the baseline runs along x).

// Runs of lines whose vertical gaps stay within factor times the smaller line height; a run
// also takes the lines between its members that did not continue it.
void GroupByVerticalGap(const GtxLineGroup& group, double factor, std::vector<GtxLineGroup>& out);
// Columns: lines whose horizontal extents overlap, directly or through other lines.
void SplitIntoColumns(const GtxLineGroup& group, std::vector<GtxLineGroup>& out);
// Cuts a group recursively by vertical gaps, with a factor chosen where the group count drops,
// and columns; appends the leaf groups.
void SegmentBlocks(const GtxLineGroup& group, std::vector<GtxLineGroup>& out);
// Writes each line's paragraph state and, for lines that end a paragraph, its alignment.
void MarkParagraphs(const GtxLineGroup& group);
// Marks the paragraphs and appends one finished block per paragraph (owned by out).
void BuildParagraphs(const GtxLineGroup& group, GTable<GtxTextBlock*>& out);
