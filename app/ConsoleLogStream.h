#pragma once

#include "core/streams/GOutStream.h"

// The output of the core's debug log: each write is one line on the standard error stream.
class ConsoleLogStream : public GOutStream {
public:
    int32_t Write(const GBuffer& bytes) override;
};
