#pragma once

// An object as the inline generator writes it, on one line: tests compare objects by this text.

#include "core/text/GBuffer.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GAInlineGenerator.h"
#include "pdf/objects/GAObject.h"

#include <string>

inline std::string ObjectTextOnOneLine(const GAObject& object) {
    GBuffer out;
    GAInlineGenerator generator(out);
    GADeepProcessingStrategy strategy;
    object.Process(generator, strategy);
    std::string text(out.Data() ? out.Data() : "", static_cast<size_t>(out.Length()));
    // One line per token is the generator's layout; one space reads better in a test.
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}
