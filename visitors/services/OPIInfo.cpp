/*
 * Turns OPI dictionaries into the flat record and writes file names back. Read runs one routine
 * per version dictionary it finds; these use small typed readers that leave the target untouched
 * when the type is wrong, which is how the defaults survive. ReadFileName and WriteFileName search
 * a file specification in the same order, so a name goes back to the place it came from.
 * WriteFileNames relies on the versions bits that Read sets.
 */
#include "visitors/services/OPIInfo.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <cmath>
#include <limits>

namespace {

// The platform keys of a file specification, this platform's first.
const GName* const* OpiPlatformKeys() {
#if defined(_WIN32)
    static const GName first("DOS"), second("Mac"), third("Unix");
#elif defined(__APPLE__)
    static const GName first("Mac"), second("DOS"), third("Unix");
#else
    static const GName first("Unix"), second("Mac"), third("DOS");
#endif
    // The names and the array are static, so the returned pointer stays valid after the call; the
    // null at the end stops the callers' loops.
    static const GName* const keys[] = {&first, &second, &third, nullptr};
    return keys;
}

bool OpiIs(const GAObject& object, int32_t type) {
    return object.IsValid() && object.GetType() == type;
}

bool OpiReadDouble(const GAObject& object, double& out) {
    if (!OpiIs(object, GAObjectImp::kNumber))
        return false;
    const double value = GANumber(object).GetReal();
    // An infinite or NaN value is treated like a missing entry.
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Values beyond the 32-bit range leave the default.
bool OpiReadInt(const GAObject& object, int32_t& out) {
    double value = 0;
    if (!OpiReadDouble(object, value))
        return false;
    // Truncation comes before the range test, so 2147483647.9 is accepted as 2147483647 while
    // 2147483648 is refused. Without the test, casting an out-of-range double would be undefined
    // behaviour.
    value = std::trunc(value);
    if (value < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        value > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool OpiReadBool(const GAObject& object, bool& out) {
    if (!OpiIs(object, GAObjectImp::kBool))
        return false;
    out = GABool(object).GetValue();
    return true;
}

bool OpiReadBytes(const GAObject& object, GBuffer& out) {
    if (!OpiIs(object, GAObjectImp::kString))
        return false;
    out = GAString(object).GetBytes();
    return true;
}

// The first count elements of an array entry, each taken when it is a number.
template <typename T>
void OpiReadNumbers(const GADict& dict, const char* key, T* out, int32_t count) {
    const GAObject entry = dict.Get(GName(key));
    if (!OpiIs(entry, GAObjectImp::kArray))
        return;
    const GAArray array(entry);
    const int32_t present = array.GetCount();
    // Positions are independent: for [10 /X 30] with a count of 4, out[0] and out[2] are set while
    // out[1] and out[3] keep their previous values.
    for (int32_t index = 0; index < count && index < present; ++index) {
        if constexpr (std::is_same<T, int32_t>::value)
            OpiReadInt(array.Get(index), out[index]);
        else
            OpiReadDouble(array.Get(index), out[index]);
    }
}

void OpiRead13(const GADict& dict, OPIInfo& info) {
    OPIInfo::ReadFileName(dict.Get(GName("F")), info.fileName13);
    OpiReadNumbers(dict, "CropRect", info.cropRect13, 4);
    OpiReadNumbers(dict, "Position", info.position, 8);
    OpiReadNumbers(dict, "Size", info.size13, 2);
    const GAObject color = dict.Get(GName("Color"));
    if (OpiIs(color, GAObjectImp::kArray)) {
        OpiReadNumbers(dict, "Color", info.color, 4);
        const GAArray array(color);
        if (array.GetCount() > 4)
            OpiReadBytes(array.Get(4), info.colorName);
    }
    const GAObject colorType = dict.Get(GName("ColorType"));
    if (OpiIs(colorType, GAObjectImp::kName)) {
        const GAName name(colorType);
        if (name.EqualsChars("Spot"))
            info.colorType = 1;
        else if (name.EqualsChars("Process"))
            info.colorType = 2;
        else if (name.EqualsChars("Separation"))
            info.colorType = 3;
    }
    // An offset of 0 counts as found, so comments that begin with the marker set the flag too.
    // Without a Comments string the flag is not touched.
    if (OpiReadBytes(dict.Get(GName("Comments")), info.comments))
        info.scitexAPR = info.comments.Find(GBuffer("ScitexAPR")) >= 0;
    OpiReadNumbers(dict, "CropFixed", info.cropFixed, 4);
    OpiReadNumbers(dict, "ImageType", info.imageType, 2);
    OpiReadBool(dict.Get(GName("Overprint")), info.overprint13);
    OpiReadNumbers(dict, "Resolution", info.resolution, 2);
    OpiReadDouble(dict.Get(GName("Tint")), info.tint);
    // The local keeps three states apart: a boolean entry gives 0 or 1, while a missing or
    // mistyped one leaves transparency as it was, -1 in a fresh record.
    bool transparent = false;
    if (OpiReadBool(dict.Get(GName("Transparency")), transparent))
        info.transparency = transparent ? 1 : 0;
}

void OpiRead20(const GADict& dict, OPIInfo& info) {
    OPIInfo::ReadFileName(dict.Get(GName("F")), info.fileName20);
    OpiReadNumbers(dict, "Size", info.size20, 2);
    OpiReadNumbers(dict, "CropRect", info.cropRect20, 4);
    OpiReadNumbers(dict, "IncludedImageDimensions", info.includedImageDimensions, 2);
    OpiReadInt(dict.Get(GName("IncludedImageQuality")), info.includedImageQuality);
    const GAObject inks = dict.Get(GName("Inks"));
    if (OpiIs(inks, GAObjectImp::kName)) {
        const GAName name(inks);
        if (name.EqualsChars("full_color"))
            info.inks = 1;
        else if (name.EqualsChars("registration"))
            info.inks = 2;
    } else if (OpiIs(inks, GAObjectImp::kArray)) {
        // Only the presence of an ink array is recorded, not its contents.
        info.inks = 3;
    }
    OpiReadBytes(dict.Get(GName("MainImage")), info.mainImage);
    OpiReadBool(dict.Get(GName("Overprint")), info.overprint20);
}

} // namespace

// The -1 defaults let a reader of the record tell a missing entry from a stored 0, for instance in
// color and tint. Rectangles and sizes start at 0 and make no such distinction.
OPIInfo::OPIInfo()
    : versions(0), cropRect13{0, 0, 0, 0}, cropFixed{0, 0, 0, 0}, color{-1, -1, -1, -1},
      colorType(0), tint(-1), imageType{-1, -1},
      overprint13(false), position{-1, -1, -1, -1, -1, -1, -1, -1}, resolution{0, 0}, size13{0, 0},
      transparency(-1), size20{0, 0}, cropRect20{0, 0, 0, 0}, includedImageDimensions{0, 0},
      includedImageQuality(-1), inks(0), overprint20(false), scitexAPR(false) {}

void OPIInfo::Read(const GAObject& opi) {
    // Only versions is reset here. The other defaults come from the constructor, so an entry
    // missing from the dictionary keeps whatever the record held before the call.
    versions = 0;
    if (!OpiIs(opi, GAObjectImp::kDict))
        return;
    const GADict dict(opi);
    const GAObject v13 = dict.Get(GName("1.3"));
    if (OpiIs(v13, GAObjectImp::kDict)) {
        versions = 1;
        OpiRead13(GADict(v13), *this);
    }
    const GAObject v20 = dict.Get(GName("2.0"));
    if (OpiIs(v20, GAObjectImp::kDict)) {
        // The values combine as bits: 1 for the first dictionary and 2 for the second, so both
        // together give 3 and WriteFileNames can test each bit alone.
        versions = versions == 1 ? 3 : 2;
        OpiRead20(GADict(v20), *this);
    }
}

void OPIInfo::WriteFileNames(const GADict& opi) const {
    struct Version {
        int32_t bit;
        const char* key;
        const GBuffer* name;
    };
    const Version list[] = {{1, "1.3", &fileName13}, {2, "2.0", &fileName20}};
    for (const Version& version : list) {
        if ((versions & version.bit) == 0)
            continue;
        const GName key(version.key);
        GAObject copy = opi.Get(key);
        if (!OpiIs(copy, GAObjectImp::kDict))
            continue;
        GADeepCloneStrategy strategy;
        // The order matters: cloning before WriteFileName keeps the edit away from the shared
        // original, and Put is needed because opi still refers to that original.
        copy.Clone(strategy, opi.GetDoc());
        WriteFileName(GADict(copy), *version.name);
        opi.Put(key, copy);
    }
}

void OPIInfo::ReadFileName(const GAObject& fileSpec, GBuffer& fileName) {
    // Cleared first, so a specification without a usable string does not leave the caller's
    // previous name in place.
    fileName = GBuffer();
    if (OpiReadBytes(fileSpec, fileName))
        return;
    if (!OpiIs(fileSpec, GAObjectImp::kDict))
        return;
    const GADict dict(fileSpec);
    if (OpiReadBytes(dict.Get(GName("F")), fileName))
        return;
    for (const GName* const* key = OpiPlatformKeys(); *key; ++key) {
        if (OpiReadBytes(dict.Get(**key), fileName))
            return;
    }
}

void OPIInfo::WriteFileName(const GADict& version, const GBuffer& fileName) {
    static const GName fKey("F");
    const GAObject spec = version.Get(fKey);
    const GAString name(version.GetDoc(), fileName, GAObjectImp::kCreateDirect);
    if (OpiIs(spec, GAObjectImp::kString)) {
        version.Put(fKey, name);
        return;
    }
    if (!OpiIs(spec, GAObjectImp::kDict))
        return;
    const GADict dict(spec);
    // With F and Mac both holding strings, only F changes and Mac keeps its old name. ReadFileName
    // also prefers F, so the next read gives the new name.
    if (OpiIs(dict.Get(fKey), GAObjectImp::kString)) {
        dict.Put(fKey, name);
        return;
    }
    // Must follow the same key order as ReadFileName; otherwise the write could land on a key that
    // the read does not reach first.
    for (const GName* const* key = OpiPlatformKeys(); *key; ++key) {
        if (OpiIs(dict.Get(**key), GAObjectImp::kString)) {
            dict.Put(**key, name);
            return;
        }
    }
}
