#pragma once

class GOShadingVertexBase;

// An operation applied to each record of a mesh shading's data stream in turn.
class GOShadingVertexOperator {
public:
    virtual ~GOShadingVertexOperator();
    virtual void Apply(GOShadingVertexBase& record) = 0;
};
