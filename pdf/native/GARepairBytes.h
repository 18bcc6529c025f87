#pragma once

#include <cstdint>

// Byte classes of the repair scanners. They never come from the C locale: a PDF byte means the
// same under every locale the application runs with.

// NUL, tab, line feed, form feed, carriage return and space.
constexpr bool IsRepairSpace(int byte) {
    return byte == 0x20 || byte == 0x0A || byte == 0x0D || byte == 0x09 || byte == 0x0C ||
           byte == 0x00;
}

constexpr bool IsRepairDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

constexpr bool IsRepairDelimiter(int byte) {
    return byte == '(' || byte == ')' || byte == '<' || byte == '>' || byte == '[' || byte == ']' ||
           byte == '{' || byte == '}' || byte == '/' || byte == '%';
}

// A byte that continues a name, a number or a keyword.
constexpr bool IsRepairRegular(int byte) {
    return byte >= 0 && !IsRepairSpace(byte) && !IsRepairDelimiter(byte);
}
