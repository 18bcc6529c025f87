#pragma once

#include "model/elements/GOAnnotation.h"

// A link annotation.
class GOAnnotLink : public GOAnnotation {
public:
    // What GetExternalLinkKind answers.
    enum ExternalLinkKind : int32_t {
        kNotExternal = 0,
        kGoToRemote = 1,
        kLaunch = 2,
        kURI = 4,
    };

    explicit GOAnnotLink(const GADict& dictionary);

    // The kind of the link's action that leads out of the document by its /S: GoToR, Launch or
    // URI; kNotExternal for any other action and for none.
    int32_t GetExternalLinkKind() const;
};
