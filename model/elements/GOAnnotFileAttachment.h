/*
 * Makes file attachments distinguishable by type; behaviour comes from GOAnnotation.
 */
#pragma once

#include "model/elements/GOAnnotation.h"

// A file-attachment annotation.
class GOAnnotFileAttachment : public GOAnnotation {
public:
    explicit GOAnnotFileAttachment(const GADict& dictionary);
};
