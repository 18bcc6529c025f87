#include "core/localization/GStringTable.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileSystemIterator.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GStringFileReader.h"
#include "core/text/GBuffer.h"
#include "core/text/GHexText.h"

#include <cstring>
#include <limits>
#include <memory>

namespace {

// Texts of built-in tables are stored with the line end of the platform the program was
// written for, whatever line ends the source of the table used.
constexpr char kLineEnd[] = "\r\n";
constexpr int32_t kLineEndLength = 2;

struct GStringTableRegistry {
    GStringTableRegistry() : mLanguageTables(11), mCurrent(nullptr), mNeutral(nullptr), mDefault(nullptr) {}
    ~GStringTableRegistry() {
        for (int32_t i = mLanguageTables.Next(0); i >= 0; i = mLanguageTables.Next(i + 1))
            delete mLanguageTables.ValueAt(i);
    }
    GStringTableRegistry(const GStringTableRegistry&) = delete;
    GStringTableRegistry& operator=(const GStringTableRegistry&) = delete;

    GDict<GString, GStringTable*> mLanguageTables; // owns the tables
    GTable<GString> mRegisteredCodes;              // in registration order, without "Neutral"
    GTable<GString> mTriedCodes;                   // languages whose files were searched
    GString mCurrentCode;
    GBuffer mCurrentCodeBytes; // UTF-8
    GString mNeutralCode;
    GString mDefaultCode;
    GStringTable* mCurrent;
    GStringTable* mNeutral;
    GStringTable* mDefault;
};

GStringTableRegistry* gRegistry = nullptr;

// Kept apart from the tables: the application sets it once, and it outlives a restart of the
// tables until the foundation's end clears it.
struct LocationSlot {
    GLanguageFileLocation mLocation;
    bool mIsSet = false;
};

LocationSlot& Location() {
    static LocationSlot slot;
    return slot;
}

GStringTableRegistry& TheRegistry() {
    if (!gRegistry)
        gRegistry = new GStringTableRegistry;
    return *gRegistry;
}

// Files only: a folder or a link to one is never a language file.
constexpr int32_t kGStringTableReportFiles = 1;

// Texts made Unicode are compared by their UTF-16 units.
int32_t GStringTableUnitCount(GString& text) {
    text.MakeUnicode();
    return text.Bytes().Length() / 2;
}

char16_t GStringTableUnitAt(const GString& text, int32_t index) {
    char16_t unit;
    std::memcpy(&unit, text.Bytes().Data() + 2 * index, 2);
    return unit;
}

const GString& EmptyText() {
    static const GString empty;
    return empty;
}

// Codes are kept as UTF-16, so that codes from tables of any encoding hash alike.
GString CodeText(const GString& code) {
    GString text(code);
    text.MakeUnicode();
    return text;
}

GStringTable* NewTable(GStringTableRegistry& registry, const GString& code) {
    std::unique_ptr<GStringTable> table(new GStringTable(101));
    registry.mLanguageTables.Set(code, table.get());
    return table.release();
}

const GStringTableEntry* FindEntry(const GStringTable* table, int32_t id) {
    return table ? table->Find(id) : nullptr;
}

const GStringTableEntry* FindInSharedTables(int32_t id) {
    if (!gRegistry)
        return nullptr;
    if (const GStringTableEntry* entry = FindEntry(gRegistry->mNeutral, id))
        return entry;
    if (const GStringTableEntry* entry = FindEntry(gRegistry->mCurrent, id))
        return entry;
    return FindEntry(gRegistry->mDefault, id);
}

GBuffer DecodeHexEntry(const char* text) {
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return GBuffer();
    GBuffer bytes;
    DecodeEscapedHexText(text, static_cast<int32_t>(length), bytes);
    return bytes;
}

GBuffer WithPlatformLineEnds(const char* text) {
    GBuffer bytes;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (p[0] == '\r' && p[1] == '\n')
                ++p;
            bytes.Append(kLineEnd, kLineEndLength);
        } else {
            bytes.AppendByte(static_cast<uint8_t>(*p));
        }
    }
    return bytes;
}

} // namespace

