/*
 * Holds what the entry kinds share: extra key and value pairs that are carried along without being
 * interpreted, and helpers for reading and writing info dictionaries. The extra keys get a prefix
 * on writing and lose it on reading, which keeps them apart from an entry's own keys such as
 * "PathName". WriteInfo empties the dictionary, so a derived class has to call it before it sets
 * its own keys.
 */
#include "filemanager/GfmFileBase.h"

#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"

namespace {

constexpr const char kOtherDataPrefix[] = "OD_";
// The length without the terminating null; it has to change together with the text above.
constexpr int32_t kOtherDataPrefixLength = 3;

bool HasOtherDataPrefix(const GBuffer& key) {
    // The key must be longer than the prefix, so a bare "OD_" is skipped and never yields an empty
    // key.
    return key.Length() > kOtherDataPrefixLength &&
           GBuffer(key.Data(), kOtherDataPrefixLength) == GBuffer(kOtherDataPrefix);
}

} // namespace

GfmFileBase::GfmFileBase() : mOtherData(5) {}

GfmFileBase::~GfmFileBase() = default;

void GfmFileBase::GetAuthor(GString& out) const {
    out.Clear();
}

void GfmFileBase::GetCompany(GString& out) const {
    out.Clear();
}

void GfmFileBase::GetDescription(GString& out) const {
    out.Clear();
}

void GfmFileBase::WriteInfo(GfmInfoDict& info) const {
    info.RemoveAll();
    for (int32_t i = mOtherData.Next(0); i >= 0; i = mOtherData.Next(i + 1)) {
        GName key;
        // A key "Color" is stored as "OD_Color", and ReadInfo turns it back into "Color".
        key.Assign(GBuffer(kOtherDataPrefix) + mOtherData.KeyAt(i).Text());
        info.Set(key, mOtherData.ValueAt(i));
    }
}

bool GfmFileBase::ReadInfo(const GfmInfoDict& info) {
    // Data from an earlier read is dropped, so reading a second block does not mix the two.
    mOtherData.RemoveAll();
    for (int32_t i = info.Next(0); i >= 0; i = info.Next(i + 1)) {
        const GBuffer& text = info.KeyAt(i).Text();
        if (!HasOtherDataPrefix(text))
            continue;
        GName key;
        key.Assign(
            GBuffer(text.Data() + kOtherDataPrefixLength, text.Length() - kOtherDataPrefixLength));
        mOtherData.Set(key, info.ValueAt(i));
    }
    // Missing extra data is no failure; a derived class decides which keys it requires.
    return true;
}

void WriteInfoDate(GfmInfoDict& info, const GName& key, const GDate& date) {
    GBuffer text;
    date.ToPDFString(text);
    info.Set(key, GString(text, GAsciiEncodingGet(), true));
}

bool ReadInfoDate(const GfmInfoDict& info, const GName& key, GDate& date) {
    const GString* text = info.Find(key);
    if (!text)
        return false;
    // The answer is true once the key exists, even if its text is malformed.
    date.FromPDFString(text->Encode(GAsciiEncodingGet()));
    return true;
}

const GString* FindInfo(const GfmInfoDict& info, const GName& key) {
    return info.Find(key);
}

void CopyInfoText(const GfmInfoDict& info, const GName& key, GString& out) {
    const GString* text = info.Find(key);
    if (text)
        out = *text;
    else
        out.Clear();
}

void SetInfoTextIfAny(GfmInfoDict& info, const GName& key, const GString& text) {
    // Removing the key keeps an old value from surviving when a dictionary is filled again.
    if (text.IsEmpty())
        info.Remove(key);
    else
        info.Set(key, text);
}

GString FileTypeText(const FileTypeEntry* type) {
    return type ? type->GetExtension() : GString();
}
