#pragma once

#include <cstdint>

class GBuffer;
template <class T>
class GTable;

// Single CFF DICT operands (the integer forms 28, 29, 32 to 254 and the real form 30) and
// unsigned big-endian fields. Nothing here reports a problem: every function answers by its
// result, and none reads past the end it is given.

// One operand at p: the bytes used, or -1 when p holds no complete number.
int32_t DecodeCFFNumber(const uint8_t* p, const uint8_t* end, double& out);
// The real form (p at the byte 30).
int32_t DecodeCFFReal(const uint8_t* p, const uint8_t* end, double& out);

// True only for exactly one number and nothing else; integers are truncated toward zero, and a
// number outside the 32-bit range is no integer.
bool ReadCFFInteger(const uint8_t* p, const uint8_t* end, int32_t& out);
bool ReadCFFInteger(const GBuffer& bytes, int32_t& out);
bool ReadCFFReal(const uint8_t* p, const uint8_t* end, double& out);
bool ReadCFFReal(const GBuffer& bytes, double& out);
bool ReadCFFIntegerPair(const uint8_t* p, const uint8_t* end, int32_t& first, int32_t& second);
bool ReadCFFIntegerPair(const GBuffer& bytes, int32_t& first, int32_t& second);
// Appends numbers from the start until one does not decode as a 32-bit integer; answers the
// number of bytes left undecoded.
int32_t ReadCFFIntegers(const GBuffer& bytes, GTable<int>& out);

// The shortest integer operand.
void AppendCFFInteger(GBuffer& buffer, int32_t value);
// Whole values as integers; others as the shortest decimal that reads back as the same double.
// False, with nothing appended, for NaN and infinities.
bool AppendCFFReal(GBuffer& buffer, double value);
// Exactly width bytes (1, 2, 3 or 5); false, with nothing written, when the value has no form of
// that width.
bool PutCFFInteger(uint8_t* place, int32_t value, int32_t width);

// n big-endian bytes; false, with nothing written, when the value needs more than n bytes.
bool AppendBigEndian(GBuffer& buffer, uint64_t value, int32_t n);
bool PutBigEndian(uint8_t* place, uint64_t value, int32_t n);
// n from 1 to 4; any other n gives 0.
uint32_t ReadBigEndian(const uint8_t* p, int32_t n);
