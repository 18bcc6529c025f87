#pragma once

class GOColorSpaceResource;
class GOPath;
class GOText;

// The fill (or stroke) colour of one path or text element converted into the target space with
// the element's own rendering intent, black-point compensation, transfer, black-generation and
// undercolour-removal functions, under the colour-management settings in force for objects.
// The converted colour replaces the element's, which then has no transfer functions. False,
// the element unchanged, when it does not paint that side or its colour does not convert (a
// coloured pattern, for one).
bool ConvertPaintColor(GOPath& path, GOColorSpaceResource& target, bool fill);
bool ConvertPaintColor(GOText& text, GOColorSpaceResource& target, bool fill);
