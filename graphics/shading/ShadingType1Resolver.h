#pragma once

#include "graphics/shading/ShadingResolver.h"

#include <memory>
#include <vector>

namespace GraphicsTools {

class Function;

// A function-based shading: each cell centre mapped into the domain, clamped to the domain
// rectangle and evaluated. One function gives all components, several one each.
class ShadingType1Resolver : public ShadingResolver {
public:
    ShadingType1Resolver(const double matrix[6], const double domainMatrix[6],
                         const double domainRect[4],
                         std::vector<std::shared_ptr<Function>> functions);
    ~ShadingType1Resolver() override;

    // Writes at most valuesPerCell floats a cell whatever the functions deliver.
    void ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t cellSize,
                    float* outBegin, float* outEnd, int32_t valuesPerCell) override;
    bool ConvertColours(ColourConverter&) override { return false; }

private:
    double mDomainMatrix[6];
    double mDomainRect[4];
    std::vector<std::shared_ptr<Function>> mFunctions;
    std::vector<float> mScratch;
    std::vector<double> mInputs;
    std::vector<double> mOutputs;
};

} // namespace GraphicsTools
