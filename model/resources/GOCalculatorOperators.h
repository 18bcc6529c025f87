#pragma once

#include <cstdint>

class GBuffer;

// The names of the calculator language's operators with their codes, the place of each name in
// the language's operator list ("and" 0 ... "false" 41). Filled once by the model's start-up,
// emptied by its last shutdown.
class GOCalculatorOperators {
public:
    static constexpr int32_t kCount = 42;

    static void Register();
    static void Unregister();
    // The code of the name (case-sensitive), or -1 when it is no operator or the table is
    // empty.
    static int32_t Find(const GBuffer& name);
    // The name of a code below kCount.
    static const char* GetName(int32_t code);
};
