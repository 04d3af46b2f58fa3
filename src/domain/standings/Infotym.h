#pragma once
// A team's summary figures, as its summary window shows them.

// Success of a block: points / (points a win x matches) x 100, truncated; 0 without matches.
int UspesnostShrnuti(int Bodu, int Zapasu, int ZaVyhru);
