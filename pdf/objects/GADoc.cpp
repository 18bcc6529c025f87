#include "pdf/objects/GADoc.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

GADoc::GADoc(const GAObject& object) : GAObject(object, Checked{}) {
    if (!object->AsDoc())
        throw GAExWrongObjectType();
}

GADoc::GADoc(GADocImp* imp) : GAObject(imp ? imp->AsObject() : nullptr) {}

GADocImp* GADoc::GetDocImp() const {
    return mImp->AsDoc();
}

GADict GADoc::GetRoot() const {
    return GetDocImp()->GetRoot();
}
GAObject GADoc::GetInfo() const {
    return GetDocImp()->GetInfo();
}
bool GADoc::HasInfo() const {
    return GetDocImp()->HasInfo();
}
GAPDFFile* GADoc::GetPDFFile() const {
    return GetDocImp()->GetPDFFile();
}
GPathName GADoc::GetPathName() const {
    return GetDocImp()->GetPathName();
}
GAObjectFactory* GADoc::GetObjectFactory() const {
    return GetDocImp()->GetObjectFactory();
}
void GADoc::GetFileIDs(GBuffer& first, GBuffer& second) const {
    GetDocImp()->GetFileIDs(first, second);
}
void GADoc::RequestNewFileIDs() const {
    GetDocImp()->RequestNewFileIDs();
}
bool GADoc::IsNewFileIDRequested() const {
    return GetDocImp()->IsNewFileIDRequested();
}
bool GADoc::IsModified() const {
    return GetDocImp()->IsModified();
}
void GADoc::SetModified(bool modified) const {
    GetDocImp()->SetModified(modified);
}
uint64_t GADoc::GetEditCount() const {
    return GetDocImp()->GetEditCount();
}
void GADoc::PushModifiedState() const {
    GetDocImp()->PushModifiedState();
}
void GADoc::PopModifiedState() const {
    GetDocImp()->PopModifiedState();
}
void GADoc::GetVersion(int32_t& major, int32_t& minor) const {
    GetDocImp()->GetVersion(major, minor);
}
void GADoc::GetVersionRaw(int32_t& major, int32_t& minor) const {
    GetDocImp()->GetHeaderVersion(major, minor);
}
void GADoc::SetVersion(int32_t major, int32_t minor) const {
    GetDocImp()->SetVersion(major, minor);
}
void GADoc::GetVersionAtOpen(int32_t& major, int32_t& minor) const {
    GetDocImp()->GetVersionAtOpen(major, minor);
}
void GADoc::Close() const {
    GetDocImp()->Close();
}
GAObject GADoc::GetObject(uint32_t objectNumber) const {
    return GetDocImp()->GetObject(objectNumber);
}
bool GADoc::IsLinearized() const {
    return GetDocImp()->IsLinearized();
}
bool GADoc::WasRepaired() const {
    return GetDocImp()->WasRepaired();
}
int32_t GADoc::GetEncryptionKind() const {
    return GetDocImp()->GetEncryptionKind();
}
void GADoc::GetSecurityFilterName(GBuffer& out) const {
    GetDocImp()->GetSecurityFilterName(out);
}
void GADoc::SetSaveHint(int32_t hint) const {
    GetDocImp()->SetSaveHint(hint);
}
FileTypeEntry* GADoc::GetFileType() const {
    return GetDocImp()->GetFileType();
}
void GADoc::SetFileType(FileTypeEntry* fileType) const {
    GetDocImp()->SetFileType(fileType);
}

void GADoc::GetRevisionOffsets(GTable<int64_t>& out) const {
    try {
        GetDocImp()->GetRevisionOffsets(out);
    } catch (const GAException&) {
        out.RemoveAll();
    }
}

int64_t GADoc::GetObjectOffset(const GAObject& object) const {
    if (!object->IsIndirect())
        return 0;
    GAObjectId id;
    id.mRefWord = object->GetObjNum();
    id.mGeneration = object->GetGenNum();
    return GetDocImp()->GetObjectOffset(id);
}

GADocParams& GADoc::GetParams() const {
    return GetDocImp()->GetParams();
}

uint32_t GADoc::GetPermissions() const {
    GADocImp* doc = GetDocImp();
    doc->ComputePermissions();
    return doc->GetCachedPermissions();
}

void GADoc::InvalidatePermissions() const {
    GetDocImp()->InvalidatePermissions();
}

bool GADoc::ParseVersion(const char* text, int32_t length, int32_t& major, int32_t& minor) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    int32_t pos = 0;
    int32_t value = 0;
    while (pos < length && pos < 2 && isDigit(text[pos]))
        value = value * 10 + (text[pos++] - '0');
    if (pos == 0 || pos >= length || text[pos] != '.')
        return false;
    const int32_t majorValue = value;
    ++pos;
    const int32_t minorStart = pos;
    value = 0;
    while (pos < length && pos - minorStart < 2 && isDigit(text[pos]))
        value = value * 10 + (text[pos++] - '0');
    if (pos == minorStart)
        return false;
    major = majorValue;
    minor = value;
    return true;
}

