#include "report/values/GrValueStringID.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GStringTable.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueStringIDType("Type");
const GName kStringIDKey("StringID");
const GName kEnglishKey("enUS");

const GString& English() {
    static const GString code(kDefaultLanguageCode);
    return code;
}

// The language list's code spelled by the key's bytes, when it has one.
bool FindListedLanguage(const GName& key, GString& code) {
    const GBuffer& bytes = key.Text();
    const GTable<GString>& languages = GetLanguageList();
    for (int32_t i = 0; i < languages.GetCount(); ++i) {
        if (languages[i].Encode(GUtf8EncodingGet()) == bytes) {
            code = languages[i];
            return true;
        }
    }
    return false;
}

GName CurrentLanguageName() {
    GName name;
    name.Assign(GetCurrentLanguageBytes());
    return name;
}

} // namespace

GrValueStringID::~GrValueStringID() = default;

void GrValueStringID::SetID(int32_t id) {
    mId = id;
    mEnglish.Clear();
    mStoredLanguage = GName();
    mTranslation.Clear();
}

void GrValueStringID::Read(const GAObject& stored) {
    const GADict dict(stored);
    mId = dict.GetNumber(kStringIDKey).GetInt();
    GName key;
    GAObject entry;
    GADictIterator it(dict);
    while (it.Next(key, entry)) {
        if (key == kGrValueStringIDType || key == kStringIDKey || key == kEnglishKey)
            continue;
        GString code;
        if (!FindListedLanguage(key, code))
            continue;
        mStoredLanguage = key;
        if (!GetLocalizedStringForLanguageInto(code, mId, mTranslation))
            GAString(entry).GetText(mTranslation);
    }
    if (!GetLocalizedStringForLanguageInto(English(), mId, mEnglish) && dict.HasKey(kEnglishKey))
        dict.GetString(kEnglishKey).GetText(mEnglish);
}

GAObject GrValueStringID::Write(const GADoc& target) const {
    const GADict dict(target, 0);
    dict.Put(kGrValueStringIDType, GAName(target, ValueTypeName(kStringID), 0));
    dict.Put(kStringIDKey, GANumber(target, mId, 0));
    // The running program's texts win; for an id its tables lack, the texts the value was read
    // with are written back, so that rewriting a report of a newer program keeps its messages.
    GString english;
    if (!GetLocalizedStringForLanguageInto(English(), mId, english))
        english = mEnglish;
    dict.Put(kEnglishKey, GAString(target, english, 0));
    const GString& current = GetCurrentLanguage();
    if (current != English()) {
        GName key;
        key.Assign(GetCurrentLanguageBytes());
        GString text;
        if (!GetLocalizedStringForLanguageInto(current, mId, text) && mStoredLanguage == key)
            text = mTranslation;
        dict.Put(key, GAString(target, text, 0));
    }
    return dict;
}

bool GrValueStringID::Equals(const GrValue& other) const {
    return other.GetType() == kStringID && static_cast<const GrValueStringID&>(other).mId == mId;
}

bool GrValueStringID::Less(const GrValue& other) const {
    if (other.GetType() != kStringID)
        return KindLess(other);
    return GetText() < static_cast<const GrValueStringID&>(other).GetText();
}

void GrValueStringID::Accept(GrValueVisitor& visitor) const {
    visitor.VisitStringID(*this);
}

GString GrValueStringID::GetText() const {
    const GString& current = GetCurrentLanguage();
    GString text;
    if (mStoredLanguage == CurrentLanguageName()) {
        if (!mTranslation.IsEmpty())
            return mTranslation;
        if (GetLocalizedStringForLanguageInto(current, mId, text)) {
            mTranslation = text;
            return text;
        }
    } else if (current != English() && GetLocalizedStringForLanguageInto(current, mId, text)) {
        return text;
    }
    if (mEnglish.IsEmpty())
        GetLocalizedStringForLanguageInto(English(), mId, mEnglish);
    return mEnglish;
}
