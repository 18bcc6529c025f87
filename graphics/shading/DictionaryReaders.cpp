/*
 * Copies entries of PDF dictionaries and number arrays into plain C++ values. The optional readers
 * test for the key first and write the output only when it is present, so a caller's preset
 * default survives an absent entry. The matrix and rectangle readers go through GetOptionalArray
 * and check the element count before writing, while ReadIntervalList pairs up what ReadNumberList
 * returns.
 */
#include "graphics/shading/DictionaryReaders.h"

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"

namespace PDFTools {

bool GetOptionalArray(const GADict& dict, const char* key, GAArray& out) {
    if (!dict.HasKey(GName(key)))
        return false;
    out = dict.GetArray(GName(key));
    return true;
}

bool GetOptionalInt(const GADict& dict, int32_t& out, const char* key) {
    if (!dict.HasKey(GName(key)))
        return false;
    out = dict.GetNumber(GName(key)).GetInt();
    return true;
}

bool GetOptionalReal(const GADict& dict, double& out, const char* key) {
    if (!dict.HasKey(GName(key)))
        return false;
    out = dict.GetNumber(GName(key)).GetReal();
    return true;
}

bool GetOptionalMatrix(const GADict& dict, double out[6]) {
    GAArray array;
    if (!GetOptionalArray(dict, "Matrix", array))
        return false;
    // Only a short array is refused; elements after the sixth are ignored.
    if (array.GetCount() < 6)
        throw GAExWrongObjectType();
    for (int32_t i = 0; i < 6; ++i)
        out[i] = array.GetNumber(i).GetReal();
    return true;
}

bool GetOptionalDomainRect(const GADict& dict, double out[4], const char* key) {
    GAArray array;
    if (!GetOptionalArray(dict, key, array))
        return false;
    if (array.GetCount() < 4)
        throw GAExWrongObjectType();
    // The middle two elements change places on the way: [0 10 5 20] ends up as {0, 5, 10, 20}.
    out[0] = array.GetNumber(0).GetReal();
    out[2] = array.GetNumber(1).GetReal();
    out[1] = array.GetNumber(2).GetReal();
    out[3] = array.GetNumber(3).GetReal();
    return true;
}

std::vector<double> ReadNumberList(const GAArray& array) {
    std::vector<double> values;
    const int32_t count = array.GetCount();
    values.reserve(size_t(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i)
        values.push_back(array.GetNumber(i).GetReal());
    return values;
}

std::vector<int32_t> ReadIntegerList(const GAArray& array) {
    std::vector<int32_t> values;
    const int32_t count = array.GetCount();
    values.reserve(size_t(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i)
        values.push_back(array.GetNumber(i).GetInt());
    return values;
}

std::vector<std::pair<double, double>> ReadIntervalList(const GAArray& array) {
    const std::vector<double> values = ReadNumberList(array);
    std::vector<std::pair<double, double>> pairs;
    // Comparing i + 1 instead of subtracting from size() keeps the unsigned bound from wrapping on
    // an empty list. [0 1 5] yields just (0, 1).
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        pairs.emplace_back(values[i], values[i + 1]);
    return pairs;
}

} // namespace PDFTools
