/*
 * Lists the OPI entries of images and forms. InformImage and InformForm pass the entry to
 * ReportOPI, which has OPIInfo parse it, reads the file names again with ReadFileName and picks
 * one of four record configurations by the versions present. Report13 and Report20 log the fields
 * of their version, into the same configuration when an entry has both. The four configurations
 * start as null and are filled by ConfigurationCreated, which therefore has to run before findings
 * can be logged to them.
 */
#include "visitors/document/GOVInformOPI.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/OPIInfo.h"

#include <cmath>

namespace {
namespace informopi {

const int32_t kGOVInformOPINameMessage = 400220;
const int32_t kVersion13Message = 4309902;
const int32_t kVersion20Message = 4309903;
const int32_t kGOVInformOPIBothMessage = 4309904;
const int32_t kNeitherMessage = 4309905;
const int32_t kNothingFoundMessage = 4309870;
const int32_t kAPRMessage = 4300546;
// Plus the kind: "No OPI", "OPI 1.3", "OPI 2.0", "OPI 1.3/2.0".
const int32_t kKindMessageBase = 4300518;
// Plus the colour type 1 to 3: "Spot", "Process", "Separation".
const int32_t kColorTypeMessageBase = 4306023;
// Plus the inks 1 to 3: "full color", "registration", "1-bit".
const int32_t kInksMessageBase = 4306026;
const int32_t kGOVInformOPIVersion = 1;
const int32_t kCategory = 8;

// Validity is tested first, so that the type of an invalid object is not asked for.
bool OpiInventoryIsString(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kString;
}

bool OpiInventoryNotZero(double value) {
    return !GComparisonTolerance::IsNearlyEqual(value, 0.0);
}

} // namespace informopi
} // namespace

GOVInformOPI::GOVInformOPI()
    : mVersion13(nullptr), mVersion20(nullptr), mBoth(nullptr), mNeither(nullptr) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
}

// The configurations are not shared with the copy: its four members stay null until its own
// ConfigurationCreated runs.
GOVInformOPI::GOVInformOPI(const GOVInformOPI& other)
    : GOVInformLogWhenRun(other), mVersion13(nullptr), mVersion20(nullptr), mBoth(nullptr),
      mNeither(nullptr) {}

GOVInformOPI::~GOVInformOPI() = default;

