/*
 * Selects paths, texts and image masks whose colour lies in one chosen colour space with its
 * components inside stored ranges. The select methods hand over the colours that are painted,
 * SelectPaints picks fill, stroke or either, and IsColorInRange brings the colour to its process
 * form, optionally converts it, and tests the components through InRange. Bounds are fractions in
 * the fields and in the record but percentages in the settings. The constructors fill the fields
 * before Finish publishes them, ReadSettings publishes again after loading a record, and
 * LoadSettings carries the settings back to the fields.
 */
#include "visitors/colour/GOVSelectColorRange.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "core/text/GToleranceComparator.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/objectcolour/GOColorSpecConversion.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <string>

namespace {

const int32_t kSelectColorRangeName = 400120;
const int32_t kSelectColorRangeDescription = 400121;
const int32_t kSelectColorRangeNoName = 440258;
const uint32_t kSelectColorRangeFlags = 4096;
const int32_t kSelectColorRangeColourKind = 1;
// Stored index 1 to 11 to the colour-space type code.
const int32_t kSelectColorRangeStoredTypes[] = {
    0,
    GOColorSpaceResource::kDeviceGray,
    GOColorSpaceResource::kDeviceRGB,
    GOColorSpaceResource::kDeviceCMYK,
    GOColorSpaceResource::kCalGray,
    GOColorSpaceResource::kCalRGB,
    GOColorSpaceResource::kLab,
    GOColorSpaceResource::kICCBased,
    GOColorSpaceResource::kSeparation,
    GOColorSpaceResource::kDeviceN,
    GOColorSpaceResource::kIndexed,
    GOColorSpaceResource::kShadingPattern,
};

// T decides the stored type, which has to agree with the type LoadSettings requests for the same
// key.
template <class T>
GSharedObject<GValueImp> SelectColorRangeValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Gives the index written to the record, the reverse of the table above. The pattern types named
// here share index 11, so a tiling pattern comes back from a record as kShadingPattern. A type
// that is not found gives 0.
int32_t SelectColorRangeIndexOf(int32_t type) {
    if (type == GOColorSpaceResource::kTilingPattern ||
        type == GOColorSpaceResource::kUncoloredTilingPattern ||
        type == GOColorSpaceResource::kEmptyPattern)
        return 11;
    for (int32_t i = 1; i <= 11; ++i)
        if (kSelectColorRangeStoredTypes[i] == type)
            return i;
    return 0;
}

// Identical bytes match at once. Otherwise both names are compared as decoded text, so one name
// stored in two encodings still matches.
bool SelectColorRangeNamesMatch(const GBuffer& wanted, const GBuffer& name) {
    if (wanted == name)
        return true;
    GString a;
    GString b;
    DecodeUTF8OrPlatform(wanted, a);
    DecodeUTF8OrPlatform(name, b);
    // Without the emptiness test, two different byte strings that both decode to nothing would
    // count as the same name.
    return !a.IsEmpty() && a == b;
}

} // namespace

GOVSelectColorRange::GOVSelectColorRange()
    : GOVSelectColorRange(0, 1, kFill, GOColorSpaceResource::kDeviceGray) {}

// The second and third range are filled with 0 to 1, which leaves those components unrestricted
// within their usual span.
GOVSelectColorRange::GOVSelectColorRange(double start1, double end1, int32_t checkWhat,
                                         int32_t spaceType)
    : GOVSelectColorRange(start1, end1, 0, 1, 0, 1, checkWhat, spaceType) {}

