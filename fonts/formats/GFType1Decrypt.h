#pragma once

#include <cstdint>

class GBuffer;

// The two keys of Type 1 encryption: the eexec section of a font program and each charstring
// or subroutine within it.
enum : uint16_t {
    kType1EexecKey = 55665,
    kType1CharStringKey = 4330,
};

// Decrypts length bytes in place with the Type 1 cipher started from key; answers the running
// key after the last byte, so a long section can be decrypted in pieces.
uint16_t GFType1Decrypt(uint8_t* bytes, int64_t length, uint16_t key);
// The same, from in to out (which may be in); out holds length bytes.
uint16_t GFType1Decrypt(const uint8_t* in, int64_t length, uint16_t key, uint8_t* out);
// Appends the decryption of a charstring or subroutine without its first skip bytes; an element
// shorter than skip appends nothing and answers false.
bool GFType1DecryptCharString(const uint8_t* in, int64_t length, int32_t skip, GBuffer& out);

// Decrypts an eexec section: hexadecimal when its first four non-white bytes are hexadecimal
// digits (white space between digits is skipped, decoding stops at the first other byte),
// otherwise binary from data's first byte on. The four random leading bytes are dropped; false,
// with out empty, when fewer than four bytes come.
bool GFType1DecryptEexec(const uint8_t* data, int64_t length, GBuffer& out);
// Appends the bytes spelled by the hexadecimal digits from data's first byte on: white space
// between digits is skipped, decoding stops at the first other byte, after limit bytes or short
// of the buffer's size limit; an odd last digit is dropped.
void GFType1DecodeHex(const uint8_t* data, int64_t length, int64_t limit, GBuffer& out);
