/*
 * Narrows the barcode-form test to one numeric type, or to its complement when the match flag is
 * clear. The type lives in mType and travels by two routes: action-list records hold it as a name
 * translated through kStoredNames, while the settings hold it as a number under one key.
 * ReadSettings pushes the type it read into the settings, and LoadSettings pulls it back from
 * them. SelectForm compares forms against the result, and the expansion to their contents is
 * borrowed from GOVSelectTolvaBarcode.
 */
#include "visitors/marks/GOVSelectTolvaBarcodeType.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/marks/GOTolvaBarcodeSupport.h"
#include "visitors/marks/GOVSelectTolvaBarcode.h"

#include <cstring>

namespace {
namespace selecttolvabarcodetype {

const int32_t kNameMessage = 474740;
const int32_t kDescriptionMessage = 474741;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kVersion = 2;
const int32_t kEan13 = 11;
const int32_t kDataBarOmnidirectional = 19;
const char* const kAliasName = "GS1_DataBar-14";
const GBuffer kTypeKey("BarcodeType");

// Several names may share a type, so a lookup by name can land on any row while a lookup by type
// stops at the first. A further spelling of an existing type therefore belongs below its written
// name.
struct StoredName {
    const char* name;
    int32_t type;
};

// The names written, one per type, then the older names still read.
const StoredName kStoredNames[] = {
    {"Aztec", 1},
    {"Bobst", 2},
    {"CIP-39", 3},
    {"CLF-8", 4},
    {"CODABAR", 5},
    {"Code128", 6},
    {"Code39", 7},
    {"Code93", 8},
    {"DATAMATRIX", 9},
    {"EAN_8", 10},
    {"EAN_13", 11},
    {"EAN_13_Swissmedic", 12},
    {"Eberle", 13},
    {"GS1-128", 14},
    {"GS1-DataBar-Expanded", 16},
    {"GS1-DataBar-Expanded-Stacked", 17},
    {"GS1-DataBar-Limited", 18},
    {"GS1-DataBar-Omnidirectional", 19},
    {"GS1-DataBar-Stacked", 20},
    {"GS1-DataBar-Stacked-Omnidirectional", 21},
    {"GS1-DataBar-Truncated", 22},
    {"GS1-DataMatrix", 15},
    {"GS1-QR", 23},
    {"GS1-US-Coupon-Interim", 24},
    {"HIBC_Code39", 25},
    {"HIBC_Code128", 26},
    {"HIBC_DATAMATRIX", 27},
    {"25", 28},
    {"Interleave25", 29},
    {"ITF_14", 30},
    {"Klebrand", 32},
    {"Kurandt", 33},
    {"ITF_16", 31},
    {"LAETUS_PHARMA", 34},
    {"MARKS_AND_SPENCER", 35},
    {"MS_7", 36},
    {"MSI", 37},
    {"NDC_HRI", 38},
    {"PARAF", 39},
    {"PDF417", 40},
    {"MicroPDF417", 41},
    {"PZN", 42},
    {"PZN8", 43},
    {"QR", 44},
    {"Micro_QR", 45},
    {"SICK", 46},
    {"UPC_A", 47},
    {"UPC_E", 48},
    {"UPC_SCS", 49},
    {"CODE-128-LONG", 6},
    {"EAN-8", 10},
    {"EAN-13", 11},
    {"CODE-39", 7},
    {"GS1_128", 14},
    {"GS1_DataBar-14", 19},
    {"GS1_DataBar-14_Stacked", 20},
    {"GS1_DataBar-14_Stacked_Omni", 21},
    {"GS1_DataBar-14_Truncated", 22},
    {"GS1_DataBar-Expanded", 16},
    {"GS1_DataBar-Expanded_Stacked", 17},
    {"GS1_DataBar", 18},
    {"GS1_DataMatrix", 15},
    {"GS1_US_Coupon_Interim", 24},
    {"HIBC-39", 25},
    {"HIBC-128", 26},
    {"ITF-14", 30},
    {"ITF-16", 31},
    {"PARAF_ITALY", 39},
    {"2_OF_5", 29},
    {"INT_2_OF_5", 28},
    {"MicroQR", 45},
    {"NDC/HRI", 38},
};

} // namespace selecttolvabarcodetype
} // namespace

namespace stbt = selecttolvabarcodetype;

GOVSelectTolvaBarcodeType::GOVSelectTolvaBarcodeType()
    : GOVSelectTolvaBarcodeType(stbt::kEan13, true) {
    SetSubID(0);
}

