#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOSimpleFontResource.h"

// The resource of a multiple-master font instance: the design values of the instance stand in
// its name (family_weight_width_opticalsize_style); once a program is embedded the dictionary
// becomes an ordinary Type 1 font.
class GOMMFontResource : public GOSimpleFontResource {
public:
    static constexpr int32_t kKind = 37;
    using AxisValues = GDict<GBuffer, int32_t>;

    explicit GOMMFontResource(const GADict& fontDict);
    ~GOMMFontResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    int32_t GetFontType() const override { return 4; }
    // FontFile3 (of any subtype), else FontFile.
    bool GetFontFile(GAStream& out) override;
    // The installed multiple-master font of the family, at the instance's design values.
    bool FindInstalledFontProgram(GFFont& out) override;
    // Embeds the file, then the dictionary's Subtype becomes Type1.
    void EmbedFontFile(const GAStream& fontFile) override;
    // Writes the program, then Subtype Type1 whatever the outcome.
    bool EmbedFontProgram(const GFFont& program) override;
    // These three write Subtype Type1 only when they embedded a program.
    bool EmbedInstalledFont() override;
    bool EmbedInstalledFontKeepOpenType() override;
    using GOSimpleFontResource::EmbedSubset;
    bool EmbedSubset(GFSubsetJob& job, const GString& name, const GAObject& fontFile) override;

    // The family is the name (without subset tags) up to the first "_"; the fields after it
    // are Weight, Width, Optical-Size and Style, read as integers; further fields are ignored.
    void ParseInstanceName(GBuffer& family, AxisValues& axes);
    // The family, decoded.
    void GetDisplayName(GString& out);

protected:
    // The stand-ins of tests build resources without a dictionary.
    GOMMFontResource();
    GOMMFontResource(const GOMMFontResource& source, GOCloneStrategy& strategy);
    // Writes Subtype /Type1: the font is an ordinary Type 1 font from now on.
    void BecomeType1();
};
