#pragma once

// The creators of this family's visitors, placed in the visitor library's lists. Installed once
// at program start, before the library's first start; removing them keeps what a running
// library registered until its last end. Installing also fills the graphics contents' slot of
// the clipped bounding-box collector; removing empties it.
void GOVInstallDocumentVisitors();
void GOVRemoveDocumentVisitors();
