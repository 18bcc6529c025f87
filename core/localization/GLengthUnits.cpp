#include "core/localization/GLengthUnits.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/localization/GStringTable.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"

#include <charconv>

namespace {

struct Unit {
    const char* mAbbreviation;
    double mPoints;
};

constexpr Unit kUnits[kLengthUnitCount] = {
    {"pt", 1.0},
    {"p", 12.0},
    {"in", 72.0},
    {"cm", 28.346456692913385},
    {"mm", 2.834645669291339},
    {"m", 2834.645669291339},
    {"ft", 864.0},
};

constexpr int32_t kDisplayOrder[kLengthUnitCount] = {0, 1, 2, 6, 4, 3, 5};

// Units longer than this show one decimal more, since their numbers are smaller.
constexpr double kLongUnitPoints = 3.0;

const char kGeneralGroup[] = "General";
const char kUnitKey[] = "UnitV3";
const char kOldUnitKey[] = "Unit";

const Unit& GLengthUnitsUnitAt(int32_t index) {
    return kUnits[index >= 0 && index < kLengthUnitCount ? index : 0];
}

constexpr int32_t kMaxDecimals = 16;

// Exactly the decimals asked for, trailing zeros included, so that lengths in a column line up
// and show their precision; without the locale, which could make the point a comma.
GString FixedText(double points, const Unit& unit, int32_t decimals) {
    if (decimals < 0 || decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    if (unit.mPoints > kLongUnitPoints && decimals < kMaxDecimals)
        ++decimals;
    // Room for the 309 integer digits of the largest double, the point, decimals and a sign.
    char text[352];
    const std::to_chars_result result = std::to_chars(
        text, text + sizeof(text) - 1, points / unit.mPoints, std::chars_format::fixed, decimals);
    *result.ptr = '\0';
    return GString(text);
}

const GStringTableBuiltInEntry kUnitStrings[] = {
    {1300, "Points"},      {1301, "Picas"},  {1302, "Inches"}, {1303, "Centimeters"},
    {1304, "Millimeters"}, {1305, "Meters"}, {1306, "Feet"},   {1325, "Pixels per inch"},
    {1400, "Point"},       {1401, "Pica"},   {1402, "Inch"},   {1403, "Centimeter"},
    {1404, "Millimeter"},  {1405, "Meter"},  {1406, "Foot"},   {1425, "Pixel per inch"},
    {1500, "pt"},          {1501, "p"},      {1502, "in"},     {1503, "cm"},
    {1504, "mm"},          {1505, "m"},      {1506, "ft"},     {1525, "ppi"},
};

} // namespace

double GetUnitFactor(int32_t index) {
    return GLengthUnitsUnitAt(index).mPoints;
}

GString GetUnitAbbreviation(int32_t index) {
    return GString(GLengthUnitsUnitAt(index).mAbbreviation);
}

int32_t UnitIndexFromAbbreviation(const GString& text) {
    int32_t index = 0;
    return FindUnitByAbbreviation(text, index) ? index : 0;
}

bool FindUnitByAbbreviation(const GString& text, int32_t& index) {
    for (int32_t i = 0; i < kLengthUnitCount; ++i) {
        if (text == GString(kUnits[i].mAbbreviation)) {
            index = i;
            return true;
        }
    }
    return false;
}

int32_t GetUnitAtDisplayPosition(int32_t position) {
    return position >= 0 && position < kLengthUnitCount ? kDisplayOrder[position] : 0;
}

int32_t GetDefaultUnit() {
    const GBuffer group(kGeneralGroup);
    for (const char* key : {kUnitKey, kOldUnitKey}) {
        const GBuffer keyBytes(key);
        if (HasPreference(group, keyBytes))
            return UnitIndexFromAbbreviation(GetPreferenceValue(group, keyBytes));
    }
    return 0;
}

double GetDefaultUnitFactor() {
    return GetUnitFactor(GetDefaultUnit());
}

GString GetDefaultUnitAbbreviation() {
    return GetUnitAbbreviation(GetDefaultUnit());
}

void SetDefaultUnit(int32_t index) {
    SetPreference(kPrefLevelUser, GBuffer(kGeneralGroup), GBuffer(kUnitKey),
                  GLengthUnitsUnitAt(index).mAbbreviation);
    GSignal<GEmptyMessage>::Get(kLengthUnitChangedMessageId)->Send(GEmptyMessage());
}

GString FormatLength(double points, int32_t decimals) {
    GString out;
    FormatLength(points, decimals, out);
    return out;
}

void FormatLength(double points, int32_t decimals, GString& out) {
    const Unit& unit = GLengthUnitsUnitAt(GetDefaultUnit());
    out = FixedText(points, unit, decimals);
    out += GString(" ");
    out += GString(unit.mAbbreviation);
}

GString FormatLengthValue(double points, int32_t decimals) {
    return FixedText(points, GLengthUnitsUnitAt(GetDefaultUnit()), decimals);
}

void RegisterUnitStrings() {
    RegisterStringTable("enUS", "WinAnsiEncoding", kUnitStrings,
                        int32_t(sizeof(kUnitStrings) / sizeof(kUnitStrings[0])), false);
}
