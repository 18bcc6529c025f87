#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class GAArray;
class GADict;

namespace PDFTools {

// Optional entries of function and shading dictionaries. An absent key leaves the output as it
// was and answers false; a present one of another kind raises GAExWrongObjectType.
bool GetOptionalArray(const GADict& dict, const char* key, GAArray& out);
bool GetOptionalInt(const GADict& dict, int32_t& out, const char* key);
bool GetOptionalReal(const GADict& dict, double& out, const char* key);
// "Matrix" as a b c d e f; fewer than six numbers raise GAExWrongObjectType.
bool GetOptionalMatrix(const GADict& dict, double out[6]);
// A Domain xmin xmax ymin ymax stored as (xmin, ymin, xmax, ymax); fewer than four numbers
// raise GAExWrongObjectType.
bool GetOptionalDomainRect(const GADict& dict, double out[4], const char* key);

// Every element of the array as a double, or as a 32-bit integer.
std::vector<double> ReadNumberList(const GAArray& array);
std::vector<int32_t> ReadIntegerList(const GAArray& array);
// Consecutive pairs; a trailing odd element is dropped.
std::vector<std::pair<double, double>> ReadIntervalList(const GAArray& array);

} // namespace PDFTools
