#pragma once

// Hands the command executor the windows built above it: the select-file window, the dialog for
// broken links and the container's reveal. Any view that owns an executor calls it when made;
// calling it again changes nothing.
void GfmvInstallViewHooks();
