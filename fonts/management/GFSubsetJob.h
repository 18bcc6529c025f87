#pragma once

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/management/GFFont.h"

#include <cstdint>
#include <memory>
#include <set>

class GFEncoding;
class GFReport;
class GFSubsetterBase;
class GInStream;

// Collects the glyphs that a document's texts use with one font program and, asked for the
// result, makes a subset program under a subset-tagged name. The problems of the set-up stay
// with the job and are handed to the caller on every text added.
class GFSubsetJob {
public:
    // tags: subset tags already in use (not owned, may be null); a new tag is added to it.
    GFSubsetJob(const GFFont& font, const GBuffer& fontName, bool validate,
                std::set<GBuffer>* tags);
    GFSubsetJob(const GFSubsetJob&) = delete;
    GFSubsetJob& operator=(const GFSubsetJob&) = delete;
    ~GFSubsetJob();

    void Init(const GFFont& font, const GBuffer& fontName, bool validate, std::set<GBuffer>* tags);
    // True when the caller's report holds no error afterwards.
    bool AddText(const GBuffer& text, GFEncoding& encoding, GFReport* report);
    bool IsGlyphUsed(int32_t glyph);
    // Finishes the job the first time; out gets a new clone of the result (none when there is
    // none), name the subset font name, kind "FontCFF" or "FontTrueType".
    void GetResult(std::unique_ptr<GInStream>& out, GBuffer& name, GName& kind);

    const GFReport& GetReport() const { return *mReport; }
    // The program the subset is cut from; glyph indexes of IsGlyphUsed are its own.
    const GFFont& GetFont() const { return mFont; }
    // The name the subset is made under, after the subset prefixes were stripped.
    const GBuffer& GetFontName() const { return mFontName; }

private:
    void Finish();

    GFFont mFont;
    GBuffer mFontName;
    std::unique_ptr<GFSubsetterBase> mSubsetter;
    std::unique_ptr<GFReport> mReport;
    std::unique_ptr<GInStream> mResult;
    GBuffer mSubsetName;
    GName mResultKind;
    bool mFinished;
};

// Removes leading subset prefixes (six capitals and "+") while the name is longer than seven
// characters.
void StripSubsetPrefixes(GBuffer& name);
