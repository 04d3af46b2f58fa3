#pragma once
// The registry of windows made on demand: one number (0 to 167) per window. A caller
// creates the window when its number is not marked and marks it; the window clears its
// number when it is freed.
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

constexpr int PocetFormularu = 168;
extern std::array<uint8_t, (PocetFormularu + 7) / 8> CreatedForms;  // bit n%8 of byte n/8

bool FormularNevytvoren(int n);  // true for numbers outside 0..167
bool FormularVytvoren(int n);    // false for numbers outside 0..167
void OznacFormular(int n);
void OdznacFormular(int n);

// Moves a window to the middle of its screen.
void CenterFormOnScreen(QWidget* form);

// Windows of other subsystems are made through factories: a window's own unit registers
// its factory at start-up; callers ask for the window by number. A command whose window
// has no factory yet stays disabled (FormFactoryRegistered tells).
using FormFactory = std::function<QWidget*()>;

void RegisterFormFactory(int n, FormFactory factory);  // an empty factory unregisters
bool FormFactoryRegistered(int n);
// Creates the window through its factory when its number is not marked, marks it and
// returns it; nullptr when no factory is registered or the factory made nothing.
QWidget* EnsureForm(int n);
// A new window through the factory even when one exists (the old one stays open); marked.
QWidget* CreateFormAnew(int n);
// The window made for n and still alive, else nullptr.
QWidget* ExistingForm(int n);
// Typed forms of the two above.
template <class T> T* EnsureFormAs(int n) { return dynamic_cast<T*>(EnsureForm(n)); }
template <class T> T* ExistingFormAs(int n) { return dynamic_cast<T*>(ExistingForm(n)); }