void GOVInformOPI::ReadFileName(const GAObject& fileSpec, GBuffer& name) {
    // Cleared first, so that a specification of another type, or a dictionary without a usable
    // entry, gives an empty name and not what the caller passed in.
    name = GBuffer();
    if (informopi::OpiInventoryIsString(fileSpec)) {
        name = GAString(fileSpec).GetBytes();
        return;
    }
    if (!fileSpec.IsValid() || fileSpec.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(fileSpec);
    // The first string in this order wins, and entries of other types are passed over: with a
    // dictionary under F and strings under Mac and Unix, the Mac name is taken.
    for (const char* key : {"F", "DOS", "Mac", "Unix"}) {
        const GAObject entry = dict.Get(GName(key));
        if (informopi::OpiInventoryIsString(entry)) {
            name = GAString(entry).GetBytes();
            return;
        }
    }
}

GOVisitorBase* GOVInformOPI::Clone() const {
    return new GOVInformOPI(*this);
}

int32_t GOVInformOPI::GetVersion() const {
    return informopi::kGOVInformOPIVersion;
}

void GOVInformOPI::GetName(GString& out) const {
    LookupLocalizedString(informopi::kGOVInformOPINameMessage, out);
}

void GOVInformOPI::GetDescription(GString& out) const {
    GetName(out);
}

void GOVInformOPI::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformOPI::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformOPI::InformImage(GOImage* image) {
    // A GException from one image's entry is caught here and given to the handler. Values logged
    // before it stay, but the logged flag is not set for that entry.
    try {
        ReportOPI(image->GetOPI());
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
}

void GOVInformOPI::InformForm(GOForm* form) {
    try {
        ReportOPI(form->GetOPI());
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
}

void GOVInformOPI::ReportOPI(const GAObject& opi) {
    static const GName kOPIType("OPIType");
    // Images and forms without an OPI dictionary leave the logged flag alone, so a document that
    // has none can get the nothing-found finding.
    if (!opi.IsValid() || opi.GetType() != GAObjectImp::kDict)
        return;
    OPIInfo info;
    info.Read(opi);
    // The file names as this inventory reads them: the same platform order everywhere.
    const GADict dict(opi);
    for (const char* version : {"1.3", "2.0"}) {
        const GAObject entry = dict.Get(GName(version));
        // A version without a dictionary of its own keeps the file name that Read left in info;
        // for one that has it, the name is replaced, if need be by an empty one.
        if (!entry.IsValid() || entry.GetType() != GAObjectImp::kDict)
            continue;
        ReadFileName(GADict(entry).Get(GName("F")),
                     version[0] == '1' ? info.fileName13 : info.fileName20);
    }
    GrRecordConfiguration* const byKind[] = {mNeither, mVersion13, mVersion20, mBoth};
    // The versions are two bits, 1 for version 1.3 and 2 for version 2.0, and the same number is
    // the index into byKind. With 3, mBoth is chosen, both reports run and the type message is
    // 4300518 + 3 = 4300521. Values outside 0 to 3 become 0, which keeps the index within the
    // array and selects mNeither.
    const int32_t kind = info.versions >= 0 && info.versions <= 3 ? info.versions : 0;
    GrRecordConfiguration* configuration = byKind[kind];
    if ((kind & 1) != 0)
        Report13(configuration, info);
    if ((kind & 2) != 0)
        Report20(configuration, info);
    // The APR flag changes the type message alone; the configuration still follows the kind.
    LogStringID(configuration, kOPIType,
                info.scitexAPR ? informopi::kAPRMessage : informopi::kKindMessageBase + kind);
    AddObjectInfo(configuration);
    // Reached for kind 0 as well: an OPI dictionary with neither version still counts as something
    // found.
    MarkLogged();
}

// The empty string stands for a field that was not given, whatever type of value the key otherwise
// carries.
void GOVInformOPI::LogEmpty(GrRecordConfiguration* configuration, const GName& key) {
    LogString(configuration, key, GString());
}

void GOVInformOPI::LogText(GrRecordConfiguration* configuration, const GName& key,
                           const GBuffer& bytes) {
    GString text;
    GTable<GEncoding*> candidates;
    candidates.Append(GPDFDocEncodingGet());
    candidates.Append(GetShiftJISEncoding());
    // When neither candidate is accepted, the bytes are read as PDFDocEncoding after all, so that
    // the key still gets a text.
    if (!GBuffer::DetectAndDecode(bytes, text, candidates))
        text = GString(bytes, GPDFDocEncodingGet(), true);
    LogString(configuration, key, text);
}

void GOVInformOPI::Report13(GrRecordConfiguration* configuration, const OPIInfo& info) {
    using namespace informopi;
    static const GName kFileSpecification("FileSpecification");
    static const GName kCropRectangle("CropRectangleFor1pt3");
    static const GName kCropFixed("CropFixed");
    static const GName kPosition("Position");
    static const GName kColorName("ColorName");
    static const GName kColorValues("ColorValues");
    static const GName kColorType("ColorType");
    static const GName kColorTint("ColorTint");
    static const GName kComments("Comments");
    static const GName kSamplesPerPixel("ImageSamplesPerPixel");
    static const GName kBitsPerSample("ImageBitsPerSample");
    static const GName kIsOverprint("IsOverprint");
    static const GName kResolution("Resolution");
    static const GName kPixelSize("PixelSize");
    static const GName kTransparency("Transparency");
    LogText(configuration, kFileSpecification, info.fileName13);
    // Logged even when all four numbers are zero, unlike the fixed crop below and the crop
    // rectangle of version 2.0.
    LogValueInRecord(configuration, kCropRectangle,
                     new GrValueRect(info.cropRect13[0], info.cropRect13[1], info.cropRect13[2],
                                     info.cropRect13[3]));
    const double* fixed = info.cropFixed;
    // Four zeros count as not given. One number other than zero is enough for the rectangle to be
    // logged, so (0, 0, 100, 0) is kept.
    if (fixed[0] != 0 || fixed[1] != 0 || fixed[2] != 0 || fixed[3] != 0)
        LogValueInRecord(
            configuration, kCropFixed,
            new GrValueRect(GRectBase<double>(fixed[0], fixed[1], fixed[2], fixed[3])));
    else
        LogEmpty(configuration, kCropFixed);
    auto* position = new GrValueTable();
    for (double corner : info.position)
        position->Append(new GrValueNumber(corner));
    LogValueInRecord(configuration, kPosition, position);
    // The name decides for both keys: colour values without a name are not logged.
    if (info.colorName.Length() == 0) {
        LogEmpty(configuration, kColorName);
        LogEmpty(configuration, kColorValues);
    } else {
        LogText(configuration, kColorName, info.colorName);
        auto* values = new GrValueTable();
        for (double value : info.color)
            values->Append(new GrValueNumber(value));
        LogValueInRecord(configuration, kColorValues, values);
    }
    // Types 1 to 3 give the messages 4306024 to 4306026, right below those of the inks, 4306027 to
    // 4306029. Another type would pick an unrelated message, so it is logged as empty.
    if (info.colorType >= 1 && info.colorType <= 3)
        LogStringID(configuration, kColorType, kColorTypeMessageBase + info.colorType);
    else
        LogEmpty(configuration, kColorType);
    // A tint of -1 counts as not given, with a tolerance of 0.001: -0.9995 is logged as empty,
    // while 0 is logged as a number.
    if (std::fabs(info.tint + 1) <= 0.001)
        LogEmpty(configuration, kColorTint);
    else
        LogValueInRecord(configuration, kColorTint, new GrValueNumber(info.tint));
    LogText(configuration, kComments, info.comments);
    // The two numbers are treated as a pair: if either is -1, both keys are empty.
    if (info.imageType[0] == -1 || info.imageType[1] == -1) {
        LogEmpty(configuration, kSamplesPerPixel);
        LogEmpty(configuration, kBitsPerSample);
    } else {
        LogValueInRecord(configuration, kSamplesPerPixel, new GrValueNumber(info.imageType[0]));
        LogValueInRecord(configuration, kBitsPerSample, new GrValueNumber(info.imageType[1]));
    }
    LogValueInRecord(configuration, kIsOverprint, GrValueBool::Get(info.overprint13));
    // One direction is enough, so (300, 0) is logged; the key is empty when both are nearly zero.
    if (OpiInventoryNotZero(info.resolution[0]) || OpiInventoryNotZero(info.resolution[1]))
        LogValueInRecord(configuration, kResolution,
                         new GrValueSize(info.resolution[0], info.resolution[1]));
    else
        LogEmpty(configuration, kResolution);
    if (info.size13[0] != 0 || info.size13[1] != 0)
        LogValueInRecord(configuration, kPixelSize,
                         new GrValueSize(info.size13[0], info.size13[1]));
    else
        LogEmpty(configuration, kPixelSize);
    // Three states are told apart: -1 is not given, 1 is true and other values are false.
    if (info.transparency == -1)
        LogEmpty(configuration, kTransparency);
    else
        LogValueInRecord(configuration, kTransparency, GrValueBool::Get(info.transparency == 1));
}

// Its keys all differ from those of Report13, because the two write to one configuration when an
// entry has both versions, and a shared key would mix their values.
void GOVInformOPI::Report20(GrRecordConfiguration* configuration, const OPIInfo& info) {
    using namespace informopi;
    static const GName kFileSpecification("FileSpecificationFor2pt0");
    static const GName kProxyPixelSize("ProxyPixelSize");
    static const GName kCropRectangle("CropRectangleFor2pt0");
    static const GName kIncludedImageSize("IncludedImageSize");
    static const GName kIncludedImageQuality("IncludedImageQuality");
    static const GName kInksType("InksType");
    static const GName kIsOverprint("IsOverprintFor2pt0");
    static const GName kMainImage("MainImage");
    LogText(configuration, kFileSpecification, info.fileName20);
    if (OpiInventoryNotZero(info.size20[0]) || OpiInventoryNotZero(info.size20[1]))
        LogValueInRecord(configuration, kProxyPixelSize,
                         new GrValueSize(info.size20[0], info.size20[1]));
    else
        LogEmpty(configuration, kProxyPixelSize);
    const double* crop = info.cropRect20;
    if (crop[0] != 0 || crop[1] != 0 || crop[2] != 0 || crop[3] != 0)
        LogValueInRecord(configuration, kCropRectangle,
                         new GrValueRect(GRectBase<double>(crop[0], crop[1], crop[2], crop[3])));
    else
        LogEmpty(configuration, kCropRectangle);
    const int32_t* included = info.includedImageDimensions;
    // As with the sizes above, a single side other than zero is enough for the pair to be logged.
    if (included[0] != 0 || included[1] != 0)
        LogValueInRecord(configuration, kIncludedImageSize,
                         new GrValueSize(included[0], included[1]));
    else
        LogEmpty(configuration, kIncludedImageSize);
    // Not given is marked by -1 here, so a quality of 0 is logged as a number.
    if (info.includedImageQuality != -1)
        LogValueInRecord(configuration, kIncludedImageQuality,
                         new GrValueNumber(info.includedImageQuality));
    else
        LogEmpty(configuration, kIncludedImageQuality);
    if (info.inks >= 1 && info.inks <= 3)
        LogStringID(configuration, kInksType, kInksMessageBase + info.inks);
    else
        LogEmpty(configuration, kInksType);
    LogValueInRecord(configuration, kIsOverprint, GrValueBool::Get(info.overprint20));
    LogText(configuration, kMainImage, info.mainImage);
}

int32_t GOVInformOPI::NothingFoundMessageID() const {
    return informopi::kNothingFoundMessage;
}

void GOVInformOPI::ConfigurationCreated() {
    using namespace informopi;
    // Pairs the address of a member with its message, so that the loop can fill the member itself.
    struct Made {
        GrRecordConfiguration** configuration;
        int32_t message;
    };
    // This order need not match byKind in ReportOPI, which picks configurations by member and not
    // by the order they were made in.
    const Made order[] = {{&mVersion13, kVersion13Message},
                          {&mVersion20, kVersion20Message},
                          {&mNeither, kNeitherMessage},
                          {&mBoth, kGOVInformOPIBothMessage}};
    for (const Made& made : order) {
        *made.configuration = CreateDefaultRecordConfiguration(GetSeverity());
        if (*made.configuration)
            SetRecordMessage(*made.configuration, made.message);
    }
}

int32_t GOVInformOPI::GetCategory() const {
    return informopi::kCategory;
}

void CreateInformOPI(GOVisitorRegistration&) {
    Register(new GOVInformOPI());
}
