#pragma once
// Window placement (section "Okna") and grid column widths (section "Mrizky") in the main
// configuration file, under a key prefix per window or grid.
#include "platform/ui/TForm.h"

#include <QString>

class GridView;

// Top, left, width, height (not while maximized), the window's Tag and whether it is maximized.
void SaveFormPlacement(TForm& window, const QString& prefix);
// Position always, size only for a resizable window (cut to the screen), maximized state and
// Tag. A position on no screen lands on the primary screen.
void LoadFormPlacement(TForm& window, const QString& prefix);

// Widths under prefix + column index + header text; a grid without a header row writes nothing.
void SaveGridColumnWidths(GridView& grid, const QString& prefix);
void LoadGridColumnWidths(GridView& grid, const QString& prefix);

// The same placement as a window's placement store (the store's name is the key prefix).
class ConfigPlacementStore final : public PlacementStore {
public:
    void load(QWidget* window, const QString& name) override;
    void save(const QWidget* window, const QString& name) override;
};
ConfigPlacementStore& ConfigPlacement();
