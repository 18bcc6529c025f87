#include "visitors/framework/GotFont.h"

#include "fonts/management/GFFileInfo.h"
#include "model/elements/GOFontResource.h"

GotFont::GotFont() : mKind(kDontEmbed) {}

GotFont::GotFont(GFFileInfo* fontFile, int32_t kind) : mKind(kind), mFontFile(fontFile) {
    if (fontFile && fontFile->GetNames().GetCount() > 0)
        mName = fontFile->GetNames()[0];
}

GotFont::GotFont(const GString& name, int32_t kind, GOFontResource* resource, GFFileInfo* fontFile)
    : mName(name), mKind(kind), mResource(resource), mFontFile(fontFile) {}

GotFont::GotFont(const GotFont& other) = default;

GotFont& GotFont::operator=(const GotFont& other) = default;

GotFont::~GotFont() = default;
