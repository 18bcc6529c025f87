#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOSimpleFontResource.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <vector>

class GAArray;
class GADoc;
class GOType3GlyphContent;

// The resource of a Type 3 font: a simple font whose glyphs are glyph procedures under
// CharProcs, small contents drawn in the font's glyph space with the font's own resources. Each
// procedure is read into a glyph content on first use and kept; widths and boxes are answered
// from those contents, visitors get them through Process, and changed glyphs are written back
// as new procedures of a copy of the font dictionary (the font's own dictionary stays as it
// was).
//
// A glyph content handed out stays valid until ReleaseCachedContent or destruction, even when
// a new text state makes the font read the glyph again.
class GOType3FontResource : public GOSimpleFontResource, public GOContainer {
public:
    static constexpr int32_t kKind = 40;
    // Glyph procedures that show Type 3 glyphs again, nested deeper than this, are taken as a
    // loop of a damaged file.
    static constexpr int32_t kMaxGlyphNesting = GOContainer::kMaxFormNesting;
    enum : int32_t { kGlyphsNestTooDeep = 1121015 };

    explicit GOType3FontResource(const GADict& fontDict);
    // Writes changed font resources first.
    ~GOType3FontResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    // A copy with empty caches: its glyphs are read again from its dictionary.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    // Enter, each distinct glyph once in the order of its first code, write-back of changed
    // glyphs (the strategy learns the replacement font), leave. Failures go to the visitor's
    // handler and the walk goes on. While a text showing the font is set (ShowingScope), its
    // uncoloured ("d1") glyphs are visited as read in that text's state: they paint in its
    // fill colour, as a viewer paints them; coloured glyphs keep the font's own state.
    void Process(GOVisitor& visitor) override;

    // The text whose state the font's uncoloured glyphs are visited in, while the scope lasts;
    // the text that was set before comes back afterwards. The state is borrowed.
    class ShowingScope {
    public:
        ShowingScope(GOType3FontResource& font, const GOGraphicsState& state);
        ~ShowingScope();
        ShowingScope(const ShowingScope&) = delete;
        ShowingScope& operator=(const ShowingScope&) = delete;

    private:
        GOType3FontResource& mFont;
        const GOGraphicsState* mPrevious;
    };
    // Back to the default graphics state; every glyph content is deleted, and the font's
    // resources (written first when changed).
    void ReleaseCachedContent() override;

    int32_t GetFontType() const override { return 2; }
    // FontMatrix of the dictionary as six numbers (GAExWrongObjectType for another kind).
    void GetFontMatrix(double matrix[6]) override;
    // Zeroed, then FontBBox of the dictionary (GAExWrongObjectType for another kind).
    void GetFontBBox(GRectBase<double>& box) override;
    bool IsEmbedded() override { return true; }
    bool IsOpenType() override { return false; }
    // Always 1 (embedded), with the font name, subset tags kept.
    int32_t GetFontStatus(GString& name) override;
    using GOFontResource::GetFontStatus;
    bool IsComplete() override { return true; }
    double GetMissingWidth() override { return 0; }
    // The glyph's d1 box; when that is not usable the font box; else the glyph's painted
    // bounds. Without a glyph: FontBBox.
    void GetGlyphBBox(uint8_t code, GRectBase<double>& box) override;
    // The character is taken as a one-letter glyph name, not converted through the encoding.
    void GetCharGlyphBBox(uint16_t character, GRectBase<double>& box) override;
    // The same for a glyph name.
    void GetNamedGlyphBBox(const GBuffer& name, GRectBase<double>& box);
    // As the simple font's, without a font program, widths from the glyphs (default 0); the
    // caches are dropped afterwards.
    void WriteEncoding(GSharedObject<GFEncodingSimple> encoding, bool force) override;

    // GOContainer: no content of its own.
    GOContent* GetContent() override { return nullptr; }
    // The font's resources, made on first use (kept whole); their parent is the resources of
    // the innermost page being processed, or none.
    GOResourceManager* GetResources() override;
    // The state glyphs are read in.
    void GetInitialGraphicsState(GOGraphicsState& state, int32_t flags) override;

