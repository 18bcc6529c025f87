#pragma once

#include "model/resources/GOSimpleFontResource.h"

// The resource of a TrueType font: its program lies in FontFile3 of Subtype OpenType, else in
// FontFile2; without one, installed TrueType fonts of its name are searched.
class GOTrueTypeFontResource : public GOSimpleFontResource {
public:
    static constexpr int32_t kKind = 39;

    explicit GOTrueTypeFontResource(const GADict& fontDict);
    ~GOTrueTypeFontResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    int32_t GetFontType() const override { return 5; }
    // Never for a symbolic font.
    bool IsComplete() override;
    bool GetFontFile(GAStream& out) override;
    // Installed TrueType fonts of the name without subset tags, name variants allowed.
    bool FindInstalledFontProgram(GFFont& out) override;

protected:
    // The stand-ins of tests build resources without a dictionary.
    GOTrueTypeFontResource();
    GOTrueTypeFontResource(const GOTrueTypeFontResource& source, GOCloneStrategy& strategy);
};