void InitLocalization() {
    GStringTableRegistry& registry = TheRegistry();
    registry.mDefaultCode = CodeText(GString(kDefaultLanguageCode));
    registry.mDefault = GetOrCreateStringTable(registry.mDefaultCode);
    registry.mNeutralCode = CodeText(GString(kNeutralLanguageCode));
    GStringTable* const* neutral = registry.mLanguageTables.Find(registry.mNeutralCode);
    registry.mNeutral = neutral ? *neutral : NewTable(registry, registry.mNeutralCode);
    registry.mCurrentCode = registry.mDefaultCode;
    registry.mCurrentCodeBytes = registry.mCurrentCode.Encode(GUtf8EncodingGet());
    registry.mCurrent = registry.mDefault;
}

void TerminateLocalization() {
    delete gRegistry;
    gRegistry = nullptr;
    ForgetLanguageList();
}

void RegisterStringTable(const char* language, const char* encodingName,
                         const GStringTableBuiltInEntry* entries, int32_t count, bool hex) {
    GEncoding* encoding = GetEncodingByName(GBuffer(encodingName));
    // Codes are plain letters: read them as ASCII when the table names no known encoding.
    GStringTable* table =
        GetOrCreateStringTable(GString(language, encoding ? encoding : GAsciiEncodingGet(), true));
    int32_t id = -1;
    for (int32_t i = 0; i < count; ++i) {
        id = entries[i].mId == -1 ? id + 1 : entries[i].mId;
        if (table->Find(id))
            continue;
        const GBuffer bytes =
            hex ? DecodeHexEntry(entries[i].mText) : WithPlatformLineEnds(entries[i].mText);
        table->Set(id, GStringTableEntry{GString(bytes, encoding, true), encoding});
    }
}

GStringTable* GetOrCreateStringTable(const GString& code) {
    GStringTableRegistry& registry = TheRegistry();
    const GString key = CodeText(code);
    if (GStringTable* const* table = registry.mLanguageTables.Find(key))
        return *table;
    GStringTable* table = NewTable(registry, key);
    if (registry.mRegisteredCodes.IndexOf(key) < 0)
        registry.mRegisteredCodes.Append(key);
    return table;
}

GStringTable* FindStringTable(const GString& code) {
    GStringTableRegistry& registry = TheRegistry();
    const GString key = CodeText(code);
    if (GStringTable* const* table = registry.mLanguageTables.Find(key))
        return *table;
    if (registry.mTriedCodes.IndexOf(key) >= 0)
        return nullptr;
    // Marked before reading, so that a damaged file is not read again on every lookup.
    registry.mTriedCodes.Append(key);
    LoadLanguageFiles(key);
    GStringTable* const* table = registry.mLanguageTables.Find(key);
    return table ? *table : nullptr;
}

const GTable<GString>& GetRegisteredLanguageCodes() {
    return TheRegistry().mRegisteredCodes;
}

const GString& GetLocalizedString(int32_t id) {
    const GStringTableEntry* entry = FindInSharedTables(id);
    return entry ? entry->mText : EmptyText();
}

bool LookupLocalizedString(int32_t id, GString& out) {
    const GStringTableEntry* entry = FindInSharedTables(id);
    if (!entry) {
        out.Clear();
        return false;
    }
    out = entry->mText;
    return true;
}

GTable<GString> GetLocalizedStringList(int32_t firstId) {
    GTable<GString> texts;
    GString text;
    for (int32_t id = firstId; LookupLocalizedString(id, text); ++id) {
        texts.Append(text);
        if (id == std::numeric_limits<int32_t>::max())
            break;
    }
    return texts;
}

const GString& GetLocalizedStringForLanguage(const GString& code, int32_t id) {
    const GStringTableEntry* entry = FindEntry(FindStringTable(code), id);
    return entry ? entry->mText : EmptyText();
}

bool GetLocalizedStringForLanguageInto(const GString& code, int32_t id, GString& out) {
    const GStringTableEntry* entry = FindEntry(FindStringTable(code), id);
    if (!entry) {
        out.Clear();
        return false;
    }
    out = entry->mText;
    return true;
}

const GString& GetCurrentLanguage() {
    return gRegistry ? gRegistry->mCurrentCode : EmptyText();
}

