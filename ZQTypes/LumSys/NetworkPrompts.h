#pragma once

namespace LumSys {

// Whether a network connection may ask the user for credentials: only once the program allows
// it, and only on the thread that ran the program's start (the one that can show a dialog).
void EnableNetworkPrompts();
bool AreNetworkPromptsAllowed();

} // namespace LumSys
