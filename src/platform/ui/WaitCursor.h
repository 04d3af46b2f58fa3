#pragma once
// The application's wait cursor around long work: one screen cursor, as the VCL's (no
// stacking). Without a GUI application both do nothing.
void SetWaitCursor();
void SetDefaultCursor();