bool GADoc::GetCatalogVersion(int32_t& major, int32_t& minor) const {
    const GAObject version = GetRoot().Get("Version");
    if (version->AsName()) {
        const GBuffer text = GAName(version).GetValue();
        return ParseVersion(text.Data(), text.Length(), major, minor);
    }
    if (version->AsNumber()) {
        const double x = GANumber(version).GetReal();
        // A number outside the int range is no version, and converting it would be undefined.
        if (!(x >= 0 && x < 100))
            return false;
        major = static_cast<int32_t>(x);
        minor = static_cast<int32_t>((x - major + 0.0001) * 10);
        return true;
    }
    return false;
}

namespace {

bool GetInfoDate(const GADoc& doc, const GName& key, GDate& out) {
    const GAObject info = doc.GetInfo();
    if (!info->AsDict())
        return false;
    const GAObject value = GADict(info).Get(key);
    if (!value->AsString())
        return false;
    GDate date(out);
    if (date.FromPDFString(GAString(value).GetBytes()) == 0)
        return false;
    out = date;
    return true;
}

void PutDate(const GADoc& doc, const GADict& dict, const GName& key, const GDate& date) {
    GBuffer text;
    date.ToPDFString(text);
    dict.Put(key, GAString(doc, text, GAObjectImp::kCreateDirect));
}

// ModDate set to now unless the Info dictionary already has one; the caller's ModDate flag is
// left alone.
bool EnsureModDate(const GADoc& doc) {
    const GAObject info = doc.GetInfo();
    if (info->AsDict() && GADict(info).HasKey("ModDate"))
        return false;
    PutDate(doc, doc.GetDocImp()->GetOrCreateInfo(), "ModDate", GDate(true));
    return true;
}

// Every Info entry but ModDate (and CreationDate when kept) goes.
bool PruneInfo(const GADoc& doc, bool keepCreationDate) {
    const GAObject infoObject = doc.GetInfo();
    if (!infoObject->AsDict())
        return false;
    const GADict info(infoObject);
    const GName modDate("ModDate");
    const GName creationDate("CreationDate");
    // Keys first, removals after: the walk must not run over slots it is emptying.
    GTable<GName> doomed;
    GADictIterator it(info);
    GName key;
    while (it.NextKey(key))
        doomed.Append(key);
    bool removed = false;
    for (int32_t i = 0; i < doomed.GetCount(); ++i) {
        const GName key = doomed[i];
        if (key == modDate || (keepCreationDate && key == creationDate))
            continue;
        info.Remove(key);
        removed = true;
    }
    return removed;
}

} // namespace

bool GADoc::GetCreationDate(GDate& out) const {
    return GetInfoDate(*this, "CreationDate", out);
}

bool GADoc::GetModDate(GDate& out) const {
    return GetInfoDate(*this, "ModDate", out);
}

void GADoc::SetModDate(const GDate& date) const {
    PutDate(*this, GetDocImp()->GetOrCreateInfo(), "ModDate", date);
    GBuffer text;
    date.ToPDFString(text);
    GetDocImp()->SetGivenModDate(text);
}

void GADoc::AddDateStamp(const GADict& dict, const GName& key) const {
    GetDocImp()->AddDateStamp(dict, key);
}

void GADoc::RemoveDateStamp(const GADict& dict) const {
    GetDocImp()->RemoveDateStamp(dict);
}

bool GADoc::InfoDictPolicyWritesNone() const {
    return GetParams().mWriteInfoDict == 2 && !GetRoot().HasKey("PieceInfo");
}

bool GADoc::ApplyInfoDictPolicy() const {
    int32_t policy = GetParams().mWriteInfoDict;
    if (policy == 3) {
        int32_t major = 0;
        int32_t minor = 0;
        GetVersion(major, minor);
        policy = major == 1 ? 0 : 1;
    }
    const bool pieceInfo = policy <= 2 && GetRoot().HasKey("PieceInfo");
    switch (policy) {
    case 0:
        return pieceInfo && EnsureModDate(*this);
    case 1:
        if (pieceInfo && EnsureModDate(*this))
            return true;
        return PruneInfo(*this, true);
    case 2:
        if (!pieceInfo)
            return GetDocImp()->RemoveInfo();
        if (EnsureModDate(*this))
            return true;
        return PruneInfo(*this, false);
    default:
        return false;
    }
}

void GADoc::Save(const GADocSaveParams& params) const {
    ApplyInfoDictPolicy();
    GetDocImp()->Save(params);
}

void GADoc::CreateNew() {
    if (IsValid()) {
        GetDocImp()->Open();
        return;
    }
    // The default document factory makes it; before the layer installed one, the layer's maker.
    GADocFactory* factory = GADocFactory::GetDefault();
    *this = factory ? factory->NewDocument() : GADoc(GAMakeNewDocument());
    const GAObject info = GetInfo();
    if (info->AsDict() && GADict(info).Get("CreationDate")->AsString())
        return;
    PutDate(*this, GetDocImp()->GetOrCreateInfo(), "CreationDate", GDate(true));
}
