#pragma once

// Registers the action tool module's English text 11022900 ("The version of the Preflight
// Profile is too recent."); the module's start calls it, later calls add nothing new.
void RegisterActionToolMessages();
