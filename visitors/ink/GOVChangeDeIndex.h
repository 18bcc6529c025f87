#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOColorSpec;
class GOVisitorRegistration;
class GString;

// Replaces every use of an Indexed colour space by its base space: fill and stroke colours take
// the palette colour, Indexed images are expanded into base-space samples of at least 8 bits,
// shadings are rebuilt through the palette, uncoloured tiling patterns over an Indexed space
// paint in the base space. An image XObject's colour-key range of indexes becomes an explicit
// stencil mask, since the indexes are gone afterwards; an inline image keeps its key.
class GOVChangeDeIndex : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4722;

    GOVChangeDeIndex();
    GOVChangeDeIndex(const GOVChangeDeIndex& other);
    ~GOVChangeDeIndex() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeShadingResource(GOShadingResource* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

    // The colour in the base space for an Indexed colour or an uncoloured tiling pattern over an
    // Indexed space; null for every other colour.
    static std::unique_ptr<GOColorSpec> DeIndexColor(const GOColorSpec& color);

private:
    template <class T>
    int32_t ChangePainted(T& object, bool filled, bool stroked);
};

void CreateChangeDeIndex(GOVisitorRegistration&);