// Builds a Separation check, where only the first range is used. Choices 0 to 3 take a process ink
// name, so 1 means "Magenta", and 4 takes the name passed in. With another choice the name stays
// empty, which Validate accepts only if all spot colours are selected.
GOVSelectColorRange::GOVSelectColorRange(double start1, double end1, int32_t checkWhat,
                                         bool allSpotColors, int32_t colorantChoice,
                                         const GBuffer& name)
    : mFrom{start1, 0, 0, 0}, mTo{end1, 1, 1, 1}, mCheckWhat(checkWhat),
      mSpaceType(GOColorSpaceResource::kSeparation), mConverted(false), mAllSpots(allSpotColors),
      mAllowSpots(false) {
    static const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
    if (colorantChoice >= 0 && colorantChoice <= 3)
        mName = GBuffer(kProcess[colorantChoice]);
    else if (colorantChoice == 4)
        mName = name;
    Finish();
}

GOVSelectColorRange::GOVSelectColorRange(double start1, double end1, double start2, double end2,
                                         double start3, double end3, int32_t checkWhat,
                                         int32_t spaceType)
    : mFrom{start1, start2, start3, 0}, mTo{end1, end2, end3, 1}, mCheckWhat(checkWhat),
      mSpaceType(spaceType), mConverted(false), mAllSpots(true), mAllowSpots(false) {
    Finish();
}

// The same four ranges serve both spaces: for DeviceN they apply to the Cyan, Magenta, Yellow and
// Black colorants, found by name and not by position.
GOVSelectColorRange::GOVSelectColorRange(double start1, double end1, double start2, double end2,
                                         double start3, double end3, double start4, double end4,
                                         int32_t checkWhat, bool deviceN,
                                         bool allowSpotColorsInDeviceN)
    : mFrom{start1, start2, start3, start4}, mTo{end1, end2, end3, end4}, mCheckWhat(checkWhat),
      mSpaceType(deviceN ? GOColorSpaceResource::kDeviceN : GOColorSpaceResource::kDeviceCMYK),
      mConverted(false), mAllSpots(true), mAllowSpots(allowSpotColorsInDeviceN) {
    Finish();
}

// Must run after the fields are set, because PublishDefaults declares whatever they hold as the
// default settings.
void GOVSelectColorRange::Finish() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kSelectColorRangeFlags);
    SetSubID(0);
}

GOVSelectColorRange::GOVSelectColorRange(const GOVSelectColorRange& other) = default;

GOVSelectColorRange::~GOVSelectColorRange() = default;

GOVisitorBase* GOVSelectColorRange::Clone() const {
    return new GOVSelectColorRange(*this);
}

int32_t GOVSelectColorRange::GetVersion() const {
    return 5;
}

void GOVSelectColorRange::SetCheckConvertedValues(bool on) {
    mConverted = on;
    // Without this the published settings would keep the old flag, and a later LoadSettings would
    // bring it back.
    PublishValues();
}

bool GOVSelectColorRange::Validate(GString& why) const {
    // A name is needed only for a Separation check that is not open to all spot colours, since the
    // other spaces never look at mName.
    if (mSpaceType == GOColorSpaceResource::kSeparation && !mAllSpots && mName.Length() == 0) {
        LookupLocalizedString(kSelectColorRangeNoName, why);
        return false;
    }
    return true;
}

void GOVSelectColorRange::GetName(GString& out) const {
    LookupLocalizedString(kSelectColorRangeName, out);
}

void GOVSelectColorRange::GetDescription(GString& out) const {
    // Stays in use for every space without a case of its own below, such as DeviceGray or Lab.
    int32_t space = 440255;
    switch (mSpaceType) {
    case GOColorSpaceResource::kSeparation:
        space = 440253;
        break;
    case GOColorSpaceResource::kDeviceN:
        space = 440254;
        break;
    case GOColorSpaceResource::kDeviceRGB:
        space = 440251;
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        space = 440252;
        break;
    case GOColorSpaceResource::kCalRGB:
        space = 472618;
        break;
    case GOColorSpaceResource::kCalGray:
        space = 472617;
        break;
    default:
        break;
    }
    GString spaceText;
    GString what;
    LookupLocalizedString(space, spaceText);
    // The texts follow the description's own number, so a value of 1 fetches message 400122.
    // Outside 1 to 3 the second argument stays empty.
    if (mCheckWhat >= 1 && mCheckWhat <= 3)
        LookupLocalizedString(kSelectColorRangeDescription + mCheckWhat, what);
    LookupLocalizedString(kSelectColorRangeDescription, out);
    out.ReplaceArgs(spaceText, what);
}

