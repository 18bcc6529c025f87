#pragma once

#include "fonts/formats/GFCFFPrivateFacts.h"
#include "fonts/formats/GFFontImp.h"

// A font opened by FreeType's "cff" driver from a bare CFF program. Stems and boldness come from
// the Private DICT.
class GFFontCFFImp : public GFFontImp {
public:
    explicit GFFontCFFImp(GFFace&& face);
    ~GFFontCFFImp() override;

    GName GetKind() const override;
    bool IsKindOf(const GName& kind) const override;
    double GetStemH() override;
    double GetStemV() override;
    bool IsForceBold() override;

    bool GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering, int32_t& supplement);
    // The same answer as GetCIDSystemInfo without reading the program: FreeType has the top
    // DICT at hand, while the whole CFF table of a CJK face is many megabytes.
    bool IsCIDKeyed() const;

protected:
    // The CFF program's bytes: here the whole face stream.
    virtual bool LoadCFFBytes(GBuffer& bytes);

private:
    const GFCFFPrivateFacts& GetFacts();
    double Stem(double top, double sub) const;

    bool mFactsRead;
    GFCFFPrivateFacts mFacts;
};
