/*
 * Reads a text colour library in two passes over its file: the constructor parses the first block
 * for the name and licence texts, and the first call that needs colours reopens the file and
 * parses the rest. Counting, listing and removing colours all go through LoadTextColors, which
 * reads until it has succeeded once and then relies on mLoaded.
 */
#include "graphics/colour/GCColorLibraryText.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/localization/GStringTable.h"
#include "core/settings/GDictionaryText.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "graphics/colour/GCConverter.h"

namespace {

constexpr const char* kLicensePrefix = "License";

[[noreturn]] void GCColorLibraryTextThrowInvalid() {
    throw GCSimpleException(GCException::kInvalidColorLibrary);
}

} // namespace

GCColorLibraryText::GCColorLibraryText(const GPathName& path) : mPath(path), mLoaded(false) {
    ReadTextHeader();
}

GCColorLibraryText::GCColorLibraryText(const GCColorLibraryText& other) = default;

GCColorLibraryText::~GCColorLibraryText() = default;

void GCColorLibraryText::ReadTextHeader() {
    GBufferedInStreamDecorator in(new GFileInStream(mPath), kBufferSize);
    GBin2TextStream reader(in, nullptr);
    if (!ReadDictionaryText(mHeader, reader))
        GCColorLibraryTextThrowInvalid();
    const GString* name = mHeader.Find(GBuffer("ColorLibrary"));
    if (!name)
        GCColorLibraryTextThrowInvalid();
    mName = *name;
}

GString GCColorLibraryText::GetLicenseText() {
    // Header keys are bytes, so the language code is encoded as ASCII before it is joined to the
    // prefix.
    const GString* text =
        mHeader.Find(GBuffer(kLicensePrefix) + GetCurrentLanguage().Encode(GAsciiEncodingGet()));
    if (!text)
        text = mHeader.Find(GBuffer(kLicensePrefix) + GBuffer(kDefaultLanguageCode));
    return text ? *text : GString();
}

int32_t GCColorLibraryText::GetColorCount() {
    LoadTextColors();
    return mColors.GetCount();
}

const GTable<GCColorLibInfo>& GCColorLibraryText::GetColors() {
    LoadTextColors();
    return mColors;
}

void GCColorLibraryText::LoadTextColors() {
    if (mLoaded)
        return;
    GBufferedInStreamDecorator in(new GFileInStream(mPath), kBufferSize);
    GBin2TextStream reader(in, nullptr);
    try {
        ReadColorBlocks(reader);
    } catch (...) {
        // Drops the colours read before the failure; mLoaded stays false, so the next request
        // would otherwise append them a second time.
        mColors.RemoveAll();
        throw;
    }
    mLoaded = true;
}

void GCColorLibraryText::ReadColorBlocks(GBin2TextStream& reader) {
    GDict<GBuffer, GString> block;
    // The file is read from its start again, so the header block is consumed and thrown away.
    ReadDictionaryText(block, reader);
    block.RemoveAll();
    while (ReadDictionaryText(block, reader) && block.Count() > 0) {
        GCColorLibInfo color;
        color.ReadInfo(block);
        mColors.Append(color);
        block.RemoveAll();
    }
}

GCColorLibraryHandle GCColorLibraryText::Clone() {
    return std::make_shared<GCColorLibraryText>(*this);
}

void GCColorLibraryText::RemoveColors(const GCColorLibraryPredicate& predicate) {
    // Loading comes first, because a later load would bring the removed colours back.
    LoadTextColors();
    RemoveFrom(mColors, predicate);
}