// Both bounds belong to the range and are widened by kTolerance, so a component that rounding has
// pushed just past a bound still counts. A lower bound clearly above the upper one matches
// nothing.
bool GOVSelectColorRange::InRange(int32_t i, double value) const {
    const GToleranceComparator lessOrEqual(2, kTolerance);
    return lessOrEqual.Compare(mFrom[i], value) && lessOrEqual.Compare(value, mTo[i]);
}

// Answers false whenever the colour cannot be brought to a testable form, so one broken colour
// leaves its object unselected and does not stop the run. The colour kind matters only for the
// choice of conversion settings.
bool GOVSelectColorRange::IsColorInRange(const GOColorSpec& color, int32_t colorKind) const {
    std::unique_ptr<GOColorSpec> process;
    try {
        process = color.ToProcessSpace();
    } catch (const GException&) {
        return false;
    }
    if (process == nullptr || process->GetValue() == nullptr || process->GetColorSpace() == nullptr)
        return false;
    // Both holders live until the function returns, because "tested" points into one of them
    // without owning it.
    GAutoPtr<GOColorSpec> converted;
    const GOColorSpec* tested = process.get();
    // Conversion applies only to the three device spaces. With it on and DeviceCMYK wanted, an RGB
    // colour is first turned into CMYK and then tested; with it off, the same colour fails the
    // type comparison further down.
    if (mConverted && (mSpaceType == GOColorSpaceResource::kDeviceRGB ||
                       mSpaceType == GOColorSpaceResource::kDeviceCMYK ||
                       mSpaceType == GOColorSpaceResource::kDeviceGray)) {
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        GOColorSpaceResource* target =
            mSpaceType == GOColorSpaceResource::kDeviceRGB    ? factory.GetDeviceRGBSpace()
            : mSpaceType == GOColorSpaceResource::kDeviceCMYK ? factory.GetDeviceCMYKSpace()
                                                              : factory.GetDeviceGraySpace();
        const GCColorManipulation& settings = *GCColorManipulation::Instance();
        // Images have conversion settings of their own; each other kind uses the general ones.
        const bool general = colorKind != GCColorManipulation::kObjectClassImage;
        try {
            ConvertTintValue(converted, *process, *target, 0,
                             settings.ResolveSettingFlagFor(general),
                             settings.ResolveSettingValue(general), false, GTable<GFunction*>(),
                             nullptr, nullptr);
        } catch (const GException&) {
            return false;
        }
        if (converted.Get() == nullptr || converted->GetValue() == nullptr ||
            converted->GetColorSpace() == nullptr)
            return false;
        tested = converted.Get();
    }
    GOColorSpaceResource* space = tested->GetColorSpace();
    const int32_t type = space->GetType();
    // The types must be equal, so DeviceRGB ranges do not accept a CalRGB colour, although both
    // are tested by the same case below.
    if (type != mSpaceType)
        return false;
    GTable<double> c;
    tested->GetValue()->GetComponents(c);
    try {
        switch (type) {
        case GOColorSpaceResource::kSeparation: {
            if (c.GetCount() < 1)
                return false;
            GBuffer name;
            space->GetSeparationName(name);
            // With all spot colours on, each name passes except one classified as 1, the code for
            // "None". The name comparison stands beside this and also applies when the flag is on.
            const bool named = (mAllSpots && ClassifyColorantName(name) != 1) ||
                               SelectColorRangeNamesMatch(mName, name);
            return named && InRange(0, c[0]);
        }
        case GOColorSpaceResource::kDeviceN: {
            auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
            if (special == nullptr)
                return false;
            GTable<GBuffer> names;
            special->GetColorantNames(names);
            static const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
            // A process ink missing from the DeviceN colour counts as 0. It is still tested, so a
            // colour without Magenta fails if the second range starts at 0.1.
            double process4[4] = {0, 0, 0, 0};
            bool spotInUse = false;
            for (int32_t i = 0; i < names.GetCount() && i < c.GetCount(); ++i) {
                bool isProcess = false;
                for (int32_t p = 0; p < 4; ++p)
                    if (names[i] == GBuffer(kProcess[p])) {
                        process4[p] = c[i];
                        isProcess = true;
                    }
                // A spot colorant that is present but has practically no tint does not count as
                // used.
                if (!isProcess && c[i] > kTolerance)
                    spotInUse = true;
            }
            // For Cyan 0.5 with a spot at 0.2 the colour is rejected here unless spots are
            // allowed. If they are, only 0.5, 0, 0, 0 is tested, and the spot's own tint has no
            // influence.
            if (spotInUse && !mAllowSpots)
                return false;
            for (int32_t p = 0; p < 4; ++p)
                if (!InRange(p, process4[p]))
                    return false;
            return true;
        }
        case GOColorSpaceResource::kDeviceRGB:
        case GOColorSpaceResource::kCalRGB:
            // The count is checked first, so a colour with too few components is turned down
            // before one is indexed.
            return c.GetCount() >= 3 && InRange(0, c[0]) && InRange(1, c[1]) && InRange(2, c[2]);
        case GOColorSpaceResource::kDeviceCMYK:
            return c.GetCount() >= 4 && InRange(0, c[0]) && InRange(1, c[1]) && InRange(2, c[2]) &&
                   InRange(3, c[3]);
        case GOColorSpaceResource::kDeviceGray:
        case GOColorSpaceResource::kCalGray:
            return c.GetCount() >= 1 && InRange(0, c[0]);
        default:
            // Spaces such as Lab, ICCBased and Indexed can be stored as the wanted type, but no
            // range test exists for them, so they never match.
            return false;
        }
    } catch (const GException&) {
        return false;
    }
}

