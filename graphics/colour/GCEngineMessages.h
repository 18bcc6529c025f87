#pragma once

// Registers the English texts of the colour engine's failures (GCException ids); the colour
// module's start calls it once.
void GCRegisterEngineMessages();
