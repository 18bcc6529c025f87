"""pikepdf decodes JBIG2 data through jbig2dec, then Pillow, which refuses a picture of more than
twice Image.MAX_IMAGE_PIXELS: but only once jbig2dec has decoded it, which for a page of 10^10
pixels takes minutes. Imported, this module puts a decoder in pikepdf's place that gives Pillow's
refusal at once for a page whose page information segment declares such a size, and decodes every
other page as before: the same answers, without the wait.
"""
import struct

import pikepdf.jbig2 as jbig2
from PIL import Image

PAGE_INFORMATION = 48


def declared_pixels(data):
    """The pixel count of the first page information segment of an embedded JBIG2 stream, or None
    where the segment headers do not lead to one or the height is left open (striped pages)."""
    at = 0
    try:
        while at + 6 <= len(data):
            number = struct.unpack_from(">I", data, at)[0]
            flags = data[at + 4]
            kind = flags & 0x3F
            at += 5
            count = data[at] >> 5
            if count == 7:
                count = struct.unpack_from(">I", data, at)[0] & 0x1FFFFFFF
                at += 4 + (count + 8) // 8
            else:
                at += 1
            at += count * (1 if number <= 256 else 2 if number <= 65536 else 4)
            at += 4 if flags & 0x40 else 1
            length = struct.unpack_from(">I", data, at)[0]
            at += 4
            if kind == PAGE_INFORMATION:
                width, height = struct.unpack_from(">II", data, at)
                return None if height == 0xFFFFFFFF else width * height
            if length == 0xFFFFFFFF:
                return None
            at += length
    except (struct.error, IndexError):
        return None
    return None


class LimitedJBIG2Decoder(jbig2.JBIG2Decoder):
    def decode_jbig2(self, data, globals_data):
        pixels = declared_pixels(data)
        limit = Image.MAX_IMAGE_PIXELS
        if limit is not None and pixels is not None and pixels > 2 * limit:
            raise Image.DecompressionBombError(
                "Image size (%d pixels) exceeds limit of %d pixels, could be decompression bomb "
                "DOS attack." % (pixels, 2 * limit))
        return super().decode_jbig2(data, globals_data)


jbig2._jbig2_decoder = LimitedJBIG2Decoder()
