#pragma once
// The verdict of the surface-specialist count: a player's won matches on clay against those on
// the other surfaces, classified by the two thresholds of the settings.

// The marks kept in TYMSESK.Spec.
enum : int { SpecAntuka = 2, SpecRychly = 4, SpecUniverzal = 99 };

struct TMezeSpecialisty {
    double Rychly = 0.66;  // a ratio not above it: hard-court specialist
    double Antuka = 1.33;  // a ratio above it: clay specialist
};

// The ratio clay / other (1 without any win, 99 with clay wins only) classified: SpecRychly,
// SpecAntuka or SpecUniverzal.
int KlasifikujSpecialistu(int VyhryAntuka, int VyhryJinde, const TMezeSpecialisty& Meze);
