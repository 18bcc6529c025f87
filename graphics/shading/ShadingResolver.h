#pragma once

#include <cstdint>
#include <vector>

namespace GraphicsTools {

// Rewrites stored colours in place: m values per vertex in, any number per vertex out.
class ColourConverter {
public:
    virtual ~ColourConverter();
    virtual void Convert(std::vector<float>& colours) = 0;
};

// Answers the value set of every cell of one row of the device cell grid. Holds the inverse of
// the shading-to-device matrix (device space to shading space).
class ShadingResolver {
public:
    // The identity when b·c equals a·d exactly.
    explicit ShadingResolver(const double matrix[6]);
    ShadingResolver(const ShadingResolver&) = delete;
    ShadingResolver& operator=(const ShadingResolver&) = delete;
    virtual ~ShadingResolver();

    // Fills [outBegin, outEnd) for the cells of row y whose centres start at firstCentre and
    // advance by cellSize; lastCentre is that of the cell just after the last one written.
    virtual void ResolveRow(int32_t y, int32_t firstCentre, int32_t lastCentre, int32_t cellSize,
                            float* outBegin, float* outEnd, int32_t valuesPerCell) = 0;
    virtual bool ConvertColours(ColourConverter& converter) = 0;

    const double* Inverse() const { return mInverse; }

    // The inverse of (a, b, c, d, e, f), the identity when singular by the exact test.
    static void InvertMatrix(const double matrix[6], double inverse[6]);
    // first, then second.
    static void Concatenate(const double first[6], const double second[6], double result[6]);

protected:
    double mInverse[6];
};

} // namespace GraphicsTools
