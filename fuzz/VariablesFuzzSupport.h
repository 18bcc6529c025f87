#pragma once

// The start the variables targets share: the PDF layer beneath (string tables, encodings), the
// variables layer's texts and its operator registry, once per process.

#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvOperatorRegistry.h"

inline void StartVariablesOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        RegisterVariableMessages();
        CreateOperatorRegistry();
        RegisterOperators();
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorConstant()));
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorInRange()));
        return true;
    }();
    (void)started;
}