    // Null when CharProcs has no stream under the name; GAExWrongObjectType when CharProcs is
    // no dictionary. A procedure that cannot be read passes its failure on, and so does every
    // later request until the cached content is released: the part read is kept aside (a glyph
    // showing itself may hold it) and never answers.
    GOType3GlyphContent* GetGlyphContent(const GBuffer& name);
    // Null for a code without a glyph name.
    GOType3GlyphContent* GetGlyphContentForCode(uint8_t code);
    // The glyph read again for the text's state unless a visitor changed it.
    GOType3GlyphContent* GetGlyphContentInState(uint8_t code, const GOGraphicsState& state);
    // The glyph's own Resources under the font's, else the font's resources.
    GOResourceManager* GetGlyphResources(const GBuffer& name);
    // True when the code has a glyph; the width then is the glyph's.
    bool GetGlyphWidth(uint8_t code, double& width);
    // Some code's glyph width differs from the stored width by more than 5.
    bool HasWidthMismatch();
    // FirstChar, LastChar and Widths from the glyphs; 1114016 when no width is other than 0.
    void RewriteWidths();
    // The widths of codes 0 to 255 from the glyphs (without glyph: .notdef's, else the
    // default), runs of the default at both ends left out; first and last -1 when none is
    // left.
    GAArray BuildType3Widths(GFEncodingSimple& encoding, double defaultWidth, const GADoc& doc,
                             int32_t& first, int32_t& last);
    // The painted bounds of the code's glyph; the box is untouched without a glyph.
    void GetGlyphContentBBox(uint8_t code, GRectBase<double>& box);
    void SetFontBBox(const GRectBase<double>& box);
    // As the simple font's, and the font's numbers read from the dictionary are read again.
    void ReleaseCaches() override;
    // As the font's; the font's numbers kept from the old dictionary are read again from the
    // new one.
    void SetPDFObject(const GAObject& object) override;
    // Whether FontMatrix and FontBBox are read from the dictionary once and kept until
    // SetFontBBox, ReleaseCaches or SetPDFObject (on), or read at every request (off), as a
    // reference for tests; the same numbers either way. Text asks for them glyph by glyph.
    static void SetFontNumbersCached(bool on);
    // Changed, complete glyphs as new procedures of a copy of the dictionary; the copy's
    // resource, or null when no glyph was written. GOSimpleException 1122100 when the document
    // forbids changes.
    GSharedObject<GOResource> WriteBackGlyphs(bool compress);
    // Changed font resources into the dictionary; object-layer failures are ignored.
    void WriteResources();
    // The font's state takes the parts of the text's state, paints strokes in the fill colour,
    // with the identity matrix, no clip and no soft mask.
    void PrepareGlyphState(const GOGraphicsState& state);

    // A rectangle at least 1.5 wide or high, or with an infinite side.
    static bool IsUsableGlyphBox(const GRectBase<double>& box);

protected:
    // The stand-ins of tests build resources without a dictionary.
    GOType3FontResource();

private:
    GOType3FontResource(const GOType3FontResource& source, GOCloneStrategy& strategy);
    bool GlyphNameOf(uint8_t code, GBuffer& name);
    GAObject GlyphProcedure(const GBuffer& name) const;
    void ParseGlyph(const GBuffer& name, GOType3GlyphContent& glyph);
    static void ComputeContentBounds(GOType3GlyphContent& content, GRectBase<double>& box);
    // The glyph a visit walks: an uncoloured one read again in the showing text's state,
    // unless a visitor changed it or its reading already has that fill colour.
    GOType3GlyphContent* GlyphToVisit(uint8_t code);

    // Parsed glyphs by name; a null entry records a name that is no stream.
    std::map<GBuffer, std::unique_ptr<GOType3GlyphContent>> mGlyphs;
    // The failure of each glyph whose procedure could not be read, given again to every request.
    std::map<GBuffer, std::exception_ptr> mUnreadGlyphs;
    // Glyphs replaced by a new reading or written back, or read in part, kept while callers may
    // hold them.
    std::vector<std::unique_ptr<GOType3GlyphContent>> mRetired;
    // Glyph resources asked for before their glyph was read: no content to own them yet.
    std::vector<std::unique_ptr<GOResourceManager>> mLooseResources;
    std::unique_ptr<GOResourceManager> mResources;
    GOGraphicsState mGraphicsState;
    // The state of the text showing the font (ShowingScope), borrowed; null outside a scope.
    const GOGraphicsState* mShowingState = nullptr;
    // The fill colour each uncoloured glyph was last read again in for a showing text.
    std::map<const GOType3GlyphContent*, GOColorSpec> mShownInColour;
    // FontMatrix and FontBBox as last read, while the flags say so.
    bool mFontMatrixRead = false;
    bool mFontBBoxRead = false;
    double mFontMatrix[6] = {0, 0, 0, 0, 0, 0};
    double mFontBBox[4] = {0, 0, 0, 0};
    static bool sFontNumbersCached;
};
