/*
 * Describes the font of each text object it is given and logs those descriptions not met before.
 * InformTextBase hands the font to ReportFont, which looks it up by address, has Describe build
 * its description, compares that with the ones already reported and passes a new one to
 * LogDescription. The memory behind this is three function-level statics and not members, so every
 * instance reads and empties the same tables. PrepareRun has to come before the first text, or
 * fonts left from earlier work would suppress reports.
 */
#include "visitors/document/GOVInformFonts.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "fonts/formats/GFEncodingUnicode.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <unordered_map>
#include <vector>

namespace {
namespace informfonts {

const int32_t kGOVInformFontsNameMessage = 400210;
const int32_t kGOVInformFontsRecordMessage = 4309900;
const int32_t kNothingFoundMessage = 4309872;
const int32_t kGOVInformFontsVersion = 1;
const int32_t kCategory = 4;
const int32_t kClipTextKind = 26;
// Encoding codes are added to this base, so code 1 gives 4303013.
const int32_t kEncodingMessageBase = 4303012;
const int32_t kCustomEncodingMessage = 4303018;
const int32_t kCompositeT1Message = 4309205;
const int32_t kCompositeTTMessage = 4309204;
// Serves as a font type and also as the base type of a composite font with a CIDFontType2
// descendant.
const int32_t kTrueTypeFont = 5;

enum EncodingCode : int32_t {
    kBuiltIn = 1,
    kMacRoman = 2,
    kMacExpert = 3,
    kWinAnsi = 4,
    kStandard = 5,
    kUnicode = 6,
    kTrueTypeBuiltIn = 7,
    kUnknown = 8,
    // From this code on the encoding is a CMap, and LogDescription writes out its name.
    kFirstCMap = 9,
    // Equals kFirstCMap plus the ten entries of kNamedCMaps, 9 + 10. An eleventh entry there would
    // be given this same code.
    kOtherCMap = 19,
};

// The CMaps with messages of their own, codes 9 to 18 in order.
const char* const kNamedCMaps[] = {"90ms-RKSJ-H", "90msp-RKSJ-H", "83pv-RKSJ-H",  "90pv-RKSJ-H",
                                   "Identity-H",  "90ms-RKSJ-V",  "90msp-RKSJ-V", "83pv-RKSJ-V",
                                   "90pv-RKSJ-V", "Identity-V"};

// The tables use the font's address as key, which identifies a font only as long as no other font
// can take that address. The entry therefore holds the font itself next to its description.
struct KnownFont {
    GSharedObject<GOFontResource> font;
    GOVInformFonts::Description description;
};

using FontTable = std::unordered_map<const GOFontResource*, KnownFont>;

// Process-wide, shared by every instance: see the class comment.
FontTable& ReportedFonts() {
    static FontTable fonts;
    return fonts;
}

// In order of reporting, for the comparison with new descriptions.
std::vector<const GOFontResource*>& ReportedOrder() {
    static std::vector<const GOFontResource*> order;
    return order;
}

// Fonts whose description equalled that of a reported one. Remembering them spares describing and
// comparing them again at each further text.
FontTable& DuplicateFonts() {
    static FontTable fonts;
    return fonts;
}

// The three containers must be emptied together: ReportFont looks up every pointer of
// ReportedOrder with at() in ReportedFonts, which throws if the entry is gone.
void ForgetAllFonts() {
    ReportedFonts().clear();
    ReportedOrder().clear();
    DuplicateFonts().clear();
}

GString FontInventoryText(const GBuffer& bytes) {
    return GString(bytes, GAsciiEncodingGet(), true);
}

// Turns the base encoding name into a code. The name is stored even where the report leaves it
// blank, and it counts in the comparison of descriptions: two fonts with different unrecognised
// base encodings both get kUnknown but remain distinct.
void DescribeSimpleEncoding(const GFEncodingSimple& encoding, int32_t fontType,
                            GOVInformFonts::Description& out) {
    struct Base {
        const char* name;
        int32_t code;
    };
    static const Base kBases[] = {{"MacRomanEncoding", kMacRoman},
                                  {"MacExpertEncoding", kMacExpert},
                                  {"WinAnsiEncoding", kWinAnsi},
                                  {"StandardEncoding", kStandard}};
    const GBuffer& base = encoding.GetBaseEncodingName();
    out.encodingName = FontInventoryText(base);
    if (base == GBuffer("BuiltInEncoding")) {
        // The built-in encoding is the one case that depends on the font type: type 5 gives code
        // 7, any other type code 1.
        out.encodingType = fontType == kTrueTypeFont ? kTrueTypeBuiltIn : kBuiltIn;
        return;
    }
    out.encodingType = kUnknown;
    for (const Base& known : kBases)
        if (base == GBuffer(known.name))
            out.encodingType = known.code;
}

// Sets the code and name from the class of the encoding object. With no encoding, or one of a
// class not handled here, the code stays kUnknown and the name empty. For simple encodings
// out.fontType must already be filled in.
void DescribeEncoding(GOFontResource& font, GOVInformFonts::Description& out) {
    GFEncoding* encoding = font.GetEncoding();
    out.encodingType = kUnknown;
    if (!encoding)
        return;
    if (const auto* composite = dynamic_cast<const GFEncodingComposite*>(encoding)) {
        // The CMap the font names; a CMap stream by the name it gives itself.
        GBuffer name;
        // A font whose PDF object is not a dictionary yields an invalid object here and so falls
        // through to the CMap's own name.
        const GAObject declared = font.GetPDFObject().GetType() == GAObjectImp::kDict
                                      ? GADict(font.GetPDFObject()).Get(GName("Encoding"))
                                      : GAObject();
        if (declared.IsValid() && declared.GetType() == GAObjectImp::kName)
            name = GAName(declared).GetValue();
        else
            composite->GetCMap().GetName(name);
        out.encodingName = FontInventoryText(name);
        out.encodingType = kOtherCMap;
        // The position in the list gives the code: Identity-H stands at index 4, so it becomes 9 +
        // 4 = 13 and is reported with message 4303025.
        for (int32_t i = 0; i < int32_t(sizeof(kNamedCMaps) / sizeof(kNamedCMaps[0])); ++i)
            if (name == GBuffer(kNamedCMaps[i]))
                out.encodingType = kFirstCMap + i;
        return;
    }
    if (const auto* simple = dynamic_cast<const GFEncodingSimple*>(encoding)) {
        DescribeSimpleEncoding(*simple, out.fontType, out);
        return;
    }
    if (dynamic_cast<const GFEncodingUnicode*>(encoding)) {
        out.encodingType = kUnicode;
        out.encodingName = FontInventoryText(encoding->GetName());
    }
}

} // namespace informfonts
} // namespace

