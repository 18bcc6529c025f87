/*
 * Supplies the answers for engines that keep their pixels private: both readers fail with zeroed
 * sizes and leave the buffer as it was.
 */
#include "visitors/library/GOVComputerVisionImage.h"

GOVComputerVisionImage::~GOVComputerVisionImage() = default;

bool GOVComputerVisionImage::GetRGBSamples(int32_t& width, int32_t& height, GBuffer&) const {
    width = 0;
    height = 0;
    return false;
}

bool GOVComputerVisionImage::GetSamples(int32_t& width, int32_t& height, int32_t& components,
                                        GBuffer&) const {
    width = 0;
    height = 0;
    components = 0;
    return false;
}
