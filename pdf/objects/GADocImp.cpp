#include "pdf/objects/GADocImp.h"

#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectInlineImp.h"
#include "pdf/objects/GAString.h"

GADocImp::GADocImp()
    : mDateStamps(5), mVersionAtOpenMajor(1), mVersionAtOpenMinor(0), mPermissions(0),
      mPermissionsValid(false), mModDateSet(false), mNewFileIDsRequested(false) {}

GADocImp::~GADocImp() {
    ReleaseDateStamps();
}

void GADocImp::ReleaseDateStamps() {
    for (int32_t i = mDateStamps.Next(0); i >= 0; i = mDateStamps.Next(i + 1)) {
        GAObjectImp* dict = mDateStamps.KeyAt(i);
        mDateStamps.Remove(dict);
        GAObjectInlineImp::ReleaseLater(dict);
    }
}

uint32_t GADocImp::MapPermissions(int32_t r, uint32_t p, bool owner, uint32_t m) {
    const bool print = (p & 4) != 0;
    const bool modify = (r == 0 || (p & 8) != 0) && m != 0;
    const bool copy = (p & 16) != 0;
    const bool annotate = (p & 32) != 0 && (m & 1) != 0;
    const bool fill = (p & 256) != 0 && (m & 2) != 0;
    const bool extract = (p & 512) != 0;
    const bool assemble = (p & 1024) != 0 && m != 0;
    const bool highQuality = (p & 2048) != 0;
    const uint32_t ownerBit = owner ? uint32_t(kPermOwner) : 0u;
    if (r == 0)
        return modify ? uint32_t(kPermAll) : uint32_t(kPermAll & ~(kPermModify | kPermAssemble));
    if (r == 1)
        return ownerBit;
    uint32_t set = ownerBit;
    if (r == 2) {
        if (print)
            set |= kPermPrint | kPermPrintHighQuality;
        if (modify)
            set |= kPermModify | kPermAssemble;
        if (copy)
            set |= kPermExtractAccessibility | kPermCopy;
        if (annotate)
            set |= kPermAnnotate | kPermFillForms;
        return set;
    }
    if (print)
        set |= kPermPrint;
    if (modify)
        set |= kPermModify | kPermAssemble;
    if (copy)
        set |= kPermCopy;
    if (annotate)
        set |= kPermAnnotate | kPermFillForms;
    if (fill)
        set |= kPermFillForms;
    if (extract)
        set |= kPermExtractAccessibility;
    if (assemble)
        set |= kPermAssemble;
    if (highQuality)
        set |= kPermPrintHighQuality;
    return set;
}

void GADocImp::AddDateStamp(const GADict& dict, const GName& key) {
    GAObjectImp* object = dict.GetImp();
    if (GName* stored = mDateStamps.Find(object)) {
        *stored = key;
        return;
    }
    mDateStamps.Set(object, key);
    object->AddRef();
}

void GADocImp::RemoveDateStamp(const GADict& dict) {
    GAObjectImp* object = dict.GetImp();
    if (mDateStamps.Remove(object))
        GAObjectInlineImp::ReleaseLater(object);
}

void GADocImp::ApplyDateStamps() {
    GADoc doc(this);
    GBuffer text;
    if (!doc.HasInfo() && doc.InfoDictPolicyWritesNone()) {
        // The policy removed the Info dictionary (perhaps after a caller gave the date, which
        // went with it): the save's date goes to the recorded dictionaries only.
        if (mModDateSet)
            text = mGivenModDate;
        else
            GDate(true).ToPDFString(text);
    } else {
        if (!mModDateSet)
            doc.SetModDate(GDate(true));
        else if (!doc.HasInfo())
            // The given date went with an Info dictionary removed since: it comes back with it.
            doc.GetDocImp()->GetOrCreateInfo().Put(
                "ModDate", GAString(doc, mGivenModDate, GAObjectImp::kCreateDirect));
        GADict info(doc.GetInfo());
        info.GetString("ModDate").GetBytes(text);
    }
    mModDateSet = false;
    for (int32_t i = mDateStamps.Next(0); i >= 0; i = mDateStamps.Next(i + 1)) {
        const GADict dict(GAObject::Attach(mDateStamps.KeyAt(i)));
        dict.Put(mDateStamps.ValueAt(i), GAString(doc, text, GAObjectImp::kCreateDirect));
    }
    ReleaseDateStamps();
}

void GADocImp::ReadFileIDs(const GADict& trailer, GBuffer& first, GBuffer& second) {
    first = GBuffer();
    second = GBuffer();
    const GAObject ids = trailer.Get("ID");
    if (!ids->AsArray())
        return;
    const GAArray array(ids);
    const int32_t count = array.GetCount();
    if (count > 0 && array.Get(0)->AsString())
        first = GAString(array.Get(0)).GetBytes();
    if (count > 1 && array.Get(1)->AsString())
        second = GAString(array.Get(1)).GetBytes();
}
