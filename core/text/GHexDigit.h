#pragma once

// The value of an ASCII hexadecimal digit (either case), or -1 for any other byte. Never taken
// from the C locale.
constexpr int GHexDigitValue(int byte) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return -1;
}
