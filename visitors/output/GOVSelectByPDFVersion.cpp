/*
 * Decides once per document whether its PDF version stands in a chosen relation to a reference
 * version, then gives that one answer for every object. The stored code picks a row of a constant
 * table, and the operator says how the document must compare with that row. DecideDocument must
 * run before SelectObject, because it leaves its result in the shared mSelected member. The code
 * and operator also travel through two other channels: named settings that are published and
 * loaded, and tagged records that are written and read.
 */
#include "visitors/output/GOVSelectByPDFVersion.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>
#include <vector>

namespace {
namespace selectbypdfversion {

const int32_t kClassVersion = 5;
const uint32_t kGOVSelectByPDFVersionWorkflowFlags = 0xE3FE0000;
const int32_t kGOVSelectByPDFVersionNameMessage = 492890;
const int32_t kGOVSelectByPDFVersionDescriptionMessage = 492893;
const int32_t kAcrobatText = 471610;
const int32_t kPDFText = 471611;
const GBuffer kCodeKey("Version");
const GBuffer kGOVSelectByPDFVersionOperatorKey("Operator");

// One row of the reference table. Rows are found by position, so a new row may only go at the end;
// inserting one would change the meaning of codes already stored in records.
struct VersionReference {
    bool acrobat;
    int32_t major;
    int32_t minor;
    // When false, the extension level takes no part: code 13 (PDF 1.7) equals a 1.7 document
    // whatever its level, while code 20 equals it only at level 0.
    bool comparesLevel;
    // The levels from lowLevel to highLevel, both included, count as equal to the reference. Code
    // 18 spans 5 to 6, so a 1.7 document at either level equals it.
    int32_t lowLevel;
    int32_t highLevel;
    // The version number WriteSettings puts into the record for this code, so that it rises only
    // with codes that need it.
    int32_t recordVersion;
};

// Codes 1 to 25 in order.
const VersionReference kReferences[] = {
    {true, 1, 1, false, 0, 0, 1},  {true, 1, 2, false, 0, 0, 1},  {true, 1, 3, false, 0, 0, 1},
    {true, 1, 4, false, 0, 0, 1},  {false, 1, 1, false, 0, 0, 1}, {false, 1, 2, false, 0, 0, 1},
    {false, 1, 3, false, 0, 0, 1}, {false, 1, 4, false, 0, 0, 1}, {false, 1, 5, false, 0, 0, 2},
    {true, 1, 5, false, 0, 0, 2},  {false, 1, 6, false, 0, 0, 3}, {true, 1, 6, false, 0, 0, 3},
    {false, 1, 7, false, 0, 0, 4}, {true, 1, 7, true, 0, 0, 5},   {false, 2, 0, false, 0, 0, 5},
    {true, 1, 7, true, 1, 1, 5},   {true, 1, 7, true, 3, 3, 5},   {true, 1, 7, true, 5, 6, 5},
    {true, 1, 7, true, 8, 8, 5},   {false, 1, 7, true, 0, 0, 5},  {false, 1, 7, true, 1, 1, 5},
    {false, 1, 7, true, 3, 3, 5},  {false, 1, 7, true, 5, 5, 5},  {false, 1, 7, true, 6, 6, 5},
    {false, 1, 7, true, 8, 8, 5},
};
// Codes 0, 3, 7 and above 25 stand for 1.3.
const VersionReference kFallback = {false, 1, 3, false, 0, 0, 1};

// Codes start at 1 and the table at 0, so code 18 reads index 17. Any int is accepted, since codes
// out of range get the fallback row.
const VersionReference& ReferenceOf(int32_t code) {
    return code >= 1 && code <= 25 ? kReferences[code - 1] : kFallback;
}

GSharedObject<GValueImp> PDFVersionSelectValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// The leading decimal digits of the piece; 0 without any.
int32_t PDFVersionPieceValue(const std::string& piece) {
    // The limit is tested before the multiplication, so the result never exceeds 1000009 and
    // cannot overflow, however many digits the piece has. "7abc" gives 7.
    int32_t value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9' || value > 100000)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace selectbypdfversion
} // namespace

GOVSelectByPDFVersion::GOVSelectByPDFVersion(int32_t code, int32_t comparison)
    : mCode(code), mOperator(comparison), mSelected(false) {
    SetID(kVisitorID);
    SetFlags(selectbypdfversion::kGOVSelectByPDFVersionWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

// The copy starts undecided: it takes over the code and operator but not the answer, so it needs
// its own DecideDocument call before it can select anything.
GOVSelectByPDFVersion::GOVSelectByPDFVersion(const GOVSelectByPDFVersion& other)
    : GOVDocumentSelect(other), mCode(other.mCode), mOperator(other.mOperator), mSelected(false) {}

GOVSelectByPDFVersion::~GOVSelectByPDFVersion() = default;

GOVisitorBase* GOVSelectByPDFVersion::Clone() const {
    return new GOVSelectByPDFVersion(*this);
}

int32_t GOVSelectByPDFVersion::GetVersion() const {
    return selectbypdfversion::kClassVersion;
}

void GOVSelectByPDFVersion::GetName(GString& out) const {
    LookupLocalizedString(selectbypdfversion::kGOVSelectByPDFVersionNameMessage, out);
}

void GOVSelectByPDFVersion::GetDescription(GString& out) const {
    using namespace selectbypdfversion;
    LookupLocalizedString(kGOVSelectByPDFVersionDescriptionMessage, out);
    // ReferenceOf would give a code out of range the fallback row, so this test comes first and
    // leaves the text without a family name.
    if (mCode < 1 || mCode > 25)
        return;
    GString family;
    LookupLocalizedString(ReferenceOf(mCode).acrobat ? kAcrobatText : kPDFText, family);
    out.ReplaceArgs(family);
}

void GOVSelectByPDFVersion::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCodeTag, mCode);
    record.WriteLong(kOperatorTag, mOperator);
    GTable<int32_t> versions;
    // Code 9 writes version 2 and code 16 version 5, whatever GetVersion returns; codes without a
    // row of their own write 1.
    versions.Append(selectbypdfversion::ReferenceOf(mCode).recordVersion);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

bool GOVSelectByPDFVersion::ReadSettings(const GOTaggedRecord& record) {
    const int32_t stored = ReadVersions(record);
    record.ReadLong(kCodeTag, mCode);
    record.ReadLong(kOperatorTag, mOperator);
    // In version-4 records code 14 stood for PDF 1.7.
    if (stored == 4 && mCode == 14)
        mCode = 13;
    // Publishing comes last so that the named settings show the code after its translation, not
    // the raw stored one.
    PublishValues();
    return true;
}

void GOVSelectByPDFVersion::PublishDefaults() {
    DeclareSetting(selectbypdfversion::kCodeKey, selectbypdfversion::PDFVersionSelectValue(mCode));
    DeclareSetting(selectbypdfversion::kGOVSelectByPDFVersionOperatorKey,
                   selectbypdfversion::PDFVersionSelectValue(mOperator));
}

void GOVSelectByPDFVersion::PublishValues() {
    SetSetting(selectbypdfversion::kCodeKey, selectbypdfversion::PDFVersionSelectValue(mCode));
    SetSetting(selectbypdfversion::kGOVSelectByPDFVersionOperatorKey,
               selectbypdfversion::PDFVersionSelectValue(mOperator));
}

void GOVSelectByPDFVersion::LoadSettings() {
    // A null result, meaning no value of that type, leaves the member as it was; the same holds
    // for the operator below.
    if (const int32_t* code = GetValueAs<int32_t>(GetSetting(selectbypdfversion::kCodeKey).Get()))
        mCode = *code;
    if (const int32_t* op = GetValueAs<int32_t>(
            GetSetting(selectbypdfversion::kGOVSelectByPDFVersionOperatorKey).Get()))
        mOperator = *op;
}

bool GOVSelectByPDFVersion::ReadADBEExtension(GODocument& document, int32_t& major, int32_t& minor,
                                              int32_t& level) {
    // Level 0 is a valid level, so -1 marks one that was not found; the test after the try block
    // relies on it.
    level = -1;
    std::string base;
    try {
        // Each step checks the object's type before wrapping it, so a missing or mistyped entry
        // leaves base empty or level at -1 and ends in the failure path.
        const GAObject extensions = document.GetPDFDoc().GetRoot().Get("Extensions");
        if (extensions.GetType() == GAObjectImp::kDict) {
            const GAObject adbe = GADict(extensions).Get("ADBE");
            if (adbe.GetType() == GAObjectImp::kDict) {
                const GADict dict(adbe);
                const GAObject baseVersion = dict.Get("BaseVersion");
                if (baseVersion.GetType() == GAObjectImp::kName)
                    base = GBuffer::ToStdString(GAName(baseVersion).GetValue());
                const GAObject number = dict.Get("ExtensionLevel");
                if (number.GetType() == GAObjectImp::kNumber)
                    level = GANumber(number).GetInt();
            }
        }
    } catch (const GAException&) {
        // The exception may come after the base version was read. Clearing it makes the whole
        // extension count as absent instead of half read.
        base.clear();
    }
    if (!base.empty() && level >= 0) {
        // Starting with one empty piece keeps back() valid from the first character. "1.7" splits
        // into "1" and "7" and yields 1 and 7; further pieces are ignored, and "2" alone fails for
        // want of a minor number.
        std::vector<std::string> pieces(1);
        for (char c : base) {
            if (c == '.' || c == ',')
                pieces.emplace_back();
            else
                pieces.back() += c;
        }
        if (pieces.size() >= 2) {
            major = selectbypdfversion::PDFVersionPieceValue(pieces[0]);
            minor = selectbypdfversion::PDFVersionPieceValue(pieces[1]);
            return true;
        }
    }
    // The level may hold -1 or a number already read, so it is reset here; major and minor have
    // not been touched on this path.
    level = 0;
    return false;
}

bool GOVSelectByPDFVersion::DecideDocument(GODocument* document) {
    // Clearing first keeps the answer for an earlier document from surviving a null one.
    mSelected = false;
    if (document == nullptr)
        return mSelected;
    const selectbypdfversion::VersionReference& r = selectbypdfversion::ReferenceOf(mCode);
    int32_t g = 0;
    int32_t h = 0;
    document->GetPDFVersion(g, h);
    int32_t level = 0;
    // The result can be ignored: on success the extension's base version replaces the document's
    // own, on failure that version stays and the level is 0.
    ReadADBEExtension(*document, g, h, level);
    // Without level comparison all three values become 0, so above and below are both false and
    // only major and minor decide.
    const int32_t f = r.comparesLevel ? level : 0;
    const int32_t b = r.comparesLevel ? r.lowLevel : 0;
    const int32_t c = r.comparesLevel ? r.highLevel : 0;
    const int32_t d = r.major;
    const int32_t e = r.minor;
    const bool above = f > c;
    const bool below = f < b;
    const bool equal = g == d && h == e && !above && !below;
    // Major outranks minor, and minor outranks level. With code 18, a 1.7 document at level 3 is
    // below the range and passes operators 1, 2 and 4; at level 6 it is equal and passes 2, 3 and
    // 5; at level 8 it passes 4, 5 and 6. Operators outside 1 to 6 select nothing.
    switch (mOperator) {
    case 1:
        mSelected = g < d || (g == d && (h < e || (h == e && below)));
        break;
    case 2:
        mSelected = g < d || (g == d && (h < e || (h == e && !above)));
        break;
    case 3:
        mSelected = equal;
        break;
    case 4:
        mSelected = !equal;
        break;
    case 5:
        mSelected = g > d || (g == d && (h > e || (h == e && !below)));
        break;
    case 6:
        mSelected = g > d || (g == d && (h > e || (h == e && above)));
        break;
    default:
        mSelected = false;
        break;
    }
    return mSelected;
}

bool GOVSelectByPDFVersion::SelectObject(GOObject*) {
    return mSelected;
}

void CreateSelectByPDFVersion(GOVisitorRegistration&) {
    Register(new GOVSelectByPDFVersion(7, 2));
}
