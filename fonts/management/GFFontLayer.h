#pragma once

// The counted start and end of the font layer; every layer that needs fonts calls them from its
// own start and end, on the main thread. Only the first start does the work: it starts the
// foundation and the PDF layer, registers the font message texts, arranges for the Symbol and
// ZapfDingbats base encodings (built on first use), and installs the restricted family list and
// MacRomanEncodingTT. Only the end that balances the first start undoes it, in reverse, and
// ends the FreeType library too: no font object may outlive it. A new start after that builds
// everything again.
//
// A start that fails (the foundation or the PDF layer refusing to start, or an exception) undoes
// what it did and does not count. More ends than starts leave the count at 0.
bool InitializeFontLayer();
void TerminateFontLayer();