// A colour counts only if it is painted. The callers pass both colours regardless, so the flags
// are what keeps an unused fill or stroke from selecting the object.
bool GOVSelectColorRange::SelectPaints(bool filled, bool stroked, const GOColorSpec& fill,
                                       const GOColorSpec& stroke) const {
    switch (mCheckWhat) {
    case kFill:
        return filled && IsColorInRange(fill, kSelectColorRangeColourKind);
    case kStroke:
        return stroked && IsColorInRange(stroke, kSelectColorRangeColourKind);
    case kFillOrStroke:
        return (stroked && IsColorInRange(stroke, kSelectColorRangeColourKind)) ||
               (filled && IsColorInRange(fill, kSelectColorRangeColourKind));
    default:
        return false;
    }
}

// Only masks carry a single colour that can be tested. The choice between fill and stroke is not
// consulted here, and other images are never selected.
bool GOVSelectColorRange::SelectImageInterface(GOImageInterface* image) {
    return image != nullptr && image->IsImageMask() &&
           IsColorInRange(image->GetStencilColor(), kSelectColorRangeColourKind);
}

bool GOVSelectColorRange::SelectText(GOText* text) {
    return text != nullptr && SelectPaints(text->IsTextFilled(), text->IsTextStroked(),
                                           text->GetFillColor(), text->GetStrokeColor());
}

bool GOVSelectColorRange::SelectPath(GOPath* path) {
    return path != nullptr && SelectPaints(path->IsFilled(), path->IsStroked(),
                                           path->GetFillColor(), path->GetStrokeColor());
}

