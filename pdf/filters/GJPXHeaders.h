#pragma once

#include "core/memory/GSmartPtr.h"
#include "pdf/filters/GJPXImageInfo.h"

class GBuffer;
class GInStream;

// The facts of JPEG 2000 data that its headers state, read without decoding the image, so that
// an image too large or too odd to decode is described all the same: a JP2 file's header boxes
// (ihdr, colr, pclr, cmap, cdef, res; a bpcc box is passed over), completed from the
// codestream's SIZ marker segment where no ihdr gives the components; for a bare codestream, or
// a JP2 file whose boxes are broken, SIZ alone, without colour specifications.
class GJPXHeaders {
public:
    // Null when the data is neither a JP2 file nor a codestream starting with SOC and SIZ.
    // Box and field errors of the JP2 structure leave the data to be read as a codestream.
    static GSmartPtr<GJPXImageInfo> Read(GInStream& source);
    // The component count, image size and depth of the codestream's SIZ into the info; the depth
    // is 0 when the components' depths differ. False when the data does not start with SOC and
    // a whole SIZ segment, or SIZ describes no image.
    static bool ReadCodestreamSize(const GBuffer& codestream, GJPXImageInfo& info);
};
