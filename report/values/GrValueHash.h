#pragma once

#include <cstdint>

// The hash of a double shared by the value kinds and the object ids: 0 for either zero, so
// that the two zeros, which compare equal, hash alike; otherwise 64-bit FNV-1a over the bytes of
// the IEEE double from the least significant one up, each byte sign-extended before it is mixed
// in, folded to 32 bits. Only for in-memory tables: the result is never stored.
uint32_t HashDouble(double value);