// The type is set in the initializer list because PublishDefaults reads it. During construction
// that virtual call runs this class's version, even for a derived object.
GOVSelectTolvaBarcodeType::GOVSelectTolvaBarcodeType(int32_t type, bool match)
    : mType(type), mMatch(match), mAlias(false) {
    SetID(kVisitorID);
    SetFlags(stbt::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectTolvaBarcodeType::GOVSelectTolvaBarcodeType(const GOVSelectTolvaBarcodeType& other) =
    default;

GOVSelectTolvaBarcodeType::~GOVSelectTolvaBarcodeType() = default;

GOVisitorBase* GOVSelectTolvaBarcodeType::Clone() const {
    return new GOVSelectTolvaBarcodeType(*this);
}

int32_t GOVSelectTolvaBarcodeType::GetVersion() const {
    return stbt::kVersion;
}

void GOVSelectTolvaBarcodeType::GetName(GString& out) const {
    LookupLocalizedString(stbt::kNameMessage, out);
}

void GOVSelectTolvaBarcodeType::GetDescription(GString& out) const {
    LookupLocalizedString(stbt::kDescriptionMessage, out);
    out.ReplaceArgs(GOTolvaBarcodeSupport::GetTypeDisplayName(mType));
}

void GOVSelectTolvaBarcodeType::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectTolvaBarcode::ExpandSelection(*this, runList);
}

// Compares exactly, including case: "EAN_13" and "EAN-13" both read as 11 through rows of their
// own, while "ean_13" gives 0. No row has type 0, so that value means unknown.
int32_t GOVSelectTolvaBarcodeType::TypeOfStoredName(const char* name) {
    for (const stbt::StoredName& entry : stbt::kStoredNames)
        if (std::strcmp(entry.name, name) == 0)
            return entry.type;
    return 0;
}

// Row order decides the result: type 10 gives "EAN_8" because that row comes before "EAN-8".
const char* GOVSelectTolvaBarcodeType::StoredNameOfType(int32_t type) {
    for (const stbt::StoredName& entry : stbt::kStoredNames)
        if (entry.type == type)
            return entry.name;
    return "";
}

bool GOVSelectTolvaBarcodeType::NeedsVersion2(int32_t type) {
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 8:
    case 12:
    case 13:
    case 23:
    case 32:
    case 33:
        return true;
    default:
        return false;
    }
}

void GOVSelectTolvaBarcodeType::WriteSettings(const GOTaggedRecord& record) const {
    if (NeedsVersion2(mType))
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // The alias counts only while the type is still 19, because LoadSettings can change mType
    // without touching mAlias. After reading "GS1_DataBar-14" and then loading type 11, the name
    // written is "EAN_13".
    const char* name = mType == stbt::kDataBarOmnidirectional && mAlias ? stbt::kAliasName
                                                                        : StoredNameOfType(mType);
    record.WriteString(kTypeNameTag, GBuffer(name), false);
}

// Succeeds even when the name is unknown, leaving type 0. The alias flag is worked out again on
// each read, so one from an earlier record does not linger.
bool GOVSelectTolvaBarcodeType::ReadSettings(const GOTaggedRecord& record) {
    GBuffer name;
    if (!record.ReadString(kTypeNameTag, name))
        name = GBuffer("");
    const std::string text(name.Data(), size_t(name.Length()));
    mType = TypeOfStoredName(text.c_str());
    mAlias = text == stbt::kAliasName;
    PublishValues();
    return true;
}

void GOVSelectTolvaBarcodeType::PublishDefaults() {
    DeclareSetting(stbt::kTypeKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mType)));
}

void GOVSelectTolvaBarcodeType::PublishValues() {
    SetSetting(stbt::kTypeKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mType)));
}

// A null result from the lookup becomes type 0, the same value an unknown stored name gets.
void GOVSelectTolvaBarcodeType::LoadSettings() {
    const int32_t* type = GetValueAs<int32_t>(GetSetting(stbt::kTypeKey).Get());
    mType = type ? *type : 0;
}

bool GOVSelectTolvaBarcodeType::SelectForm(GOForm* form) {
    // Forms that are not barcodes drop out before the match flag is applied; otherwise a cleared
    // flag would select ordinary forms too.
    if (form == nullptr || !GOTolvaBarcodeSupport::IsTolvaBarcode(*form))
        return false;
    const bool same = GOTolvaBarcodeSupport::GetBarcodeType(*form) == mType;
    // With mType 11 and the flag clear, an EAN_13 form makes same true and is rejected, while a QR
    // form (44) makes it false, which equals the flag, and is selected.
    return same == mMatch;
}

void CreateSelectTolvaBarcodeType(GOVisitorRegistration&) {
    Register(new GOVSelectTolvaBarcodeType());
}
