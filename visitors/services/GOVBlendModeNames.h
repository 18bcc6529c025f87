#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

class GString;

// The PDF blend modes as the transparency fix's pane offers them, and the translation between a
// blend-mode name and the text shown for it. The tables are built once, on first use, in the
// language that is current then, and kept until the process ends.

// The 16 blend-mode names, "Normal" first and "Luminosity" last ("Compatible" is not offered).
const GTable<GBuffer>& GetBlendModeNames();
// The shown text of a blend-mode name ("Compatible" included); any other name is shown as
// itself, read as PDFDocEncoding text.
GString BlendModeDisplayName(const GBuffer& name);
// The blend-mode name of a shown text; "Normal" for a text that no blend mode shows.
GBuffer BlendModeFromDisplayName(const GString& text);
