#pragma once
// The criterion controls of the match filter editor as one declarative table: per control its
// name (the control's object name), kind, tab sheet, caption, items, range and the value a new
// editor shows. FilterModel.h builds the typed members and their metadata from it; the editor
// binds its widgets to it and the filter file reads and writes it through the same rows.
//
// X(name, kind, sheet, caption, items, min, max, default)
//   kind: Box, Radio (bool), Spin (int), Combo (item index, -1 none), Real (a decimal spin's
//   text), Label (a caption's text), Date (day number); min/max: the range of a Spin (0, 0 none).
// clang-format off
#define ZONDAL_FILTER_CONTROLS(X) \
    X(DomPosl, Box, SDomaciC, "W ostatnich", None, 0, 0, 0) \
    X(DomPoslZap, Spin, SDomaciC, "", None, 0, 20, 5) \
    X(DomPoslKolik, Spin, SDomaciC, "", None, 0, 20, 4) \
    X(DomPoslCo, Combo, SDomaciC, "", PoslCo, 0, 0, 0) \
    X(DomMax, Box, SDomaciC, "max.", None, 0, 0, 0) \
    X(DomMaxKolik, Spin, SDomaciC, "", None, 0, 20, 5) \
    X(DomProc, Box, SDomaciC, "Skuteczność w %", None, 0, 0, 0) \
    X(DomProcJak, Combo, SDomaciC, "", GeLe, 0, 0, 0) \
    X(DomProcKolik, Spin, SDomaciC, "", None, 0, 100, 75) \
    X(DomZapasu, Box, SDomaciC, "Rozegrane", None, 0, 0, 0) \
    X(DomZapasuK, Spin, SDomaciC, "", None, 1, 999, 5) \
    X(DomDal, Box, SDomaciC, "W ostatnich", None, 0, 0, 0) \
    X(DomDalZap, Spin, SDomaciC, "", None, 1, 20, 5) \
    X(DomDalPosl, Spin, SDomaciC, "", None, 0, 20, 4) \
    X(DomDalJak, Combo, SDomaciC, "", GtEqLt, 0, 0, 0) \
    X(DomDalKolik, Spin, SDomaciC, "", None, 0, 999, 2) \
    X(DomDos, Box, SDomaciC, "W ostatnich", None, 0, 0, 0) \
    X(DomDosZap, Spin, SDomaciC, "", None, 1, 20, 5) \
    X(DomDosPosl, Spin, SDomaciC, "", None, 0, 20, 4) \
    X(DomDosJak, Combo, SDomaciC, "", GtEqLt, 0, 0, 0) \
    X(DomDosKolik, Spin, SDomaciC, "", None, 0, 999, 2) \
    X(DomSouc, Box, SDomaciC, "W ostatnich", None, 0, 0, 0) \
    X(DomSoucZap, Spin, SDomaciC, "", None, 1, 20, 5) \
    X(DomSoucPosl, Spin, SDomaciC, "", None, 0, 20, 4) \
    X(DomSoucJak, Combo, SDomaciC, "", GtEqLt, 0, 0, 0) \
    X(DomSoucKolik, Spin, SDomaciC, "", None, 0, 999, 2) \
    X(DomUmist, Box, SDomaciC, "Miejsce w tabelce - v", None, 0, 0, 0) \
    X(DomUmistKolik, Spin, SDomaciC, "", None, 1, 5, 1) \
    X(DomUmistKde, Combo, SDomaciC, "", Umist, 0, 0, 0) \
    X(DomZtrata, Box, SDomaciC, "Strata do 1. miejsca w tabelce", None, 0, 0, 0) \
    X(DomZtrataJak, Combo, SDomaciC, "", GtEqLt, 0, 0, 0) \
    X(DomZtrataBodu, Spin, SDomaciC, "", None, 0, 100, 5) \
    X(CelkemAnd, Radio, SDomaciC, "musi", None, 0, 0, 1) \
    X(CelkemOr, Radio, SDomaciC, "nie musi", None, 0, 0, 0) \
    X(HosPosl, Box, SHosteC, "W ostatnich", None, 0, 0, 0) \
    X(HosPoslZap, Spin, SHosteC, "", None, 0, 20, 5) \
    X(HosPoslKolik, Spin, SHosteC, "", None, 0, 20, 4) \
    X(HosPoslCo, Combo, SHosteC, "", PoslCo, 0, 0, 0) \
    X(HosMax, Box, SHosteC, "max.", None, 0, 0, 0) \
    X(HosMaxKolik, Spin, SHosteC, "", None, 0, 20, 5) \
    X(HosProc, Box, SHosteC, "Skuteczność w %", None, 0, 0, 0) \
    X(HosProcJak, Combo, SHosteC, "", GeLe, 0, 0, 0) \
    X(HosProcKolik, Spin, SHosteC, "", None, 0, 100, 75) \
    X(HosZapasu, Box, SHosteC, "Rozegrane", None, 0, 0, 0) \
    X(HosZapasuK, Spin, SHosteC, "", None, 1, 999, 5) \
    X(HosDal, Box, SHosteC, "W ostatnich", None, 0, 0, 0) \
    X(HosDalZap, Spin, SHosteC, "", None, 1, 20, 5) \
    X(HosDalPosl, Spin, SHosteC, "", None, 1, 20, 4) \
    X(HosDalJak, Combo, SHosteC, "", GtEqLt, 0, 0, 0) \
    X(HosDalKolik, Spin, SHosteC, "", None, 0, 999, 2) \
    X(HosDos, Box, SHosteC, "W ostatnich", None, 0, 0, 0) \
    X(HosDosZap, Spin, SHosteC, "", None, 1, 20, 5) \
    X(HosDosPosl, Spin, SHosteC, "", None, 1, 20, 4) \
    X(HosDosJak, Combo, SHosteC, "", GtEqLt, 0, 0, 0) \
    X(HosDosKolik, Spin, SHosteC, "", None, 0, 999, 2) \
    X(HosSouc, Box, SHosteC, "W ostatnich", None, 0, 0, 0) \
    X(HosSoucZap, Spin, SHosteC, "", None, 1, 20, 5) \
    X(HosSoucPosl, Spin, SHosteC, "", None, 1, 20, 4) \
    X(HosSoucJak, Combo, SHosteC, "", GtEqLt, 0, 0, 0) \
    X(HosSoucKolik, Spin, SHosteC, "", None, 0, 999, 2) \
    X(HosUmist, Box, SHosteC, "Miejsce w tabelce - v", None, 0, 0, 0) \
    X(HosUmistKolik, Spin, SHosteC, "", None, 1, 5, 1) \
    X(HosUmistKde, Combo, SHosteC, "", Umist, 0, 0, 0) \
    X(HosZtrata, Box, SHosteC, "Strata do 1. miejsca w tabelce", None, 0, 0, 0) \
    X(HosZtrataJak, Combo, SHosteC, "", GtEqLt, 0, 0, 0) \
    X(HosZtrataBodu, Spin, SHosteC, "", None, 0, 100, 5) \
    X(DDomPosl, Box, SDomaciD, "W ostatnich", None, 0, 0, 0) \
    X(DDomPoslZap, Spin, SDomaciD, "", None, 0, 20, 5) \
    X(DDomPoslKolik, Spin, SDomaciD, "", None, 0, 20, 4) \
    X(DDomPoslCo, Combo, SDomaciD, "", PoslCo, 0, 0, 0) \
    X(DDomMax, Box, SDomaciD, "max.", None, 0, 0, 0) \
    X(DDomMaxKolik, Spin, SDomaciD, "", None, 0, 20, 5) \
    X(DDomProc, Box, SDomaciD, "Skuteczność w %", None, 0, 0, 0) \
    X(DDomProcJak, Combo, SDomaciD, "", GeLe, 0, 0, 0) \
    X(DDomProcKolik, Spin, SDomaciD, "", None, 0, 100, 75) \
    X(DDomZapasu, Box, SDomaciD, "Rozegrane", None, 0, 0, 0) \
    X(DDomZapasuK, Spin, SDomaciD, "", None, 1, 999, 5) \
    X(DDomDal, Box, SDomaciD, "W ostatnich", None, 0, 0, 0) \
    X(DDomDalZap, Spin, SDomaciD, "", None, 1, 20, 5) \
    X(DDomDalPosl, Spin, SDomaciD, "", None, 1, 20, 4) \
    X(DDomDalJak, Combo, SDomaciD, "", GtEqLt, 0, 0, 0) \
    X(DDomDalKolik, Spin, SDomaciD, "", None, 0, 999, 2) \
    X(DDomDos, Box, SDomaciD, "W ostatnich", None, 0, 0, 0) \
    X(DDomDosZap, Spin, SDomaciD, "", None, 1, 20, 5) \
    X(DDomDosPosl, Spin, SDomaciD, "", None, 1, 20, 4) \
    X(DDomDosJak, Combo, SDomaciD, "", GtEqLt, 0, 0, 0) \
    X(DDomDosKolik, Spin, SDomaciD, "", None, 0, 999, 2) \
    X(DDomSouc, Box, SDomaciD, "W ostatnich", None, 0, 0, 0) \
    X(DDomSoucZap, Spin, SDomaciD, "", None, 1, 20, 5) \
    X(DDomSoucPosl, Spin, SDomaciD, "", None, 1, 20, 4) \
    X(DDomSoucJak, Combo, SDomaciD, "", GtEqLt, 0, 0, 0) \
    X(DDomSoucKolik, Spin, SDomaciD, "", None, 0, 999, 2) \
    X(DomaAnd, Radio, SDomaciD, "Nastawienie ”Goście wyjazd” zastosuj RÓWNIEŻ", None, 0, 0, 1) \
    X(DomaOr, Radio, SDomaciD, "Nastawienie ”Goście wyjazd” NIEMUSI zostać zpełnione", None, 0, 0, 0) \
    X(HHosPosl, Box, SHosteV, "W ostatnich", None, 0, 0, 0) \
    X(HHosPoslZap, Spin, SHosteV, "", None, 0, 20, 5) \
    X(HHosPoslKolik, Spin, SHosteV, "", None, 0, 20, 4) \
    X(HHosPoslCo, Combo, SHosteV, "", PoslCo, 0, 0, 0) \
    X(HHosMax, Box, SHosteV, "max.", None, 0, 0, 0) \
    X(HHosMaxKolik, Spin, SHosteV, "", None, 0, 20, 5) \
    X(HHosProc, Box, SHosteV, "Skuteczność w %", None, 0, 0, 0) \
    X(HHosProcJak, Combo, SHosteV, "", GeLe, 0, 0, 0) \
    X(HHosProcKolik, Spin, SHosteV, "", None, 0, 100, 75) \
    X(VHosZapasu, Box, SHosteV, "Rozegrane", None, 0, 0, 0) \
    X(VHosZapasuK, Spin, SHosteV, "", None, 1, 999, 5) \
    X(HHosDal, Box, SHosteV, "W ostatnich", None, 0, 0, 0) \
    X(HHosDalZap, Spin, SHosteV, "", None, 1, 20, 5) \
    X(HHosDalPosl, Spin, SHosteV, "", None, 1, 20, 4) \
    X(HHosDalJak, Combo, SHosteV, "", GtEqLt, 0, 0, 0) \
    X(HHosDalKolik, Spin, SHosteV, "", None, 0, 999, 2) \
    X(HHosDos, Box, SHosteV, "W ostatnich", None, 0, 0, 0) \
    X(HHosDosZap, Spin, SHosteV, "", None, 1, 20, 5) \
    X(HHosDosPosl, Spin, SHosteV, "", None, 1, 20, 4) \
    X(HHosDosJak, Combo, SHosteV, "", GtEqLt, 0, 0, 0) \
    X(HHosDosKolik, Spin, SHosteV, "", None, 0, 999, 2) \
    X(HHosSouc, Box, SHosteV, "W ostatnich", None, 0, 0, 0) \
    X(HHosSoucZap, Spin, SHosteV, "", None, 1, 20, 5) \
    X(HHosSoucPosl, Spin, SHosteV, "", None, 1, 20, 4) \
    X(HHosSoucJak, Combo, SHosteV, "", GtEqLt, 0, 0, 0) \
    X(HHosSoucKolik, Spin, SHosteV, "", None, 0, 999, 2) \
    X(MuselPoslZap, Box, SPosledni, "Mecz rozegrany", None, 0, 0, 0) \
    X(DCPoslZ, Box, SPosledni, "Gospod.", None, 0, 0, 0) \
    X(DCPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(DCPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(DCPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(HCPoslZ, Box, SPosledni, "Goście", None, 0, 0, 0) \
    X(HCPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(HCPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(HCPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(DDPoslZ, Box, SPosledni, "Gosp u s.", None, 0, 0, 0) \
    X(DDPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(DDPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(DDPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(HDPoslZ, Box, SPosledni, "Gośc.u s", None, 0, 0, 0) \
    X(HDPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(HDPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(HDPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(DVPoslZ, Box, SPosledni, "Gosp. W", None, 0, 0, 0) \
    X(DVPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(DVPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(DVPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(HVPoslZ, Box, SPosledni, "Gośc. W", None, 0, 0, 0) \
    X(HVPoslZCO, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(HVPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(HVPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(VCPoslZ, Box, SPosledni, "Wzajemny - gosp.", None, 0, 0, 0) \
    X(VCPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(VCPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(VCPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(VDPoslZ, Box, SPosledni, "Wzajemny U - gosp.\n", None, 0, 0, 0) \
    X(VDPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(VDPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(VDPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(VVPoslZ, Box, SPosledni, "Wzajemny W - gosp.", None, 0, 0, 0) \
    X(VVPoslZCo, Combo, SPosledni, "", VyslCo, 0, 0, 1) \
    X(VVPoslZJak, Combo, SPosledni, "", GolJak, 0, 0, 0) \
    X(VVPoslZKolik, Spin, SPosledni, "", None, 0, 20, 1) \
    X(DDomMinZapas, Box, SPosledni, "Ostatni mecz rozegrany", None, 0, 0, 0) \
    X(DDomMinZapasKde, Combo, SPosledni, "", Kde, 0, 0, 0) \
    X(HHosMinZapas, Box, SPosledni, "Ostatni mecz rozegrany", None, 0, 0, 0) \
    X(HHosMinZapasKde, Combo, SPosledni, "", Kde, 0, 0, 1) \
    X(DDomDalZapas, Box, SPosledni, "Następne spotkanie będzie", None, 0, 0, 0) \
    X(DDomDalZapasKde, Combo, SPosledni, "", Kde, 0, 0, 0) \
    X(HHosDalZapas, Box, SPosledni, "Następne spotkanie będzie", None, 0, 0, 0) \
    X(HHosDalZapasKde, Combo, SPosledni, "", Kde, 0, 0, 1) \
    X(GDC, Box, SGoly, "Gosp.", None, 0, 0, 0) \
    X(GDCJak, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(GDCKolik, Real, SGoly, "", None, 0, 999, "2.5") \
    X(GDD, Box, SGoly, "Gosp. u s.", None, 0, 0, 0) \
    X(GDDJak, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(GDDKolik, Real, SGoly, "", None, 0, 999, "2.5") \
    X(GHC, Box, SGoly, "Gośc.", None, 0, 0, 0) \
    X(GHCJak, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(GHCKolik, Real, SGoly, "", None, 0, 999, "2.5") \
    X(GHV, Box, SGoly, "Goście W", None, 0, 0, 0) \
    X(GHVJak, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(GHVKolik, Real, SGoly, "", None, 0, 999, "2.5") \
    X(VGDC, Box, SGoly, "Gosp.", None, 0, 0, 0) \
    X(VGDCJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(VGDCKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(VGDD, Box, SGoly, "Gosp. u s.", None, 0, 0, 0) \
    X(VGDDJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(VGDDKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(VGHC, Box, SGoly, "Gośc.", None, 0, 0, 0) \
    X(VGHCJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(VGHCKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(VGHV, Box, SGoly, "Goście W", None, 0, 0, 0) \
    X(VGHVJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(VGHVKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(OGDC, Box, SGoly, "Gosp.", None, 0, 0, 0) \
    X(OGDCJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(OGDCKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(OGDD, Box, SGoly, "Gosp. u s.", None, 0, 0, 0) \
    X(OGDDJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(OGDDKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(OGHC, Box, SGoly, "Gośc.", None, 0, 0, 0) \
    X(OGHCJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(OGHCKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(OGHV, Box, SGoly, "Goście W", None, 0, 0, 0) \
    X(OGHVJAK, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(OGHVKOLIK, Real, SGoly, "", None, 0, 999, "2.5") \
    X(GV, Box, SGoly, "Wsz.", None, 0, 0, 0) \
    X(GVJak, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(GVKolik, Real, SGoly, "", None, 0, 999, "2.5") \
    X(GVD, Box, SGoly, "U gosp.", None, 0, 0, 0) \
    X(GVDJak, Combo, SGoly, "", GeLt, 0, 0, 1) \
    X(GVDKolik, Real, SGoly, "", None, 0, 999, "2.5") \
    X(VysledekD, Spin, SVysledek, "", None, 0, 999, 1) \
    X(VysledekH, Spin, SVysledek, "", None, 0, 999, 0) \
    X(VyslDC, Box, SVysledek, "Gospodarze ws. X", None, 0, 0, 0) \
    X(VyslDCJak, Combo, SVysledek, "", GeLt, 0, 0, 0) \
    X(VyslDCKolik, Spin, SVysledek, "", None, 0, 100, 30) \
    X(VyslHC, Box, SVysledek, "Y prz. Gościom", None, 0, 0, 0) \
    X(VyslHCJak, Combo, SVysledek, "", GeLt, 0, 0, 0) \
    X(VyslHCKolik, Spin, SVysledek, "", None, 0, 100, 30) \
    X(VyslDD, Box, SVysledek, "Gospodarze ws. X", None, 0, 0, 0) \
    X(VyslDDJak, Combo, SVysledek, "", GeLt, 0, 0, 0) \
    X(VyslDDKolik, Spin, SVysledek, "", None, 0, 100, 30) \
    X(VyslHV, Box, SVysledek, "Y prz. Gościom", None, 0, 0, 0) \
    X(VyslHVJak, Combo, SVysledek, "", GeLt, 0, 0, 0) \
    X(VyslHVKolik, Spin, SVysledek, "", None, 0, 100, 30) \
    X(VyslCANebo, Combo, SVysledek, "", AndOr, 0, 0, 0) \
    X(VyslDANebo, Combo, SVysledek, "", AndOr, 0, 0, 0) \
    X(CastKdy, Spin, SCast, "", None, 0, 999, 1) \
    X(CastDC, Box, SCast, "Gosp.", None, 0, 0, 0) \
    X(CastDCJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastDCZapas, Box, SCast, "spotkanie", None, 0, 0, 0) \
    X(CastDCZapasJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastDCPorovnani, Combo, SCast, "", GeLt, 0, 0, 0) \
    X(CastDCKolik, Spin, SCast, "", None, 0, 100, 20) \
    X(CastDD, Box, SCast, "Gosp. u s.", None, 0, 0, 0) \
    X(CastDDJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastDDZapas, Box, SCast, "spotkanie", None, 0, 0, 0) \
    X(CastDDZapasJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastDDPorovnani, Combo, SCast, "", GeLt, 0, 0, 0) \
    X(CastDDKolik, Spin, SCast, "", None, 0, 100, 20) \
    X(CastHC, Box, SCast, "Gośc.", None, 0, 0, 0) \
    X(CastHCJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastHCZapas, Box, SCast, "spotkanie", None, 0, 0, 0) \
    X(CastHCZapasJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastHCPorovnani, Combo, SCast, "", GeLt, 0, 0, 0) \
    X(CastHCKolik, Spin, SCast, "", None, 0, 100, 20) \
    X(CastHV, Box, SCast, "Goście W", None, 0, 0, 0) \
    X(CastHVJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastHVZapas, Box, SCast, "spotkanie", None, 0, 0, 0) \
    X(CastHVZapasJak, Combo, SCast, "", CastVysl, 0, 0, 0) \
    X(CastHVPorovnani, Combo, SCast, "", GeLt, 0, 0, 0) \
    X(CastHVKolik, Spin, SCast, "", None, 0, 100, 20) \
    X(CastKolik, Box, SCast, "Rozegrano conajmniej", None, 0, 0, 0) \
    X(CastKolikZapasu, Spin, SCast, "", None, 0, 100, 5) \
    X(KdyGolyOd, Spin, SKdyGoly, "", None, 0, 100, 0) \
    X(KdyGolyDo, Spin, SKdyGoly, "", None, 0, 100, 20) \
    X(KdyGolyDC, Box, SKdyGoly, "Gospodarze w sumie strzelą w", None, 0, 0, 0) \
    X(KdyGolyDCJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyDCKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(KdyGolyDD, Box, SKdyGoly, "Gospodarze u siebiee strzelą w", None, 0, 0, 0) \
    X(KdyGolyDDJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyDDKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(KdyGolyHC, Box, SKdyGoly, "Goście w sumie strzelą w", None, 0, 0, 0) \
    X(KdyGolyHCJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyHCKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(KdyGolyHV, Box, SKdyGoly, "Goście na wyjazde strzelą w", None, 0, 0, 0) \
    X(KdyGolyHVJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyHVKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(KdyGolyDosDC, Box, SKdyGoly, "Gospodarze w sumie otrzyma w", None, 0, 0, 0) \
    X(KdyGolyDosDCJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyDosDCKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(KdyGolyDosDD, Box, SKdyGoly, "Gospodarze u siebie otrzyma w", None, 0, 0, 0) \
    X(KdyGolyDosDDJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyDosDDKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(KdyGolyDosHC, Box, SKdyGoly, "Goście w sumie otrzyma w", None, 0, 0, 0) \
    X(KdyGolyDosHCJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyDosHCKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(KdyGolyDosHV, Box, SKdyGoly, "Goście na wyjazde otrzyma w", None, 0, 0, 0) \
    X(KdyGolyDosHVJak, Combo, SKdyGoly, "", GeLt, 0, 0, 0) \
    X(KdyGolyDosHVKolik, Spin, SKdyGoly, "", None, 0, 100, 50) \
    X(PGDDC, Box, S1G, "Gospodarze w sumie strzelą w", None, 0, 0, 0) \
    X(PGDDCJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGDDCKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(PGDDD, Box, S1G, "Gospodarze u siebiee strzelą w", None, 0, 0, 0) \
    X(PGDDDJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGDDDKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(PGDHC, Box, S1G, "Goście w sumie strzelą w", None, 0, 0, 0) \
    X(PGDHCJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGDHCKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(PGDHV, Box, S1G, "Goście na wyjazde strzelą w", None, 0, 0, 0) \
    X(PGDHVJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGDHVKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(PGSDC, Box, S1G, "Gospodarze w sumie otrzyma w", None, 0, 0, 0) \
    X(PGSDCJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGSDCKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(PGSDD, Box, S1G, "Gospodarze u siebie otrzyma w", None, 0, 0, 0) \
    X(PGSDDJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGSDDKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(PGSHC, Box, S1G, "Goście w sumie otrzyma w", None, 0, 0, 0) \
    X(PGSHCJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGSHCKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(PGSHV, Box, S1G, "Goście na wyjazde otrzyma w", None, 0, 0, 0) \
    X(PGSHVJak, Combo, S1G, "", GeLt, 0, 0, 0) \
    X(PGSHVKolik, Spin, S1G, "", None, 0, 100, 50) \
    X(Kurz, Box, SKursy, "Kurs na typ", None, 0, 0, 0) \
    X(KurzJaky, Combo, SKursy, "", KurzJaky, 0, 0, -1) \
    X(KurzOd, Real, SKursy, "", None, 0, 0, "1.5") \
    X(KurzDo, Real, SKursy, "", None, 0, 0, "1.9") \
    X(Kurz1, Box, SKursy, "Kurs na typ", None, 0, 0, 0) \
    X(KurzJaky1, Combo, SKursy, "", KurzJaky, 0, 0, -1) \
    X(KurzOd1, Real, SKursy, "", None, 0, 0, "1.5") \
    X(KurzDo1, Real, SKursy, "", None, 0, 0, "1.9") \
    X(Kurz2, Box, SKursy, "Kurs na typ", None, 0, 0, 0) \
    X(KurzJaky2, Combo, SKursy, "", KurzJaky, 0, 0, -1) \
    X(KurzOd2, Real, SKursy, "", None, 0, 0, "1.5") \
    X(KurzDo2, Real, SKursy, "", None, 0, 0, "1.9") \
    X(Hladina, Box, SKursy, "Linia kursowa jest wyższa niż", None, 0, 0, 0) \
    X(HladinaP, Spin, SKursy, "", None, 70, 150, 87) \
    X(HladinaVse, Box, SKursy, "Linia wszystkich kursów jest wyższa niż", None, 0, 0, 0) \
    X(HladinaVseP, Spin, SKursy, "", None, 70, 150, 88) \
    X(VyssiKurs, Box, SKursy, "Najwyższy kurs ma być większy niż średnia kursowa o", None, 0, 0, 0) \
    X(VyssiKursP, Spin, SKursy, "", None, 0, 150, 15) \
    X(ZvyseniKursu, Box, SKursy, "Pierwotnie wypisany kurs ma zostać POWIĘKSZONY co najmniej o", None, 0, 0, 0) \
    X(ZvyseniKursuP, Spin, SKursy, "", None, 0, 150, 20) \
    X(SnizeniKursu, Box, SKursy, "Pierwotnie wypisany kurs ma zostać obniżony co najmniej o", None, 0, 0, 0) \
    X(SnizeniKursuP, Spin, SKursy, "", None, 0, 150, 20) \
    X(Prognoza, Box, SPrognoza, "Prognoza utworzona Zondalem ma być w granicach", None, 0, 0, 0) \
    X(PrognozaOd, Spin, SPrognoza, "", None, -999, 999, 0) \
    X(PrognozaDo, Spin, SPrognoza, "", None, -999, 999, 999) \
    X(PrgAbsol, Box, SPrognoza, "Nie rozróżniać prognozę (gospodarze x goście)", None, 0, 0, 0) \
    X(JenTipZondalu, Box, SPrognoza, "Typ Zondala", None, 0, 0, 0) \
    X(JakyTipZondalu, Combo, SPrognoza, "", TipZondalu, 0, 0, 0) \
    X(StejnyTip, Box, SPrognoza, "Typ przeciw podobnym jest taki sam jak typ Zondala", None, 0, 0, 0) \
    X(Vzajemne, Box, SVzajemne, "Filtrować według spotkań wzajemnych", None, 0, 0, 0) \
    X(VzajemneProc, Spin, SVzajemne, "", None, 0, 100, 50) \
    X(CBVRemiza, Box, SVzajemne, "Remis był w", None, 0, 0, 0) \
    X(CBVRemizaJak, Combo, SVzajemne, "", GeLt, 0, 0, -1) \
    X(CBVRemizaKolik, Spin, SVzajemne, "", None, 0, 100, 30) \
    X(VzajemneLet, Spin, SVzajemne, "", None, 1, 99, 2) \
    X(VzajMin, Spin, SVzajemne, "", None, 1, 99, 1) \
    X(StejnaSoutez, Box, SVzajemne, "Bilans liczyć tylko z zaznaczonej rozgrywki", None, 0, 0, 0) \
    X(VzajDomaci, Box, SVzajemne, "Skuteczność zliczyć tylko dla gospodarzy", None, 0, 0, 1) \
    X(VzajVse, Radio, SVzajemne, "Do bilansu spotkania rozgrywane u siebie i na wyjeździe", None, 0, 0, 1) \
    X(VzajDoma, Radio, SVzajemne, "Wliczyć  spotkania tylko w jednakowej kolejności jak dane spotkanie", None, 0, 0, 0) \
    X(Rozdil, Box, STabulka, "Filtrować według różnicy „Gospodarze” - „Goście”:", None, 0, 0, 0) \
    X(RozdUmist, Radio, STabulka, "zajęte miejsce w tabelce", None, 0, 0, 1) \
    X(RozdUsp, Radio, STabulka, "skuteczność w spotkaniach za wybrany okres (Nastaw)", None, 0, 0, 0) \
    X(RozdBody, Radio, STabulka, "uzyskanych punktów", None, 0, 0, 0) \
    X(RozdTenis, Radio, STabulka, "najlepsze miejsce w historycznym rankingu - tenis!", None, 0, 0, 0) \
    X(RozdUspKolik, Spin, STabulka, "", None, -9999, 9999, 0) \
    X(RozdBodyKolik, Spin, STabulka, "", None, -9999, 9999, 10) \
    X(RozdAbsolutne, Box, STabulka, "Wziąć pod uwagę NAJWYŻSZĄ wartość różnicy", None, 0, 0, 0) \
    X(FavDC, Box, SFavorit, "Gosp.", None, 0, 0, 0) \
    X(FavDCJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(FavDCKolik, Spin, SFavorit, "", None, 0, 100, 50) \
    X(FavHC, Box, SFavorit, "Gośc.", None, 0, 0, 0) \
    X(FavHCJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(FavHCKolik, Spin, SFavorit, "", None, 0, 100, 50) \
    X(FavDD, Box, SFavorit, "Gosp. u s.", None, 0, 0, 0) \
    X(FavDDJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(FavDDKolik, Spin, SFavorit, "", None, 0, 100, 50) \
    X(FavHV, Box, SFavorit, "Goście W", None, 0, 0, 0) \
    X(FavHVJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(FavHVKolik, Spin, SFavorit, "", None, 0, 100, 50) \
    X(OutDC, Box, SFavorit, "Gosp.", None, 0, 0, 0) \
    X(OutDCJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(OutDCKolik, Spin, SFavorit, "", None, 0, 100, 25) \
    X(OutHC, Box, SFavorit, "Gośc.", None, 0, 0, 0) \
    X(OutHCJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(OutHCKolik, Spin, SFavorit, "", None, 0, 100, 25) \
    X(OutDD, Box, SFavorit, "Gosp. u s.", None, 0, 0, 0) \
    X(OutDDJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(OutDDKolik, Spin, SFavorit, "", None, 0, 100, 25) \
    X(OutHV, Box, SFavorit, "Goście W", None, 0, 0, 0) \
    X(OutHVJak, Combo, SFavorit, "", GeLt, 0, 0, 0) \
    X(OutHVKolik, Spin, SFavorit, "", None, 0, 100, 25) \
    X(FavKurs, Real, SFavorit, "", None, 0, 0, "1.5") \
    X(OutKurs, Real, SFavorit, "", None, 0, 0, "3.5") \
    X(FavOutZapasu, Box, SFavorit, "Rozegrano minimum", None, 0, 0, 0) \
    X(FavOutZapasuKolik, Spin, SFavorit, "", None, 1, 99, 3) \
    X(CBProti, Box, SSouperi, "Typuj spotkanie, jeżeli bilans zespołu lepszy chociaż o", None, 0, 0, 0) \
    X(ProtiOKolik, Spin, SSouperi, "", None, 0, 100, 20) \
    X(CBUkazProti, Box, SSouperi, "Przeciw podobnym", None, 0, 0, 0) \
    X(MezProti, Spin, SSouperi, "", None, 0, 100, 20) \
    X(ProtiOdKdy, Radio, SSouperi, "od dnia", None, 0, 0, 1) \
    X(ProtiKdy, Date, SSouperi, "", None, 0, 0, 0) \
    X(ProtiMesicu, Radio, SSouperi, "z ostatnich", None, 0, 0, 0) \
    X(ProtiKolikMesicu, Spin, SSouperi, "", None, 1, 999, 12) \
    X(MinZap, Spin, SSouperi, "", None, 1, 999, 3) \
    X(StejnyPovrch, Box, SSouperi, "W tenisie wliczyć spotkania tylko na zaznaczonej nawierzchni", None, 0, 0, 0) \
    X(CBSouperiKdy, Box, SSouperi, "Typuj tylko wtedy, kiedy bilans jest korzystniejszy dla", None, 0, 0, 0) \
    X(CBSouperiKdyJak, Combo, SSouperi, "", Souperi, 0, 0, 0) \
    X(JsouTymy, Box, STymy, "Znajdź tylko spotkania ze spisu:", None, 0, 0, 0) \
    X(CBObaTymy, Combo, STymy, "", ObaTymy, 0, 0, 0) \
    X(TXTTym, Label, STymy, "(klikni, żeby utworzyć spis)", None, 0, 0, "") \
    X(UTymySezona, Combo, STymy, "", Sezona, 0, 0, 4) \
    X(UTymyDomaci, Box, STymy, "Gospod.", None, 0, 0, 0) \
    X(UTymyHoste, Box, STymy, "Goście", None, 0, 0, 0) \
    X(UTymyANebo, Combo, STymy, "", TLub, 0, 0, 1) \
    X(UTymyZapasu, Spin, STymy, "", None, 1, 99, 5) \
    X(UTymyDCVyher, Box, STymy, "Zwyc.", None, 0, 0, 0) \
    X(UTymyDCVyherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyDCVyherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyDCRemiz, Box, STymy, "Remis", None, 0, 0, 0) \
    X(UTymyDCRemizJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyDCRemizKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyDCProher, Box, STymy, "Porażek", None, 0, 0, 0) \
    X(UTymyDCProherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyDCProherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyDDVyher, Box, STymy, "U Zwyci.", None, 0, 0, 0) \
    X(UTymyDDVyherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyDDVyherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyDDRemiz, Box, STymy, "U Remis", None, 0, 0, 0) \
    X(UTymyDDRemizJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyDDRemizKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyDDProher, Box, STymy, "U Poraż.", None, 0, 0, 0) \
    X(UTymyDDProherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyDDProherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyHCVyher, Box, STymy, "Zwyc.", None, 0, 0, 0) \
    X(UTymyHCVyherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyHCVyherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyHCRemiz, Box, STymy, "Remis", None, 0, 0, 0) \
    X(UTymyHCRemizJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyHCRemizKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyHCProher, Box, STymy, "Porażek", None, 0, 0, 0) \
    X(UTymyHCProherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyHCProherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyHVVyher, Box, STymy, "N Zwyc.", None, 0, 0, 0) \
    X(UTymyHVVyherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyHVVyherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyHVRemiz, Box, STymy, "N Remis", None, 0, 0, 0) \
    X(UTymyHVRemizJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyHVRemizKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(UTymyHVProher, Box, STymy, "N Poraż.", None, 0, 0, 0) \
    X(UTymyHVProherJak, Combo, STymy, "", GeLt, 0, 0, 0) \
    X(UTymyHVProherKolik, Spin, STymy, "", None, 0, 100, 50) \
    X(SoutezVysledky, Box, StrSouteze, "Częstotliwość wyników w rozgr.", None, 0, 0, 0) \
    X(SVyslLetosni, Radio, StrSouteze, "Aktualny", None, 0, 0, 1) \
    X(SVyslLetosniMinula, Radio, StrSouteze, "Aktualny i ostatni", None, 0, 0, 0) \
    X(SVyslMinula, Radio, StrSouteze, "Ostatni", None, 0, 0, 0) \
    X(SVyslDomaci, Box, StrSouteze, "Wygrana gospod.", None, 0, 0, 0) \
    X(SVyslDomaciJak, Combo, StrSouteze, "", GeLt, 0, 0, 0) \
    X(SVyslDomaciKolik, Spin, StrSouteze, "", None, 0, 100, 50) \
    X(SVyslRemiza, Box, StrSouteze, "Remis", None, 0, 0, 0) \
    X(SVyslRemizaJak, Combo, StrSouteze, "", GeLt, 0, 0, 0) \
    X(SVyslRemizaKolik, Spin, StrSouteze, "", None, 0, 100, 50) \
    X(SVyslHoste, Box, StrSouteze, "Wygrana gości", None, 0, 0, 0) \
    X(SVyslHosteJak, Combo, StrSouteze, "", GeLt, 0, 0, 0) \
    X(SVyslHosteKolik, Spin, StrSouteze, "", None, 0, 100, 50) \
    X(DFav, Combo, STenis, "", Povrch, 0, 0, 0) \
    X(HFav, Combo, STenis, "", Povrch, 0, 0, 0) \
    X(Vyska, Box, STenis, "Gracz jest wysoki", None, 0, 0, 0) \
    X(VyskaJak, Combo, STenis, "", Vyska, 0, 0, 0) \
    X(VyskaKolik, Spin, STenis, "", None, 0, 250, 15) \
    X(CBSkrec, Box, STenis, "Krecz za", None, 0, 0, 0) \
    X(CBSkrecKdy, Spin, STenis, "", None, 1, 999, 30) \
    X(CBSkrecDom, Box, STenis, "gospodarze", None, 0, 0, 0) \
    X(CBSkrecDomJak, Combo, STenis, "", TakNie, 0, 0, 1) \
    X(CBSkrecHos, Box, STenis, "na wyj.", None, 0, 0, 0) \
    X(CBSkrecHosJak, Combo, STenis, "", TakNie, 0, 0, 1) \
    X(FiltrovatTenis, Box, STenis, "Filtr pro tenis", None, 0, 0, 0) \
    X(TenisVynechat, Box, STenis, "Ignoruj tenis", None, 0, 0, 0) \
    X(TenisJen, Box, STenis, "Tylko tenis", None, 0, 0, 0) \
    X(TenisDvouhry, Box, STenis, "Gry pojed.", None, 0, 0, 1) \
    X(TenisMuzi, Box, STenis, "Mężcz.", None, 0, 0, 1) \
    X(CBAntuka, Box, STenis, "Ceglasta", None, 0, 0, 1) \
    X(CBHala, Box, STenis, "Hala", None, 0, 0, 1) \
    X(TenisCtyrhry, Box, STenis, "Deble", None, 0, 0, 0) \
    X(TenisZeny, Box, STenis, "Kobiety", None, 0, 0, 1) \
    X(CBTvrdy, Box, STenis, "Twarda", None, 0, 0, 1) \
    X(CBTrava, Box, STenis, "Trawa", None, 0, 0, 1) \
    X(CBJenPovrch, Box, STenis, "Analizuj tylko wybraną nawierzchnię", None, 0, 0, 0) \
    X(CBNasazeny, Box, STenis, "Rozstawiony", None, 0, 0, 0) \
    X(CBNasazenyJak, Combo, STenis, "", Hraci, 0, 0, 0) \
    X(CBKvalifikant, Box, STenis, "Kwalifikant", None, 0, 0, 0) \
    X(CBKvalifikantJak, Combo, STenis, "", Hraci, 0, 0, 0) \
    X(TenisDotace, Box, STenis, "Pula nagród conajmniej", None, 0, 0, 1) \
    X(TenisDotaceKolik, Spin, STenis, "", None, 0, 9999, 25) \
    X(TenisDomaci, Box, STenis, "V spotkaniu gospodar", None, 0, 0, 0) \
    X(TenisDomaciCB, Combo, STenis, "", TenisDomaci, 0, 0, 0) \
    X(NapricSoutezemi, Box, SNastaveni, "Analizę przeprowadzić z wszystkich rozgrywek", None, 0, 0, 1) \
    X(NapricSezonami, Box, SNastaveni, "Analizę przeprowadzić dla sezonów jednej rozgrywki", None, 0, 0, 0) \
    X(CBSouvisle, Box, SNastaveni, "Seria wyników trwa tyle spotkań ile jest wpisanych", None, 0, 0, 0) \
    X(CBOtocFavority, Box, SNastaveni, "Faworyt traktowany jako gospodarz przy spotk. na neutraln. boisk.", None, 0, 0, 0) \
    X(CBNePlayOff, Box, SNastaveni, "Pomiń spotkania play-off (i w analizie)", None, 0, 0, 0) \
    X(ZaKolikDnu, Spin, SNastaveni, "Ile dni przed spotkaniem wliczyć do bilansu", None, 1, 9999, 100) \
    X(VahaPlus, Spin, SNastaveni, "Wartość filtra,jeżeli spotkanie odpowiada warunkowi", None, -100, 100, 1) \
    X(VahaMinus, Spin, SNastaveni, "Wartość filtra,jeżeli spotkanie NIEodpowiada warunkowi", None, -100, 100, -1)

// clang-format on

// The editor's labels that texts quote (the summary), with their sheet and caption.
// L(name, sheet, caption)
// clang-format off
#define ZONDAL_FILTER_LABELS(L) \
    L(LPrvniHrac, STenis, "Pierwszy gracz") \
    L(LDruhyHrac, STenis, "Drugi gracz") \
    L(LTisUSD, STenis, "tis. USD") \
    L(LJeMezi, SKursy, "w gran.") \
    L(TXTPoslZapas, SPosledni, "Wynik ostatn. spotkania") \
    L(L1G, S1G, "Czy zespół strzeli/otrzyma pierwszą bramkę (+ 1. set)") \
    L(LPadaji, SKdyGoly, "W których minutach zostają strzelone bramki") \
    L(LCast, SCast, "Wynik części spotkania +lub wynik końcowy") \
    L(LCastZapasu, SCast, "część spotkania") \
    L(TXTFav, SFavorit, "Bilans zespołu - favorit\n") \
    L(TXTOut, SFavorit, "Bilans zespołu - outsider\n") \
    L(LUspZeVzaj, SVzajemne, "Zespół powinień być skuteczny we wspólnych spotaniach") \
    L(LBilZLet, SVzajemne, "Bilans zliczony z ostatnich") \
    L(LLet, SVzajemne, "let") \
    L(LAlesponO, SVzajemne, "Musi zostać rozegranych co najmniej") \
    L(LVzajZap, SVzajemne, "wzajemnych spotkań") \
    L(LVMezich, STabulka, "Różnica ma być w granicach") \
    L(Label5, StrSouteze, "Sezon") \
    L(TXTAlespon, STymy, "Minim.") \
    L(TXTZap, STymy, "sp.") \
    L(LSoucet, SGoly, "Średnia bramek w spotkaniach") \
    L(LVstrelene, SGoly, "Średnia wstrzelonych bramek w spotkaniach") \
    L(LObdrzene, SGoly, "Średnia otrzymanych bramek w spotkaniach") \
    L(LSoucetV, SGoly, "Średnia ilość bramek we wzajemnych spotkaniach")
// clang-format on