void GetCurrentLanguageInto(GString& out) {
    out = GetCurrentLanguage();
}

const GBuffer& GetCurrentLanguageBytes() {
    static const GBuffer empty;
    return gRegistry ? gRegistry->mCurrentCodeBytes : empty;
}

bool SetCurrentLanguage(const GString& code) {
    const bool found = FindStringTable(code) != nullptr;
    GStringTableRegistry& registry = TheRegistry();
    registry.mCurrentCode = found ? CodeText(code) : CodeText(GString(kDefaultLanguageCode));
    registry.mCurrentCodeBytes = registry.mCurrentCode.Encode(GUtf8EncodingGet());
    GStringTable* const* table = registry.mLanguageTables.Find(registry.mCurrentCode);
    registry.mCurrent = table ? *table : nullptr;
    return found;
}

void SetLanguageFileLocation(const GPathName& folder, const GString& prefix, int32_t lowest,
                             int32_t highest, int32_t digits) {
    LocationSlot& slot = Location();
    slot.mLocation = GLanguageFileLocation{folder, prefix, lowest, highest, digits};
    slot.mIsSet = true;
}

void ClearLanguageFileLocation() {
    Location().mIsSet = false;
}

bool GetLanguageFileLocation(GLanguageFileLocation& out) {
    const LocationSlot& slot = Location();
    if (slot.mIsSet)
        out = slot.mLocation;
    return slot.mIsSet;
}

bool IsLanguageFile(const GPathName& path, const GString& prefix, int32_t lowest, int32_t highest,
                    int32_t digits, const GString& code) {
    GString extension = path.GetExtension();
    extension.ToUpper();
    if (extension != GString("LNG"))
        return false;
    GString name = path.GetBaseName();
    name.ToUpper();
    name.MakeUnicode();
    const int32_t nameLength = GStringTableUnitCount(name);
    for (int32_t i = 0; i < nameLength; ++i) {
        if (GStringTableUnitAt(name, i) >= 0x80)
            return false;
    }
    GString prefixText(prefix);
    const int32_t prefixLength = GStringTableUnitCount(prefixText);
    GString codeText(code);
    codeText.ToUpper();
    const int32_t codeLength = GStringTableUnitCount(codeText);
    if (digits < 0 ||
        static_cast<int64_t>(nameLength) < static_cast<int64_t>(prefixLength) + codeLength + digits)
        return false;
    for (int32_t i = 0; i < prefixLength; ++i) {
        if (GStringTableUnitAt(name, i) != GStringTableUnitAt(prefixText, i))
            return false;
    }
    if (codeLength > 0 && name.Find(codeText, 0) < 0)
        return false;
    int64_t number = 0;
    for (int32_t i = prefixLength; i < prefixLength + digits; ++i) {
        const char16_t unit = GStringTableUnitAt(name, i);
        if (unit < u'0' || unit > u'9')
            break;
        if (number <= std::numeric_limits<int32_t>::max())
            number = number * 10 + (unit - u'0');
    }
    return number >= lowest && number <= highest;
}

int32_t ReadLanguageFiles(const GPathName& folder, const GString& prefix, int32_t lowest,
                          int32_t highest, int32_t digits, const GString& code) {
    if (folder.IsEmpty())
        return 0;
    // The folder is listed completely before any file is read: reading a file registers
    // tables, and nothing should change under the listing.
    GTable<GPathName> files;
    const GFileSystemIterator end;
    for (GFileSystemIterator it(folder, kGStringTableReportFiles, 0); it.IsNotEqual(end); it.Next()) {
        if (IsLanguageFile(it.GetCurrent(), prefix, lowest, highest, digits, code))
            files.Append(it.GetCurrent());
    }
    for (int32_t i = 0; i < files.GetCount(); ++i) {
        GStringFileReader reader(files[i]);
        reader.Read();
    }
    return files.GetCount();
}

int32_t LoadLanguageFiles(const GString& code) {
    GLanguageFileLocation location;
    if (!GetLanguageFileLocation(location))
        return 0;
    return ReadLanguageFiles(location.mFolder, location.mPrefix, location.mLowest,
                             location.mHighest, location.mDigits, code);
}
