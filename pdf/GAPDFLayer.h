#pragma once

#include <cstdint>

// The counted start and end of the PDF layer. Only the first start does the work: it starts
// the core (platform, encodings and message tables) and the codecs, registers the layer's message
// texts, installs the shared null object, the object parser's context and the file-backed
// storage (document factory, object caches, new documents and the JPEG 2000 streams), sets the
// candidate encodings of text strings, opens the scratch document and installs the merge rules.
// Only the end that balances the first start undoes it, in reverse. Called on the main thread.
//
// It sits above the layer's folders because it starts all of them: the object layer below the
// file-backed storage only declares the hooks that the storage fills.
bool GAInitializePDFLayer();
void GATerminatePDFLayer();
int32_t GAGetPDFLayerInitCount();