// Writes the lowest version that can hold the settings in use, and only the tags belonging to it.
// Plain DeviceCMYK is version 1 and writes none of the tags 24 to 27; with converted values on it
// becomes version 2 and adds tag 24.
void GOVSelectColorRange::WriteSettings(const GOTaggedRecord& record) const {
    int32_t version = 1;
    if (mSpaceType == GOColorSpaceResource::kSeparation ||
        mSpaceType == GOColorSpaceResource::kDeviceN)
        version = 3;
    else if (mConverted)
        version = 2;
    // These two tests come last because they must override the versions chosen above: CalRGB with
    // converted values on is 4, not 2.
    if (mSpaceType == GOColorSpaceResource::kCalGray || mSpaceType == GOColorSpaceResource::kCalRGB)
        version = 4;
    if (mSpaceType == GOColorSpaceResource::kDeviceN && mAllowSpots)
        version = 5;
    record.WriteLong(1, SelectColorRangeIndexOf(mSpaceType));
    record.WriteLong(2, mCheckWhat);
    for (int32_t i = 0; i < 4; ++i) {
        record.WriteDouble(10 + i, mFrom[i]);
        record.WriteDouble(20 + i, mTo[i]);
    }
    if (version > 1)
        record.WriteBool(24, mConverted);
    if (version > 2) {
        record.WriteBool(25, mAllSpots);
        record.WriteString(26, mName, false);
    }
    if (version > 4)
        record.WriteBool(27, mAllowSpots);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVSelectColorRange::ReadSettings(const GOTaggedRecord& record) {
    // The ranges, name and flags are reset first, so a tag that the record's version lacks leaves
    // a default and not a value from an earlier load.
    for (int32_t i = 0; i < 4; ++i) {
        mFrom[i] = 0;
        mTo[i] = 0;
    }
    mName = GBuffer();
    mConverted = false;
    mAllSpots = true;
    mAllowSpots = false;
    const int32_t version = ReadVersions(record);
    // For an unknown version none of the tags below is read. The reset values are published all
    // the same, to keep fields and settings equal.
    if (version < 1 || version > 5) {
        PublishValues();
        return true;
    }
    bool flag = false;
    // Each flag is taken over only when its tag was read, since the variable is shared and may
    // still hold the previous flag.
    if (version >= 5 && record.ReadBool(27, flag))
        mAllowSpots = flag;
    if (version >= 3) {
        if (record.ReadBool(25, flag))
            mAllSpots = flag;
        GBuffer name;
        if (record.ReadString(26, name))
            mName = name;
    }
    if (version >= 2 && record.ReadBool(24, flag))
        mConverted = flag;
    int32_t value = 0;
    const int32_t index = record.ReadLong(1, value) ? value : 0;
    // The bounds check guards the table access. An index outside 1 to 11, or a missing one, gives
    // type 0.
    mSpaceType = index >= 1 && index <= 11 ? kSelectColorRangeStoredTypes[index] : 0;
    // This field is not reset above, so without tag 2 it keeps its earlier value.
    if (record.ReadLong(2, value))
        mCheckWhat = value;
    for (int32_t i = 0; i < 4; ++i) {
        double bound = 0;
        mFrom[i] = record.ReadDouble(10 + i, bound) ? bound : 0;
        bound = 0;
        mTo[i] = record.ReadDouble(20 + i, bound) ? bound : 0;
    }
    PublishValues();
    return true;
}

// The keys and value types here, in PublishValues and in LoadSettings have to stay the same. Range
// keys count from 1, so mFrom[0] = 0.25 is declared as "RangeFrom1" with the value 25.
void GOVSelectColorRange::PublishDefaults() {
    DeclareSetting(GBuffer("ColorSpaceType"), SelectColorRangeValue(mSpaceType));
    DeclareSetting(GBuffer("CheckWhat"), SelectColorRangeValue(mCheckWhat));
    for (int32_t i = 0; i < 4; ++i)
        DeclareSetting(GBuffer(("RangeFrom" + std::to_string(i + 1)).c_str()),
                       SelectColorRangeValue(mFrom[i] * 100));
    for (int32_t i = 0; i < 4; ++i)
        DeclareSetting(GBuffer(("RangeTo" + std::to_string(i + 1)).c_str()),
                       SelectColorRangeValue(mTo[i] * 100));
    DeclareSetting(GBuffer("CheckConvertedValues"), SelectColorRangeValue(mConverted));
    DeclareSetting(GBuffer("SelectAllSpotColors"), SelectColorRangeValue(mAllSpots));
    GString name;
    // The name is published as text, while the field keeps the raw bytes that colorant names are
    // compared with.
    DecodeUTF8OrPlatform(mName, name);
    DeclareSetting(GBuffer("ColorantName"), SelectColorRangeValue(name));
    DeclareSetting(GBuffer("AllowSpotColorsInDeviceN"), SelectColorRangeValue(mAllowSpots));
}

// Mirrors PublishDefaults entry by entry, but sets the current values where that method declares
// them.
void GOVSelectColorRange::PublishValues() {
    SetSetting(GBuffer("ColorSpaceType"), SelectColorRangeValue(mSpaceType));
    SetSetting(GBuffer("CheckWhat"), SelectColorRangeValue(mCheckWhat));
    for (int32_t i = 0; i < 4; ++i)
        SetSetting(GBuffer(("RangeFrom" + std::to_string(i + 1)).c_str()),
                   SelectColorRangeValue(mFrom[i] * 100));
    for (int32_t i = 0; i < 4; ++i)
        SetSetting(GBuffer(("RangeTo" + std::to_string(i + 1)).c_str()),
                   SelectColorRangeValue(mTo[i] * 100));
    SetSetting(GBuffer("CheckConvertedValues"), SelectColorRangeValue(mConverted));
    SetSetting(GBuffer("SelectAllSpotColors"), SelectColorRangeValue(mAllSpots));
    GString name;
    DecodeUTF8OrPlatform(mName, name);
    SetSetting(GBuffer("ColorantName"), SelectColorRangeValue(name));
    SetSetting(GBuffer("AllowSpotColorsInDeviceN"), SelectColorRangeValue(mAllowSpots));
}

void GOVSelectColorRange::LoadSettings() {
    auto setting = [this](const std::string& key) { return GetSetting(GBuffer(key.c_str())); };
    if (const int32_t* type = GetValueAs<int32_t>(setting("ColorSpaceType").Get()))
        mSpaceType = *type;
    if (const int32_t* what = GetValueAs<int32_t>(setting("CheckWhat").Get()))
        mCheckWhat = *what;
    for (int32_t i = 0; i < 4; ++i) {
        const double* from = GetValueAs<double>(setting("RangeFrom" + std::to_string(i + 1)).Get());
        // Percentages become fractions again, 25 giving 0.25. A missing bound becomes 0, whereas a
        // missing type, choice or flag leaves its field unchanged.
        mFrom[i] = from != nullptr ? *from / 100 : 0;
        const double* to = GetValueAs<double>(setting("RangeTo" + std::to_string(i + 1)).Get());
        mTo[i] = to != nullptr ? *to / 100 : 0;
    }
    if (const bool* on = GetValueAs<bool>(setting("CheckConvertedValues").Get()))
        mConverted = *on;
    if (const bool* on = GetValueAs<bool>(setting("SelectAllSpotColors").Get()))
        mAllSpots = *on;
    if (const bool* on = GetValueAs<bool>(setting("AllowSpotColorsInDeviceN").Get()))
        mAllowSpots = *on;
    const GString* name = GetValueAs<GString>(setting("ColorantName").Get());
    // Cleared first, so a missing setting means no name.
    mName = GBuffer();
    if (name != nullptr) {
        // The text is always encoded as UTF-8, so a name that came in platform encoding can return
        // with different bytes. SelectColorRangeNamesMatch still finds it through its comparison
        // of decoded text.
        const std::string bytes = GString::ToStdString(*name, GUtf8EncodingGet());
        mName = GBuffer(bytes.data(), int32_t(bytes.size()));
    }
}

void CreateSelectColorRange(GOVisitorRegistration&) {
    Register(new GOVSelectColorRange());
}
