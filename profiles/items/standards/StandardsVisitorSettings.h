#pragma once

class GOVisitorBase;

// Visitors of the standards sequences whose arguments are keyed settings rather than
// constructor arguments.

// The font-widths check with its tolerance and whether vertical widths are checked.
GOVisitorBase* MakeFontWidthsCheck(double tolerance, bool checkVertical);
// The font-licence check asking about embedding only.
GOVisitorBase* MakeFontLicenseCheck();
// The inline-image syntax check for the select's type (0 without a length key, 1 with one,
// 2 with a wrong one).
GOVisitorBase* MakeInlineImageSyntaxCheck(int type);
// The colour-management override of a PDF/X check or fix: the engine's own mode and both
// profile overrides for objects and images; for PDF/X-6 also engine 3 with black-point
// compensation.
GOVisitorBase* MakeColorManagementOverride(bool pdfx6);
