#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Takes the matrix out of every selected stroked path drawn in a distorted space: its points are
// mapped through the matrix and its line gets the one width it showed along the diagonal, so
// that the stroke is drawn uniformly.
class GOVChangePathDrawingSpace : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4612;

    GOVChangePathDrawingSpace();
    ~GOVChangePathDrawingSpace() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
};

void CreateChangePathDrawingSpace(GOVisitorRegistration& registration);
