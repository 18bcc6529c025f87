#pragma once

class GMOvVisitorPane;

// What the alternates check and select share: "All images with alternates" and "Images that have
// an alternate that is default for printing" as one group on "DefaultForPrintOnly" (false, true).
void BuildImageAlternatesButtons(GMOvVisitorPane* pane);
