#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the text and the paths that paint nothing: text whose rendering neither fills nor
// strokes, and paths that are neither filled nor stroked.
class GOVSelectNonRenderingObjects : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2025;

    GOVSelectNonRenderingObjects();
    GOVSelectNonRenderingObjects(const GOVSelectNonRenderingObjects& other);
    ~GOVSelectNonRenderingObjects() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
};

void CreateSelectNonRenderingObjects(GOVisitorRegistration& registration);
