#include "visitors/library/GOVComputerVisionImage.h"

GOVComputerVisionImage::~GOVComputerVisionImage() = default;
