#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>
#include <unordered_set>

class GOFontResource;
class GOType0FontResource;
class GOType1FontResource;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GString;

// Reports subset fonts whose glyph list is missing or names glyphs the program lacks: the
// CharSet of simple Type 1 fonts and the CIDSet of composite fonts. The fonts are gathered
// during the walk and tested once each when the document ends.
class GOVCheckGlyphSet : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4726;

    GOVCheckGlyphSet();
    GOVCheckGlyphSet(const GOVCheckGlyphSet& other);
    ~GOVCheckGlyphSet() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void EndOfDocument(GODocument* document) override;

    int32_t GetGatheredFontCount() const { return mFonts.GetCount(); }
    GrRecordConfiguration* GetNoCharSetConfiguration() const { return mNoCharSet; }
    GrRecordConfiguration* GetNoCIDSetConfiguration() const { return mNoCIDSet; }
    GrRecordConfiguration* GetMissingGlyphConfiguration() const { return mMissingGlyph; }
    GrRecordConfiguration* GetMissingCIDConfiguration() const { return mMissingCID; }

    // The tests of one font, each stopping at the first glyph or CID the program lacks: the
    // configuration of the finding, null when the font passes.
    GrRecordConfiguration* TestCharSet(GOType1FontResource& font) const;
    GrRecordConfiguration* TestCIDSet(GOType0FontResource& font) const;

private:
    void TestFont(GOFontResource& font);
    void Report(GrRecordConfiguration* configuration, GOFontResource& font);

    // In the order the walk met them, each once.
    GTable<GSharedObject<GOFontResource>> mFonts;
    std::unordered_set<const GOFontResource*> mGathered;
    GrRecordConfiguration* mNoCharSet;
    GrRecordConfiguration* mNoCIDSet;
    GrRecordConfiguration* mMissingGlyph;
    GrRecordConfiguration* mMissingCID;
};

void CreateCheckGlyphSet(GOVisitorRegistration&);
