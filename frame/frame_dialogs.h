#pragma once
// Hands the main window the frame's own dialogs: printer set-up, global
// options, assumed start date, reset options, skins, about and tips.

void RegisterFrameDialogs();
