/*
 * Reads the type and value of a barcode from the private application data stored with a form. Two
 * dictionary layouts are supported, and GetLayout decides which reader runs. Both readers map
 * their own type names to one shared set of numeric ids, which TypeNames turns into display names;
 * id 0 means no known type, and the raw name is then passed on where there is one. IsTolvaBarcode
 * is the full test of whether a form qualifies, so it belongs before the other queries.
 */
#include "visitors/marks/GOTolvaBarcodeSupport.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/elements/GOForm.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <cstring>
#include <string>

namespace {
namespace tolvabarcode {

// The dictionary under this key is preferred; the underscore spelling is used only when this one
// holds no dictionary.
const char* const kBarcodeKey = "Tolva:Barcode";
const char* const kBarcodeKeyAlternative = "Tolva_Barcode";
const char* const kBrickKey = "TolvaPNBrix";

// Pairs a stored name with an id of TypeNames. Several names may share an id, as CODE-128 and
// CODE-128-LONG do with 6.
struct NamedType {
    const char* name;
    int32_t id;
};

// Encodings of the barcode layout with a fixed type, matched exactly.
const NamedType kFixedEncodings[] = {
    {"Aztec", 1},
    {"CODABAR", 5},
    {"Code93", 8},
    {"DATAMATRIX", 9},
    {"Eberle", 13},
    {"GS1-128", 14},
    {"GS1-DataMatrix", 15},
    {"GS1-DataBar-Expanded", 16},
    {"GS1-DataBar-Expanded-Stacked", 17},
    {"GS1-DataBar-Limited", 18},
    {"GS1-DataBar-Omnidirectional", 19},
    {"GS1-DataBar-Stacked", 20},
    {"GS1-DataBar-Stacked-Omnidirectional", 21},
    {"GS1-DataBar-Truncated", 22},
    {"GS1-QR", 23},
    {"GS1-US-Coupon-Interim", 24},
    {"HIBC_DATAMATRIX", 27},
    {"25", 29},
    {"Interleave25", 28},
    {"ITF_14", 30},
    {"ITF_16", 31},
    {"Klebrand", 32},
    {"Kurandt", 33},
    {"MSI", 37},
    {"PARAF", 39},
    {"PDF417", 40},
    {"MicroPDF417", 41},
    {"QR", 44},
    {"Micro_QR", 45},
    {"UPC_E", 48},
    {"UPC_SCS", 49},
};

// Types of the brick layout, searched in order without regard to letter case.
const NamedType kBrickTypes[] = {
    {"Aztec", 1},
    {"Bobst", 2},
    {"CIP-39", 3},
    {"CLF-8", 4},
    {"CODABAR", 5},
    {"CODE-93", 8},
    {"CODE-128", 6},
    {"CODE-128-LONG", 6},
    {"EAN-8", 10},
    {"EAN-13", 11},
    {"EAN 13 SWISS", 12},
    {"Eberle", 13},
    {"DATAMATRIX", 9},
    {"GS1_128", 14},
    {"GS1_DataBar-14", 19},
    {"GS1_DataBar-14_Stacked", 20},
    {"GS1_DataBar-14_Stacked_Omni", 21},
    {"GS1_DataBar-14_Truncated", 22},
    {"GS1_DataBar-Expanded", 16},
    {"GS1_DataBar-Expanded_Stacked", 17},
    {"GS1_DataBar_Limited", 18},
    {"GS1_DataMatrix", 15},
    {"GS1_QR", 23},
    {"GS1_US_Coupon_Interim", 24},
    {"HIBC-39", 25},
    {"HIBC-128", 26},
    {"ITF-14", 30},
    {"ITF-16", 31},
    {"Klebrand", 32},
    {"Kurandt", 33},
    {"MS_7", 36},
    {"MSI", 37},
    {"MARKS_AND_SPENCER", 35},
    {"PZN", 42},
    {"PZN8", 43},
    {"UPC-A", 47},
    {"UPC-E", 48},
    {"UPC-SCS", 49},
    {"LAETUS_PHARMA", 34},
    {"PARAF_ITALY", 39},
    {"2_OF_5", 29},
    {"INT_2_OF_5", 28},
    {"SICK", 46},
    {"QR", 44},
    {"MicroQR", 45},
    {"PDF417", 40},
    {"MicroPDF417", 41},
    {"NDC/HRI", 38},
};

// Named because the brick layout reaches it outside its table and GetBarcodeValue needs it to
// decide about the check character.
const int32_t kCode39 = 7;

// Validity is tested first, so the type is asked only of a valid object.
bool IsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

bool IsDict(const GAObject& object) {
    return IsKind(object, GAObjectImp::kDict);
}

// The bytes of a name object; empty for another kind.
std::string NameOf(const GAObject& object) {
    if (!IsKind(object, GAObjectImp::kName))
        return std::string();
    // The length is passed along, so a zero byte inside the name does not cut it short.
    const GBuffer bytes = GAName(object).GetValue();
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

// The bytes of a string object; empty for another kind.
std::string BytesOf(const GAObject& object) {
    if (!IsKind(object, GAObjectImp::kString))
        return std::string();
    const GBuffer bytes = GAString(object).GetBytes();
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

// Upper-cases ASCII letters only: every name of the tables is ASCII.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// Unequal lengths settle the matter before any copy is made; upper-casing ASCII never changes a
// length.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && UpperAscii(a) == UpperAscii(b);
}

// Counts two-byte units after conversion, so 16 bytes give 8. The conversion is done on a copy and
// leaves the caller's text as it was.
int32_t UnitCount(const GString& text) {
    GString units(text);
    units.MakeUnicode();
    return units.Bytes().Length() / 2;
}

// The bytes are read as UTF-8, which leaves plain ASCII names unchanged.
GString FromBytes(const std::string& bytes) {
    return GString::FromStdString(bytes, GUtf8EncodingGet());
}

// The application entry of the barcode layout: "Tolva:Barcode", else "Tolva_Barcode".
GAObject BarcodeEntry(const GOForm& form) {
    const GAObject entry = form.GetPieceInfo(GName(kBarcodeKey));
    if (IsDict(entry))
        return entry;
    return form.GetPieceInfo(GName(kBarcodeKeyAlternative));
}

// Callers test the kind of each value they take from here, as any key may be absent or hold
// something else.
GADict BarcodePrivate(const GOForm& form) {
    return GADict(BarcodeEntry(form)).GetDict(GName("Private"));
}

// Follows Private, annot, bar code and options down the brick entry. The last step uses Get, so
// the result can be of another kind and callers check for a dictionary themselves.
GAObject BrickOptions(const GOForm& form) {
    const GADict brick(form.GetPieceInfo(GName(kBrickKey)));
    return brick.GetDict(GName("Private"))
        .GetDict(GName("annot"))
        .GetDict(GName("bar code"))
        .Get(GName("options"));
}

} // namespace tolvabarcode
} // namespace

namespace tb = tolvabarcode;

// The ids tie both layout tables to these names. An id added to a table needs a row here as well,
// otherwise GetBarcodeTypeName has nothing to show for it. The list is built on the first call and
// shared afterwards.
const std::vector<std::pair<int32_t, const char*>>& GOTolvaBarcodeSupport::TypeNames() {
    static const std::vector<std::pair<int32_t, const char*>> names = {
        {1, "Aztec"},
        {2, "Bobst"},
        {3, "CIP-39"},
        {4, "CLF-8"},
        {5, "Codabar"},
        {6, "Code 128"},
        {7, "Code 39"},
        {8, "Code 93"},
        {9, "Data Matrix"},
        {10, "EAN-8"},
        {11, "EAN-13"},
        {12, "EAN-13 Swissmedic"},
        {13, "Eberle"},
        {14, "GS1-128"},
        {15, "GS1 Data Matrix"},
        {16, "GS1 DataBar Expanded"},
        {17, "GS1 DataBar Expanded Stacked"},
        {18, "GS1 DataBar Limited"},
        {19, "GS1 DataBar Omnidirectional"},
        {20, "GS1 DataBar Stacked"},
        {21, "GS1 DataBar Stacked Omnidirectional"},
        {22, "GS1 DataBar Truncated"},
        {23, "GS1 QR"},
        {24, "GS1 U.S. Coupon Interim"},
        {25, "HIBC Code 39"},
        {26, "HIBC Code 128"},
        {27, "HIBC Data Matrix"},
        {28, "Interleaved 2 of 5"},
        {29, "2 of 5"},
        {30, "ITF-14"},
        {31, "ITF-16"},
        {32, "Klebrand"},
        {33, "Kurandt"},
        {34, "Laetus Pharma Code"},
        {35, "Marks & Spencer"},
        {36, "MS7"},
        {37, "MSI"},
        {38, "NDC / HRI"},
        {39, "Paraf Italy"},
        {40, "PDF417"},
        {41, "MicroPDF417"},
        {42, "PZN"},
        {43, "PZN8"},
        {44, "QR"},
        {45, "Micro QR"},
        {46, "SICK"},
        {47, "UPC-A"},
        {48, "UPC-E"},
        {49, "UPC-SCS"},
    };
    return names;
}

// An id without a row, 0 included, gives an empty text.
GString GOTolvaBarcodeSupport::GetTypeDisplayName(int32_t id) {
    for (const auto& entry : TypeNames())
        if (entry.first == id)
            return GString(entry.second);
    return GString();
}

// For the barcode layout a dictionary under either key is enough. The brick layout has to prove
// itself further: a Private dictionary, the exact class string and a bar code dictionary inside
// annot. The options are not tested, so the readers have to cope without them.
bool GOTolvaBarcodeSupport::IsTolvaBarcode(const GOForm& form) {
    if (!form.HasPieceInfo())
        return false;
    if (tb::IsDict(form.GetPieceInfo(GName(tb::kBarcodeKey))) ||
        tb::IsDict(form.GetPieceInfo(GName(tb::kBarcodeKeyAlternative))))
        return true;
    const GAObject brick = form.GetPieceInfo(GName(tb::kBrickKey));
    if (!tb::IsDict(brick))
        return false;
    const GAObject privateData = GADict(brick).Get(GName("Private"));
    if (!tb::IsDict(privateData))
        return false;
    const GADict data(privateData);
    if (!tb::IsKind(data.Get(GName("class")), GAObjectImp::kString) ||
        tb::BytesOf(data.Get(GName("class"))) != "cmba")
        return false;
    const GAObject annot = data.Get(GName("annot"));
    return tb::IsDict(annot) && tb::IsDict(GADict(annot).Get(GName("bar code")));
}

// Brick is the answer for everything that has no barcode dictionary, even a form with no barcode
// at all. The result means something only after IsTolvaBarcode has returned true.
int32_t GOTolvaBarcodeSupport::GetLayout(const GOForm& form) {
    if (tb::IsDict(form.GetPieceInfo(GName(tb::kBarcodeKey))) ||
        tb::IsDict(form.GetPieceInfo(GName(tb::kBarcodeKeyAlternative))))
        return kBarcodeLayout;
    return kBrickLayout;
}

// Tries the encodings with one fixed type first, then those whose type depends on the details or,
// for PZN, on the value. Names are compared with exact case. The raw name is set only when the
// result is 0.
int32_t GOTolvaBarcodeSupport::BarcodeLayoutType(const GOForm& form, GString& rawName) {
    const GADict data = tb::BarcodePrivate(form);
    const std::string encoding = tb::NameOf(data.Get(GName("Encoding")));
    const std::string details = tb::NameOf(data.Get(GName("EncodingDetails")));
    // Tells missing details from unknown ones. Several encodings fall back to their standard type
    // when there are none but stay at 0 when the details name something unfamiliar.
    const bool noDetails = !tb::IsKind(data.Get(GName("EncodingDetails")), GAObjectImp::kName);
    int32_t id = 0;
    bool fixed = false;
    for (const tb::NamedType& entry : tb::kFixedEncodings)
        if (encoding == entry.name) {
            id = entry.id;
            fixed = true;
            break;
        }
    // Left empty on purpose: the id is already set, and the branch keeps the chain below from
    // running.
    if (fixed) {
    } else if (encoding == "EAN_8") {
        // Any other details, or none, mean plain EAN-8; unlike UPC_A below, this encoding never
        // ends at 0.
        id = details == "EAN_8_Marks_Spencer" ? 35 : details == "EAN_8_M+S_7" ? 36 : 10;
    } else if (encoding == "EAN_13") {
        id = details == "EAN_13_Swissmedic" ? 12 : 11;
    } else if (encoding == "PZN") {
        GString value;
        const GAObject stored = data.Get(GName("Value"));
        if (tb::IsKind(stored, GAObjectImp::kString))
            value = GAString(stored).GetText();
        // The length of the value separates the two PZN types: eight units give 43, any other
        // length 42. A value that is not a string counts as empty and so gives 42 too.
        id = tb::UnitCount(value) == 8 ? 43 : 42;
    } else if (encoding == "BinaryCode") {
        if (details == "BinaryCode_Laetus" || details == "BinaryCode_Laetus_Miniature")
            id = 34;
        else if (details == "BinaryCode_Bobst")
            id = 2;
        else if (details == "BinaryCode_Kurandt")
            id = 33;
        else if (details == "BinaryCode_SICK")
            id = 46;
        else if (details == "BinaryCode_GenericPharma" || noDetails)
            id = 4;
    } else if (encoding == "UPC_A") {
        // Without details this is 47, with UPC_A_NDC_HRI 38. Other details give 0, and the caller
        // gets the raw name UPC_A.
        id = details == "UPC_A_Standard" || noDetails ? 47 : details == "UPC_A_NDC_HRI" ? 38 : 0;
    } else if (encoding == "Code128") {
        id = details == "Code128_Standard" || noDetails ? 6 : details == "Code128_HIBC" ? 26 : 0;
    } else if (encoding == "Code39") {
        if (details == "Code39_Standard" || noDetails)
            id = 7;
        else if (details == "Code39_CIP")
            id = 3;
        else if (details == "Code39_HIBC")
            id = 25;
    }
    // Only the encoding is reported, so the details that were not recognised do not appear in the
    // name.
    if (id == 0)
        rawName = tb::FromBytes(encoding);
    return id;
}

// Without an options dictionary or a Type string the result is 0 and the raw name stays untouched.
int32_t GOTolvaBarcodeSupport::BrickLayoutType(const GOForm& form, GString& rawName) {
    const GAObject options = tb::BrickOptions(form);
    if (!tb::IsDict(options))
        return 0;
    const GADict dict(options);
    const GAObject type = dict.Get(GName("Type"));
    if (!tb::IsKind(type, GAObjectImp::kString))
        return 0;
    const std::string text = tb::BytesOf(type);
    // This name has no row in the table because its class entry decides the type. The class is
    // compared with exact case, although Type is not.
    if (tb::EqualsIgnoringCase(text, "CODE-39")) {
        const std::string variant = tb::BytesOf(dict.Get(GName("class")));
        if (variant == "c39ext") {
            // The extended variant has no id of its own, so its name travels as the raw name
            // together with 0.
            rawName = GString("Code 39 Extended");
            return 0;
        }
        return variant == "pzn" ? 42 : tb::kCode39;
    }
    // Letter case is ignored here, so "ean-13" finds EAN-13 and gives 11.
    for (const tb::NamedType& entry : tb::kBrickTypes)
        if (tb::EqualsIgnoringCase(text, entry.name))
            return entry.id;
    rawName = tb::FromBytes(text);
    return 0;
}

// Callers that get 0 and want to show something can ask GetBarcodeTypeName, which keeps the raw
// name dropped here.
int32_t GOTolvaBarcodeSupport::GetBarcodeType(const GOForm& form) {
    GString unused;
    return GetLayout(form) == kBarcodeLayout ? BarcodeLayoutType(form, unused)
                                             : BrickLayoutType(form, unused);
}

GString GOTolvaBarcodeSupport::GetBarcodeTypeName(const GOForm& form) {
    GString name;
    const int32_t id = GetLayout(form) == kBarcodeLayout ? BarcodeLayoutType(form, name)
                                                         : BrickLayoutType(form, name);
    // For a known id the readers leave the name empty, so the display name is its only source; for
    // 0 the raw name is returned as it is.
    if (id != 0) {
        const GString display = GetTypeDisplayName(id);
        if (!display.IsEmpty())
            name = display;
    }
    return name;
}

// The brick layout stores its value as one Code string. The barcode layout has a string or an
// array of strings, to which a supplement may be added.
GString GOTolvaBarcodeSupport::GetBarcodeValue(const GOForm& form) {
    if (GetLayout(form) == kBrickLayout) {
        const GAObject options = tb::BrickOptions(form);
        if (!tb::IsDict(options))
            return GString();
        return tb::FromBytes(tb::BytesOf(GADict(options).Get(GName("Code"))));
    }
    const GADict data = tb::BarcodePrivate(form);
    const GAObject stored = data.Get(GName("Value"));
    GString value;
    if (tb::IsKind(stored, GAObjectImp::kString)) {
        value = GAString(stored).GetText();
        const GAObject mod43 = data.Get(GName("Mod43InValue"));
        // Only plain Code 39 qualifies; the CIP and HIBC variants have ids of their own and keep
        // their last character. The flag must be a real boolean that is true.
        if (!value.IsEmpty() && GetBarcodeType(form) == tb::kCode39 &&
            tb::IsKind(mod43, GAObjectImp::kBool) && GABool(mod43).GetValue()) {
            // The value ends with its check character, which is no part of the data.
            value.MakeUnicode();
            // For "ABCK" the count is 4, so one unit at index 3 goes and "ABC" remains. This must
            // happen before the supplement is appended, or the supplement would lose its last
            // character instead.
            value.Remove(tb::UnitCount(value) - 1, 1);
        }
    } else if (tb::IsKind(stored, GAObjectImp::kArray)) {
        const GAArray parts(stored);
        // The parts are joined in array order with nothing between them; elements that are not
        // strings are skipped.
        for (int32_t i = 0; i < parts.GetCount(); ++i) {
            const GAObject part = parts.Get(i);
            if (tb::IsKind(part, GAObjectImp::kString))
                value += GAString(part).GetText();
        }
    }
    // The supplement follows directly, without a separator: "12345" with the supplement "67" gives
    // "1234567". If there is no main value, the supplement alone is returned.
    const GAObject supplement = data.Get(GName("SupplementalValue"));
    if (tb::IsKind(supplement, GAObjectImp::kString))
        value += GAString(supplement).GetText();
    return value;
}
