/*
 * Colours a point by walking the whole vertex stream of a free-form triangle mesh and passing each
 * completed triangle to a lookup object, which gives the final answer. The lookup has three vertex
 * slots, and the flag of each record decides which slot is overwritten, so neighbouring triangles
 * share vertices without copying.
 */
#include "model/resources/GOShadingImpType4.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GMemoryInStream.h"
#include "model/native/GOMeshShadingData.h"
#include "model/resources/GOTriangleMeshLookup.h"
#include "pdf/objects/GAExWrongObjectType.h"

GOShadingImpType4::GOShadingImpType4(const GAObject& shading)
    : GOShadingImp(shading), mMesh(std::make_unique<GOMeshShadingData>()) {
    if (shading.GetType() != GAObjectImp::kStream)
        throw GAExWrongObjectType();
}

GOShadingImpType4::~GOShadingImpType4() {
    mMesh.reset();
}

void GOShadingImpType4::Load() {
    mMesh->Load(*this, "BitsPerFlag", true);
}

bool GOShadingImpType4::GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) {
    Load();
    const GOMeshShadingData& mesh = *mMesh;
    const int32_t n = mesh.GetComponentCount();
    GOTriangleMeshLookup lookup(*this, n, x, y, useNearest);
    const GBuffer& data = mesh.GetData();
    const int64_t size = mesh.RecordSize(mesh.GetThirdValue(), 1, 1);
    GMemoryInStream stream(data);
    GBitReader reader(stream);
    // The slots of the current triangle's first, second and third vertex.
    int32_t a = 0;
    int32_t b = 1;
    int32_t c = 2;
    // The slot the next record of a new triangle fills; 0 while none is being collected.
    int32_t collecting = 0;
    // A record cut short at the end of the data is ignored.
    for (int64_t offset = 0; offset + size <= data.Length(); offset += size) {
        const uint32_t flag = mesh.ReadFlag(reader);
        int32_t slot = 0;
        bool complete = true;
        if (collecting > 0) {
            // The flags of a new triangle's second and third vertex do not count.
            slot = collecting;
            complete = slot == 2;
            // After a record with flag 0 fills slot 0, this runs from 1 to 2 and back to 0, when
            // slot 2 completes the triangle.
            collecting = complete ? 0 : 2;
            if (complete) {
                a = 0;
                b = 1;
                c = 2;
            }
        } else if (flag == 0) {
            slot = 0;
            collecting = 1;
            complete = false;
        } else if (flag == 1) {
            // Drops the first vertex and keeps the other two: from the slots 0, 1, 2 the new
            // vertex goes into 0 and the order becomes 1, 2, 0.
            slot = a;
            a = b;
            b = c;
            c = slot;
        } else {
            // Every other flag keeps the first and third vertex: from 0, 1, 2 the new vertex goes
            // into 1 and the order becomes 0, 2, 1.
            slot = b;
            b = c;
            c = slot;
        }
        // A slot holds x and y, followed by the colour values from index 2 on.
        double* vertex = lookup.FillSlot(slot);
        mesh.ReadPoint(reader, vertex[0], vertex[1]);
        mesh.ReadColor(reader, vertex + 2);
        reader.Reset();
        if (complete)
            lookup.TakeTriangle();
    }
    return lookup.Finish(color);
}

bool GOShadingImpType4::GetNaturalBounds(GRectBase<double>& bounds) {
    Load();
    mMesh->GetNaturalBounds(bounds);
    return true;
}
