#pragma once

#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOShadingVertexOperator.h"

#include <cstdint>
#include <memory>

class GAObject;
class GBitWriter;
class GFunction;
class GMemoryOutStream;
class GOColorSpaceResource;
class GOShadingImp;
template <typename T>
class GTable;

// Converts the colours of a mesh shading record by record through a tint function (source
// components to the target's) and gathers the re-encoded records for the converted stream.
class GOShadingColorConvertor : public GOShadingVertexOperator {
public:
    // Converted data beyond this length raises GOSimpleException 1117000, as the mesh data
    // itself does: a hostile stream can inflate to any size.
    static constexpr int64_t kMaxOutputLength = 256 * 1024 * 1024;

    // Both borrowed; they outlive the convertor.
    GOShadingColorConvertor(GFunction& tint, GOColorSpaceResource& target);
    ~GOShadingColorConvertor() override;

    void Apply(GOShadingVertexBase& record) override;
    // Ends the output and makes, in the document of the shading's stream, a new stream: a deep
    // copy of the dictionary with the converted "Background" (when it had one), the target's
    // "ColorSpace", "Decode" from index 4 on the target's ranges, and the data Flate-encoded.
    // Called once.
    void BuildShadingStream(GAObject& result, const GTable<double>& background,
                            GOShadingImp& shading);

private:
    GFunction* mTint;
    GOColorSpaceResource* mTarget;
    GBuffer mOutput;
    std::unique_ptr<GMemoryOutStream> mOutStream;
    std::unique_ptr<GBitWriter> mWriter;
    int32_t mTargetComponents;
};
