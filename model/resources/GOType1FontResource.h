#pragma once

#include "core/text/GBuffer.h"
#include "model/resources/GOSimpleFontResource.h"

#include <memory>
#include <set>

class GFSubsetJob;

// The resource of a Type 1 font: its program lies in FontFile3 (of any subtype), else in
// FontFile; without one, installed OpenType and Type 1 fonts of its name are searched. It also
// reads, writes and removes the descriptor's CharSet.
class GOType1FontResource : public GOSimpleFontResource {
public:
    static constexpr int32_t kKind = 38;
    // Glyph names, sorted by their bytes.
    using CharSet = std::set<GBuffer>;

    explicit GOType1FontResource(const GADict& fontDict);
    ~GOType1FontResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    int32_t GetFontType() const override { return 1; }
    // Drops the character set too.
    void ReleaseCaches() override;
    // Object-layer failures carry the font in their exception context.
    bool GetFontFile(GAStream& out) override;
    // Installed OpenType, then Type 1 fonts of the name without subset tags, name variants
    // allowed.
    bool FindInstalledFontProgram(GFFont& out) override;

    // Reads the descriptor's CharSet string once per load cycle: names split at "/", empty
    // pieces dropped. Any other kind of CharSet, or none, gives no set.
    void LoadCharSet();
    // Shared with the resource; null without a set.
    std::shared_ptr<const CharSet> GetCharSet();
    bool HasCharSet();
    // Removes CharSet from the descriptor; the font then counts as having none.
    void RemoveCharSet();
    // Writes the names of the glyphs the subset keeps as the descriptor's CharSet (/a/b/...),
    // making a descriptor when there is none.
    void SetCharSet(GFSubsetJob& subset);
    // The subset's CharSet.
    void UpdateSubsetInfo(GFSubsetJob& job) override;
    // The name without subset tags is one of the 14 standard fonts.
    bool IsStandard14();

protected:
    // The stand-ins of tests build resources without a dictionary.
    GOType1FontResource();
    GOType1FontResource(const GOType1FontResource& source, GOCloneStrategy& strategy);

private:
    std::shared_ptr<CharSet> mCharSet;
    bool mCharSetLoaded = false;
};
