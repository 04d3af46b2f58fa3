#pragma once
// The odds type picker: the odds types that are not special; closed without a choice it
// gives the default type.
#include "domain/odds/ViceKursuData.h"
#include "platform/ui/TForm.h"

#include <vector>

class StringGrid;

class TFTypKursu : public TForm {
    Q_OBJECT
public:
    explicit TFTypKursu(QWidget* parent = nullptr);
    ~TFTypKursu() override;

    void FormShow() override;
    void RxDBGrid1DblClick();
    // The name of the row the cursor stands on.
    QString NazevTypu() const;

    int Vybrano = 0;
    bool Def = false;

    // The odds types without the special ones (the table TabT with its filter).
    std::vector<TTypKursuVolba> TabT;
    StringGrid* RxDBGrid1 = nullptr;

private:
    void nacti();
};
