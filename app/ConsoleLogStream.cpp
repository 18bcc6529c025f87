#include "app/ConsoleLogStream.h"

#include "core/text/GBuffer.h"

#include <iostream>

int32_t ConsoleLogStream::Write(const GBuffer& bytes) {
    std::cerr.write(bytes.Data(), bytes.Length());
    std::cerr << std::endl;
    return bytes.Length();
}
