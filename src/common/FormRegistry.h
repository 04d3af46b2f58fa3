#pragma once
// The registry of windows made on demand: one number (0 to 167) per window. A caller
// creates the window when its number is not marked and marks it; the window clears its
// number when it is freed.
#include <array>
#include <cstdint>

class QWidget;

constexpr int PocetFormularu = 168;
extern std::array<uint8_t, (PocetFormularu + 7) / 8> CreatedForms;  // bit n%8 of byte n/8

bool FormularNevytvoren(int n);  // true for numbers outside 0..167
bool FormularVytvoren(int n);    // false for numbers outside 0..167
void OznacFormular(int n);
void OdznacFormular(int n);

// Moves a window to the middle of its screen.
void CenterFormOnScreen(QWidget* form);