bool GOVInformFonts::Description::operator==(const Description& other) const {
    return fontName == other.fontName && encodingName == other.encodingName &&
           subset == other.subset && embedded == other.embedded &&
           openTypeEmbedded == other.openTypeEmbedded && fontType == other.fontType &&
           baseFontType == other.baseFontType && encodingType == other.encodingType;
}

GOVInformFonts::GOVInformFonts() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(informfonts::kClipTextKind));
    SetID(kVisitorID);
}

// Written out because a defaulted copy would leave the shared tables filled. A clone made in the
// middle of a run makes fonts already reported count as new.
GOVInformFonts::GOVInformFonts(const GOVInformFonts& other) : GOVInformLogWhenRun(other) {
    informfonts::ForgetAllFonts();
}

GOVInformFonts::~GOVInformFonts() {
    informfonts::ForgetAllFonts();
}

// Collects all that a report says of the font without touching the shared tables. The encoding
// comes last because DescribeEncoding reads the font type set before it.
GOVInformFonts::Description GOVInformFonts::Describe(GOFontResource& font) {
    Description description;
    font.GetFontName(description.fontName, false);
    // A font the replacers marked for embedding is reported as it will be.
    const bool marked = font.GetOwnFlag();
    description.subset = font.IsSubset() || marked;
    description.embedded = font.IsEmbedded() || marked;
    description.openTypeEmbedded = font.IsOpenType();
    description.fontType = font.GetFontType();
    description.baseFontType = description.fontType;
    if (auto* composite = dynamic_cast<GOType0FontResource*>(&font)) {
        const int32_t subtype = composite->GetCIDFontSubtype();
        // CID subtypes are translated into font type codes: subtype 2 becomes 5, since 2 as a font
        // type means Type 3. Any subtype other than 1 and 2 becomes 0.
        description.baseFontType = subtype == 1 ? 1 : subtype == 2 ? informfonts::kTrueTypeFont : 0;
    }
    informfonts::DescribeEncoding(font, description);
    return description;
}

// Only composite fonts (type 3) look at the descendant: base type 1 gives 4309205, base type 5
// gives 4309204. A composite font with base type 0 falls back to the plain message, 4303007 + 3 =
// 4303010.
int32_t GOVInformFonts::FontTypeMessageOf(int32_t fontType, int32_t baseFontType) {
    if (fontType == 3 && baseFontType == 1)
        return informfonts::kCompositeT1Message;
    if (fontType == 3 && baseFontType == informfonts::kTrueTypeFont)
        return informfonts::kCompositeTTMessage;
    return BaseFontTypeMessageOf(fontType);
}

int32_t GOVInformFonts::BaseFontTypeMessageOf(int32_t baseFontType) {
    // "Type 1", "Type 3", "Composite", "MM", "TrueType".
    return baseFontType >= 1 && baseFontType <= 5 ? 4303007 + baseFontType : 0;
}

// Code 19 would come to 4303031 by addition, so it is caught first and given 4303018, the id that
// code 6 also yields. Codes are not range-checked; Describe produces 1 to 19.
int32_t GOVInformFonts::EncodingMessageOf(int32_t encodingType) {
    if (encodingType == informfonts::kOtherCMap)
        return informfonts::kCustomEncodingMessage;
    return informfonts::kEncodingMessageBase + encodingType;
}

