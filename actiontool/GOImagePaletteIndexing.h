#pragma once

#include <cstdint>
#include <memory>

class GInStream;
class GOColorPalette;

// The two steps of converting an image to indexed colour: one palette index per pixel with the
// palette collected on the way, then the indices packed into the fewest bits the palette allows.

// Reads the image's samples, one byte per sample with each row's padding samples still in place
// (as a plain bit expander gives them), and answers the stream to use from now on:
// - at most 256 colours: a stream of one index byte per pixel read, the colours appended to the
//   palette in order of first appearance with every component rescaled from the bit depth to
//   0-255; the source is gone;
// - more colours, or a bit depth other than 1, 2, 4 or 8, or a geometry below 1 or too large to
//   index: the source rewound, with the palette empty, and the image is to be left as it is.
std::unique_ptr<GInStream> BuildPaletteIndices(std::unique_ptr<GInStream> source, int32_t width,
                                               int32_t height, int32_t components, int32_t bits,
                                               GOColorPalette& palette);

// The index bytes at the depth the palette's size calls for (1 bit up to 2 colours, 2 bits up to
// 4, 4 bits up to 16, else 8), every row of rowWidth indices starting on a byte boundary; bits
// is set to that depth. The result owns the index stream.
std::unique_ptr<GInStream> PackPaletteIndices(std::unique_ptr<GInStream> indices,
                                              const GOColorPalette& palette, int32_t rowWidth,
                                              int32_t& bits);
