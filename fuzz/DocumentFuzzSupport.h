#pragma once

// What the fuzz targets that open whole documents share: the layer's start, once, with a decode
// limit small enough that a decompression bomb ends quickly; private scratch files that hold the
// input bytes (documents are opened from paths); and a run that takes refusals as fine answers
// and then checks that every document it opened was closed and deleted. The scratch files lie in
// the process's own folder (UseOwnScratchFolder), which goes when the process exits.

#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/native/GANativeOptiMergeStrategy.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"

#include <cstdint>
#include <string>

// Starts the layer once and returns the scratch path "<prefix>.pdf" in the process's folder.
inline GPathName StartDocumentFuzzing(const char* prefix) {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        // The shared scratch document is made on first use; making it now keeps it out of the
        // per-input count of open documents below.
        Check(GANativeOptiMergeStrategy::GetInstalled() != nullptr);
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 20);
        return true;
    }();
    (void)started;
    GPathName scratch(-2);
    Check(!scratch.IsEmpty());
    scratch.AppendText((std::string(prefix) + ".pdf").c_str());
    return scratch;
}

inline void WriteFuzzFile(const GPathName& path, const GBuffer& bytes) {
    GFileOutStream out(path, 1);
    out.Write(bytes);
    out.Close();
}

// Runs body(factory) with the default native factory. A layer exception from it (refusing the
// file or the work on it) is a fine answer. Afterwards the table's references are the last ones
// to the documents body opened: they are closed and deleted, and the table holds only what it
// held before (documents held elsewhere, such as the scratch document, stay).
template <class Body>
void RunOnDocuments(Body body) {
    auto* factory = dynamic_cast<GADocNativeFactory*>(GADocFactory::GetDefault());
    Check(factory != nullptr);
    const int32_t held = factory->GetDocumentCount();
    try {
        body(*factory);
    } catch (const GException&) {
        // Refusing the file is a fine answer.
    }
    factory->ReleaseUnusedDocuments();
    Check(factory->GetDocumentCount() == held);
}

// For the targets that read stored objects back: opens the fuzzed file, hands body the array its
// catalog holds under the key and a new document to write into, and closes that document again
// whatever body does.
template <class Body>
void RunOnStoredArray(const GPathName& path, const char* key, Body body) {
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), false);
        const GAArray stored = file.GetRoot().GetArray(key);
        GADoc target;
        target.CreateNew();
        try {
            body(file, stored, target);
        } catch (...) {
            target.Close();
            throw;
        }
        target.Close();
    });
}
