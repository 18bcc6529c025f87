#pragma once

#include "model/resources/GOResource.h"
#include "pdf/objects/GADict.h"

#include <cstdint>

// The shared resource of a marked-content property list of the file.
class GOPropertiesResource : public GOResource {
public:
    static constexpr int32_t kKind = 41;

    explicit GOPropertiesResource(const GADict& dict);
    ~GOPropertiesResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    const GAObject& GetPDFObject() const override { return mDict; }
    GAObject& GetPDFObject() override { return mDict; }
    // Anything but a dictionary raises GAExWrongObjectType.
    GOResource* CreateFromObject(const GAObject& object) override;
    void SetPDFObject(const GAObject& object) override;

    // The very dictionary this resource wraps.
    GADict GetProperties() const { return mDict; }

private:
    GOPropertiesResource(const GOPropertiesResource& source, GOCloneStrategy& strategy);

    GADict mDict;
};
