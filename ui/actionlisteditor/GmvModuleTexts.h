#pragma once

// Registers the editors' built-in English text tables in their fixed order: the dialog texts
// and labels of both editors (WinAnsi), the profile editor's texts (UTF-8), the two texts that
// name the profile kind (WinAnsi) and the help texts of the add-action panel (UTF-8). A text
// registered earlier keeps its place, so the order decides which table a shared id comes from.
void GmvRegisterModuleTexts();
