#include "model/resources/GOShadingImpType5.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GMemoryInStream.h"
#include "model/native/GOMeshShadingData.h"
#include "model/resources/GOTriangleMeshLookup.h"
#include "pdf/objects/GAExWrongObjectType.h"

GOShadingImpType5::GOShadingImpType5(const GAObject& shading)
    : GOShadingImp(shading), mMesh(std::make_unique<GOMeshShadingData>()) {
    if (shading.GetType() != GAObjectImp::kStream)
        throw GAExWrongObjectType();
}

GOShadingImpType5::~GOShadingImpType5() {
    mMesh.reset();
}

void GOShadingImpType5::Load() {
    mMesh->Load(*this, "VerticesPerRow", false);
}

bool GOShadingImpType5::GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) {
    Load();
    const GOMeshShadingData& mesh = *mMesh;
    const int32_t n = mesh.GetComponentCount();
    GOTriangleMeshLookup lookup(*this, n, x, y, useNearest);
    const GBuffer& data = mesh.GetData();
    const int64_t size = mesh.RecordSize(0, 1, 1);
    const int64_t records = data.Length() / size;
    const int64_t perRow = mesh.GetThirdValue();
    if (perRow >= 2 && records > perRow) {
        // Rows R and S of a pair are read alternately, each by a reader of its own: the first
        // reads rows 0, 1, 2, ... and the second rows 1, 2, 3, ..., so every inner row is read
        // twice and both readers only ever move forward.
        GMemoryInStream upperStream(data);
        GMemoryInStream lowerStream(data);
        lowerStream.Skip(perRow * size);
        GBitReader upper(upperStream);
        GBitReader lower(lowerStream);
        bool more = true;
        for (int64_t row = 0; more && (row + 1) * perRow < records; ++row) {
            int32_t slot = 0;
            int32_t read = 0;
            for (int64_t j = 0; more && j < perRow; ++j) {
                for (int64_t r = 0; r < 2; ++r) {
                    // A record cut short, or none left, ends the walk.
                    if ((row + r) * perRow + j >= records) {
                        more = false;
                        break;
                    }
                    GBitReader& reader = r == 0 ? upper : lower;
                    double* vertex = lookup.FillSlot(slot);
                    mesh.ReadPoint(reader, vertex[0], vertex[1]);
                    mesh.ReadColor(reader, vertex + 2);
                    reader.Reset();
                    slot = slot == 2 ? 0 : slot + 1;
                    if (++read >= 3)
                        lookup.TakeTriangle();
                }
            }
        }
    }
    return lookup.Finish(color);
}

bool GOShadingImpType5::GetNaturalBounds(GRectBase<double>& bounds) {
    Load();
    mMesh->GetNaturalBounds(bounds);
    return true;
}