int32_t GOVInformFonts::ReportedFontCount() {
    return int32_t(informfonts::ReportedFonts().size());
}

int32_t GOVInformFonts::DuplicateFontCount() {
    return int32_t(informfonts::DuplicateFonts().size());
}

GOVisitorBase* GOVInformFonts::Clone() const {
    return new GOVInformFonts(*this);
}

int32_t GOVInformFonts::GetVersion() const {
    return informfonts::kGOVInformFontsVersion;
}

void GOVInformFonts::GetName(GString& out) const {
    LookupLocalizedString(informfonts::kGOVInformFontsNameMessage, out);
}

void GOVInformFonts::GetDescription(GString& out) const {
    GetName(out);
}

void GOVInformFonts::PrepareRun() {
    informfonts::ForgetAllFonts();
    GOVInformLogWhenRun::PrepareRun();
}

// Emptying the tables here also lets go of the fonts they hold, so none is kept from one run to
// the next.
void GOVInformFonts::FinishRun() {
    informfonts::ForgetAllFonts();
    GOVInformLogWhenRun::FinishRun();
}

void GOVInformFonts::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformFonts::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformFonts::InformTextBase(GOTextBase* textBase) {
    try {
        GOFontResource* font = textBase->GetFontResource();
        // Text without a font resource is passed over.
        if (font)
            ReportFont(*font);
    } catch (const GException&) {
        // The font is neither reported nor remembered.
        GetExceptionHandler().HandleException();
    }
}

// A font goes into exactly one of the two tables, and its address is then enough to skip it.
// Describe runs before either table is changed, so a font it raises on is tried afresh at its next
// text.
void GOVInformFonts::ReportFont(GOFontResource& font) {
    using namespace informfonts;
    FontTable& reported = ReportedFonts();
    FontTable& duplicates = DuplicateFonts();
    if (reported.count(&font) != 0 || duplicates.count(&font) != 0)
        return;
    const Description description = Describe(font);
    // Compares with every reported font in turn, so the cost of a new font grows with the number
    // of distinct descriptions.
    for (const GOFontResource* known : ReportedOrder()) {
        if (reported.at(known).description == description) {
            duplicates[&font] = KnownFont{GSharedObject<GOFontResource>(&font), description};
            return;
        }
    }
    reported[&font] = KnownFont{GSharedObject<GOFontResource>(&font), description};
    // Must follow the insertion above, so that each pointer in the order has its entry in the
    // table.
    ReportedOrder().push_back(&font);
    // No font-availability service is installed in this system.
    const bool available = false;
    // Fonts are remembered and counted even when there is no configuration to log them to.
    if (HasRecordConfiguration())
        LogDescription(description, available);
    MarkLogged();
}

// Expects a configuration to exist, which ReportFont checks. The values are logged one by one
// under their keys, and the object information closes the set.
void GOVInformFonts::LogDescription(const Description& description, bool available) {
    using namespace informfonts;
    static const GName kFontType("FontType");
    static const GName kFontName("FontName");
    static const GName kIsEmbedded("IsEmbedded");
    static const GName kIsSubset("IsSubset");
    static const GName kEncodingType("EncodingType");
    static const GName kEncodingName("EncodingName");
    static const GName kCallbackIsAvailable("CallbackIsAvailable");
    static const GName kIsOpenTypeEmbedded("IsOpenTypeEmbedded");
    static const GName kBaseFontType("BaseFontType");
    GrRecordConfiguration* own = GetRecordConfiguration();
    LogOwnStringID(kFontType, FontTypeMessageOf(description.fontType, description.baseFontType));
    LogOwnString(kFontName, description.fontName);
    LogValueInRecord(own, kIsEmbedded, GrValueBool::Get(description.embedded));
    LogValueInRecord(own, kIsSubset, GrValueBool::Get(description.subset));
    LogOwnStringID(kEncodingType, EncodingMessageOf(description.encodingType));
    // Encodings below code 9 are already told by their message, so the name is left empty for
    // them; WinAnsi, code 4, is an example.
    LogOwnString(kEncodingName,
                 description.encodingType >= kFirstCMap ? description.encodingName : GString());
    LogValueInRecord(own, kCallbackIsAvailable, GrValueBool::Get(available));
    LogValueInRecord(own, kIsOpenTypeEmbedded, GrValueBool::Get(description.openTypeEmbedded));
    LogOwnStringID(kBaseFontType, BaseFontTypeMessageOf(description.baseFontType));
    AddOwnObjectInfo();
}

int32_t GOVInformFonts::NothingFoundMessageID() const {
    return informfonts::kNothingFoundMessage;
}

void GOVInformFonts::ConfigurationCreated() {
    SetMessage(informfonts::kGOVInformFontsRecordMessage);
}

int32_t GOVInformFonts::GetCategory() const {
    return informfonts::kCategory;
}

void CreateInformFonts(GOVisitorRegistration&) {
    Register(new GOVInformFonts());
}
