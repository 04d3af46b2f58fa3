/*
 * Turns one table of keys into the program's settings and back: each row names a section and key,
 * how the value is encoded, its default, a correcting rule and a selector for the field it fills.
 * Loading walks the table top to bottom and for each row reads, corrects and stores the value;
 * saving walks the same rows and encodes the fields again. Row order matters, because a rule may
 * set a field that an earlier row has already filled. Saving is refused until a load has
 * completed, and a marker in the file, cleared while loading and set while saving, tells the next
 * start whether this run ended with a save.
 */
#include "store/Nastaveni.h"
#include "store/Session.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <climits>
#include <memory>


namespace {

using enum TDruhKlice;
using TCil = TOdkazNastaveni (*)(TCileNastaveni&);

// The int limits as doubles, because range rules compare the value as a double. They leave one
// side of a range open: with bounds IntMin to 400 and replacement 400, a stored 500 becomes 400
// while 286 stays.
constexpr double IntMin = INT_MIN;
// The open upper side: with bounds 12 to IntMax and replacement 12, a stored 5 becomes 12 and
// larger heights pass unchanged.
constexpr double IntMax = INT_MAX;

// Builds a row with a numeric default. The default is given in the units of the file, not of the
// field: a row in tenths with default 14 fills its field with 1.4. When no default is given it is
// 0, which a yes/no key reads as false. Rules and flags are chained onto the returned row.
constexpr TKlicNastaveni K(const char* sekce, const char* klic, TDruhKlice druh, TCil cil,
                           double vychozi = 0)
{
    TKlicNastaveni k;
    k.sekce = sekce;
    k.klic = klic;
    k.druh = druh;
    k.cil = cil;
    k.vychozi = vychozi;
    return k;
}

// The same row with a text default, for kinds that are read as text. The numeric default stays 0
// and is not used for them.
constexpr TKlicNastaveni KT(const char* sekce, const char* klic, TDruhKlice druh, TCil cil,
                            const char* vychozi = "")
{
    TKlicNastaveni k = K(sekce, klic, druh, cil);
    k.vychoziText = vychozi;
    return k;
}

// A row whose default depends on the day or moment of loading. Only the choice of formula is kept
// in the table; VychoziHodnota computes the value each time it is asked, so the table itself holds
// no date that could grow stale.
constexpr TKlicNastaveni KD(const char* sekce, const char* klic, TDruhKlice druh, TCil cil, TVychozi dyn)
{
    TKlicNastaveni k = K(sekce, klic, druh, cil);
    k.dyn = dyn;
    return k;
}

// Selectors for the table: each expands to a lambda without captures, which converts to a plain
// function pointer, so a row can name a field before any target object exists. The address is
// turned into a TOdkazNastaveni according to the field's type, and that type later decides how the
// value is stored. The macros are undefined right after the table.
#define S(f) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.s.f; }
#define B(f) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.b.f; }
#define V(f) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.v.f; }
#define U(f) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.u.f; }
// Takes a whole member path, not just a name, so a row can reach a nested field such as
// Choice.TipTemplate.
#define G(x) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.ses.x; }

// Sections in the order the reader first meets them; the rows of a section in reading order.
// A row that forces a field right after another key stands just below that key.
const TKlicNastaveni Klice[] = {
    // The update address is the program's own, whatever the file says.
    KT("Aktualizace", "URL", Str, S(URL)).vnutitText(UpdateServiceAddress).s(JenZapis),
    // Obecne
    KT("Obecne", "Oddelovac", Oddelovac, nullptr, ","),
    K("Obecne", "SpoctenySerie", Str, S(SpoctenySerie)),
    K("Obecne", "SpoctenyTabulky", Str, S(SpoctenyTabulky)),
    K("Obecne", "CDV", Bool, S(CDV), 1),
    K("Obecne", "Derby", Bool, S(Derby), 1),
    K("Obecne", "SpecTen", Bool, S(SpecTen), 1),
    K("Obecne", "NasTen", Bool, S(NasTen), 1),
    K("Obecne", "TipyIPrognoza", Bool, S(TipyIPrognoza)),
    K("Obecne", "LevTen", Bool, S(LevTen), 1),
    K("Obecne", "NarTen", Bool, S(NarTen), 1),
    K("Obecne", "UplnaJ", Bool, S(UplnaJ)),
    K("Obecne", "UkazVyhodnoceni", Bool, S(UkazVyhodnoceni)),
    K("Obecne", "KontrolovatPoznamky", Bool, S(KontrolovatPOznamky)).vnutit(1).s(JenZapis),
    K("Obecne", "Zobrazit poradi", Bool, S(ZobrPoradi), 1),
    K("Obecne", "Vse nove bez dotazu", Bool, S(VseNove), 1),
    K("Obecne", "I spolu", Bool, S(ISpolu)),
    K("Obecne", "ZobrPohary", Bool, S(ZobrPohary), 1),
    K("Obecne", "Ukazat poznamky", Bool, S(UkazPoznamky), 1),
    K("Obecne", "Sestavy", Bool, S(Sestavy), 1),
    K("Obecne", "Menit datum", Bool, S(MenitDatum), 1),
    K("Obecne", "Zobrazit tipy", Bool, S(UkazatTipy), 1),
    K("Obecne", "Uvolnit okna", Bool, S(UvolnitOkna)).vnutit(1).s(JenZapis),
    K("Obecne", "Zapasy od", Int, S(ZapasyOd)),
    K("Obecne", "Omezit zapasy", Bool, S(OmezitZapasy), 1),
    KT("Obecne", "Font tabulek", PismoNazev, S(FontTabulky), "MS Sans Serif"),
    K("Obecne", "Font tabulek - velikost", PismoVelikost, S(FontTabulky), 8).mimo(8, 15, 8),
    K("Obecne", "Vyhra", Int, S(Vyhra), 200),
    K("Obecne", "Neodehranych", Int, S(Neodehranych), 14),
    K("Obecne", "Ne kol", Int, S(NeKol), 2),
    K("Obecne", "OpravaVysl", Bool, S(OprVysl), 1),
    K("Obecne", "Kurzy 1 10 0", Bool, S(K110), 1),
    K("Obecne", "Rozdil data", Int, S(MaxRozdilData)).vnutit(30).s(JenZapis),
    K("Obecne", "Nemen dnu", Int, S(NemenDnu)).vnutit(3).s(JenZapis),
    K("Obecne", "Zapasu pro jednoduchy tip", Int, S(JednTipZ), 10),
    // Hraci
    K("Hraci", "MinSes", Str, S(HrMinSes)),
    // Zondal
    K("Zondal", "Ukonceni", Bool, U(MinuleUkoncen), 1).s(ZnackaUkonceni),
    K("Zondal", "Cekej", Int, S(CekejJak), 10),
    K("Zondal", "ZkusPrvni", Int, S(ZkusPrvni)),
    K("Zondal", "ZkusDalsi", Int, S(ZkusDalsi)),
    K("Zondal", "Duplicity", Bool, S(SpustenyDuplicity), 1),
    K("Zondal", "LupaMinSelect", Int, S(LupaMinSelect), 1),
    K("Zondal", "TimeHint", Int, S(TimeHint), 10),
    K("Zondal", "Oken", Pocitadlo, U(Spusteni)),
    K("Zondal", "TiketyDomaci", Int, S(TiketyDomaci), 70),
    K("Zondal", "TiketyHoste", Int, S(TiketyHoste), 70),
    K("Zondal", "TiketyDomaciDW", Int, S(TiketyDomaciDW), 11),
    K("Zondal", "TiketyHosteDW", Int, S(TiketyHosteDW), 11),
    K("Zondal", "SirZeVsechD", Int, S(SirZeVsechD), 120),
    K("Zondal", "SirZeVsechH", Int, S(SirZeVsechH), 120),
    K("Zondal", "Zmena12", Bool, S(Zmena12)),
    K("Zondal", "UpS", Bool, S(UpSoc)),
    K("Zondal", "UpdateUroven", Bool, S(UpdateUroven), 1),
    K("Zondal", "UpgX", Int, S(UpgX), 39942),
    K("Zondal", "NactenUpdateDat", Bool, S(NactenUpdateDat)),
    K("Zondal", "TeckaPredKursem", Bool, S(TeckaPredKursem), 1),
    K("Zondal", "ZmenaHranice", Int, S(ZmenaHranice), 1),
    K("Zondal", "LiveTiket", Int, S(LiveTiket), 1),
    K("Zondal", "SirkaPZobrazeni", Int, S(SirkaPZobrazeni), 286).mimo(IntMin, 400, 400),
    K("Zondal", "PredHodinami", Int, S(PredHodinami), 48),
    K("Zondal", "SipkaUKursu", Bool, S(SipkaUKursu), 1),
    K("Zondal", "PorovnatKPuvodnimu", Bool, S(PorovnatKPuvodnimu), 1),
    K("Zondal", "KdyTabulky", DateTime, S(KdyTabulky)),
    K("Zondal", "KdyTipy", DateTime, S(KdyTipy)),
    K("Zondal", "KdySoubory", DateTime, S(KdySoubory)),
    K("Zondal", "KdyZmenseni", DateTime, S(KdyZmenseni)),
    KD("Zondal", "KdyIndexy", DateTime, S(KdyIndexy), TVychozi::Ted),
    K("Zondal", "KdyIntegrita", DateTime, S(KdyIntegrita)),
    K("Zondal", "OknaNahore", Bool, S(OknaNahore), 1),
    K("Zondal", "MaximalizovatOmezene", Bool, S(MaximalizovatOmezene), 1).vnutit(0),
    K("Zondal", "BarvyZondal", Bool, S(BarvyZondal), 1).vnutit(0),
    K("Zondal", "FortunaCZ", Bool, S(FortunaCZ), 1),
    K("Zondal", "FortunaSK", Bool, S(FortunaSK), 1),
    K("Zondal", "FortunaPL", Bool, S(FortunaPL)),
    K("Zondal", "FortunaHR", Bool, S(FortunaHR)),
    K("Zondal", "Pinnacle", Bool, S(Pinnacle), 1),
    K("Zondal", "Synot", Bool, S(Synot), 1),
    K("Zondal", "Chance", Bool, S(Chance), 1),
    K("Zondal", "AutoVsadit", Bool, S(AutoVsadit)),
    K("Zondal", "AutoVsaditKurs", Int, S(AutoVsaditKurs), 10),
    K("Zondal", "DniUkol", Int, S(DniUkol), 7),
    K("Zondal", "TipyKrokKursu", Setiny, S(TipyKrokKursu), 10),
    K("Zondal", "TipyKrokPrognoz", Int, S(TipyKrokPrognoz), 20),
    K("Zondal", "VyhodnocenyTipyUz", Bool, S(VyhodnocenyTipyUz), 1),
    K("Zondal", "AktHrace", Bool, S(AktHrace), 1),
    K("Zondal", "TipPoradi", Bool, S(TipPoradi)),
    K("Zondal", "TipKursy", Bool, S(TipKursy), 1),
    K("Zondal", "Tip3Kursy", Bool, S(Tip3Kursy), 1),
    K("Zondal", "Bil1Okno", Bool, S(Bil1Okno), 1),
    K("Zondal", "Odkazy", Bool, S(Odkazy), 1),
    K("Zondal", "PoZkracene", Bool, S(PoZkracene), 1),
    K("Zondal", "TopViceK", Bool, S(TopViceK), 1),
    K("Zondal", "TopJednyK", Bool, S(TopJednyK), 1),
    K("Zondal", "TopSpecK", Bool, S(TopSpecK), 1),
    K("Zondal", "TopAnalK", Bool, S(TopAnalK), 1),
    K("Zondal", "TopDetZap", Bool, S(TopDetZap), 1),
    K("Zondal", "JednyKH", Int, S(JednyKH)),
    K("Zondal", "ViceKH", Int, S(ViceKH)),
    K("Zondal", "JednyKL", Int, S(JednyKL), 400),
    K("Zondal", "ViceKL", Int, S(ViceKL), 400),
    K("Zondal", "ExecHint", Bool, S(ExecHint), 1),
    K("Zondal", "DvojklikZeVsech", Bool, S(DvojklikZeVsech), 1),
    K("Zondal", "TakeVyhra", Bool, S(TakeVyhra)),
    K("Zondal", "JenAktKancelar", Bool, S(JenAktKancelar)),
    K("Zondal", "ZKombi", Bool, S(ZKombi)),
    K("Zondal", "UkazKombPismeno", Bool, S(UkazKombPismeno)),
    K("Zondal", "NacitatKursy", Bool, S(NacitatKursy), 1),
    K("Zondal", "ZmenaOdecet", Bool, S(ZmenaOdecet), 1),
    K("Zondal", "ZHint", Bool, S(ZHint)),
    K("Zondal", "BublZap", Int, S(BublZap), 3),
    K("Zondal", "BublDV", Bool, S(BublDV)),
    K("Zondal", "BublSoutez", Bool, S(BublSoutez)),
    K("Zondal", "PoPulnociDnes", Bool, S(PoPulnociDnes)),
    K("Zondal", "AktPrvniAPosledniKurs", Bool, S(AktPrvniAPosledniKurs)).vnutit(0).s(JenZapis),
    K("Zondal", "PriSpusteni", Bool, S(PriSpusteni)),
    K("Zondal", "AktNeptatSe", Bool, S(NeptatSeAutomat)),
    K("Zondal", "TabulkaPred", Bool, S(TabulkaPred), 1),
    K("Zondal", "NaposledMinAktualizace", Bool, S(NaposledMinAktualizace)),
    K("Zondal", "UzijProhlizec", Bool, S(UzijProhlizec)),
    K("Zondal", "JakyProhlizec", Str, S(JakyProhlizec)),
    K("Zondal", "VysledkyPouzeDo", Bool, G(AsOfDateMode)),
    KD("Zondal", "VysledkyPouzeDoKdy", Int, G(AsOfDate), TVychozi::Dnes),
    K("Zondal", "RezimAkt", Int, S(RezimAkt), 103).nahrad(102, 103),
    K("Zondal", "KontrolovatWEB", Bool, S(KontrolovatWEB)),
    K("Zondal", "NovePripojeniJeOK", Bool, S(NovePripojeniJeOK)),
    K("Zondal", "UspesnostBody", Bool, S(UspesnostBody), 1),
    K("Zondal", "NatipovatZeVsech", Bool, S(NatipovatZeVsech)),
    K("Zondal", "SablonaTipu", Int, G(Choice.TipTemplate), 1).nahrad(0, 1),
    K("Zondal", "MinutWEB", Int, S(MinutWEB), -1),
    K("Zondal", "Akt1Kurs", Bool, S(Akt1Kurs)).vnutit(0).s(JenZapis),
    K("Zondal", "NeAktOdeh", Bool, S(NeAktOdehr)),
    K("Zondal", "AktKursIUOd", Bool, S(AktKursIUOd), 1).vnutit(1),
    K("Zondal", "AktPtatSeBT", Bool, S(AktPtatSeBT), 1),
    K("Zondal", "MenitKursy", Bool, S(MenitKursy)),
    K("Zondal", "NePocTabulky", Bool, S(NePocTab), 1),
    K("Zondal", "VlozTip", Bool, S(VlozTip), 1),
    K("Zondal", "PoAktTab", Bool, S(PoAktTab), 1),
    K("Zondal", "PlnaKolo", Bool, S(PlnaKolo), 1),
    K("Zondal", "Tip0", Bool, S(Tip0)),
    K("Zondal", "PocIPl", Bool, S(PocIPl)),
    K("Zondal", "UvDat", Bool, S(DlUvDat)),
    K("Zondal", "MaxSir", Bool, S(MaxSir)),
    K("Zondal", "VybSud", Bool, S(VybSud), 1).vnutit(0),
    K("Zondal", "Neupozornovat", Bool, S(Neupozornovat), 1),
    K("Zondal", "TVsechnySouteze", Bool, S(TVSechnySouteze), 1),
    K("Zondal", "AktSazka", Bool, S(AktSazka), 1),
    K("Zondal", "ZapTStrelci", Bool, S(ZapTStrelci), 1),
    K("Zondal", "ZapTSestavy", Bool, S(ZapTSestavy), 1),
    K("Zondal", "ZapTCisZap", Bool, S(ZapTCisZap)),
    K("Zondal", "ZapTCas", Bool, S(ZapTCas)),
    K("Zondal", "ZapTRozhodci", Bool, S(ZapTRozhodci), 1),
    K("Zondal", "ZapTPolocasy", Bool, S(ZapTPolocasy), 1),
    K("Zondal", "ZapTVylouceni", Bool, S(ZapTVylouceni), 1),
    K("Zondal", "ZapTDivaci", Bool, S(ZapTDivaci), 1),
    K("Zondal", "JenAktivni", Bool, S(JenAktivni), 1),
    KT("Zondal", "FData", Str, S(FData), "d.m.").pravidlem(TPravidlo::BezYY),
    // Serie
    K("Serie", "SerAnt", Bool, S(SerAnt), 1),
    K("Serie", "SerTvr", Bool, S(SerTvr), 1),
    K("Serie", "SerHal", Bool, S(SerHal), 1),
    K("Serie", "SerTra", Bool, S(SerTra), 1),
    K("Serie", "SerHla", Bool, S(SerHla), 1),
    K("Serie", "SerKva", Bool, S(SerKva)),
    K("Serie", "SerDvo", Bool, S(SerDvo), 1),
    K("Serie", "SerCty", Bool, S(SerCty)),
    KD("Serie", "Datum", Float, S(DatSerie), TVychozi::DnesMinusRok),
    // Detaily
    K("Detaily", "Height", Int, S(VyskaDets), 300),
    // Aktualizace
    K("Aktualizace", "Zjistovani", Int, S(AktZjistovani), 1).vnutit(1),
    K("Aktualizace", "HodinaDen", Int, S(AktHodinaDen), 10),
    K("Aktualizace", "Den", Int, S(AktDen), 1),
    K("Aktualizace", "DenMesic", Int, S(AktDenMesic), 5),
    K("Aktualizace", "Zkracena", Int, S(AktZkracena), 7).vnutit(7),
    K("Aktualizace", "Denni", Int, S(AktDenni), 7).vnutit(7),
    K("Aktualizace", "Mesicni", Int, S(AktMesicni)).vnutit(0),
    K("Aktualizace", "Rozlosovani", Int, S(AktRozlosovani), 6).vnutit(7),
    K("Aktualizace", "NVerze", Int, S(AktNVerze), 7).vnutit(7),
    K("Aktualizace", "Detaily", Int, S(AktDetaily), 7),
    K("Aktualizace", "Soupisky", Int, S(AktSoupisky)),
    K("Aktualizace", "NTymu", Int, S(AktNTymu), 6),
    K("Aktualizace", "Rychla", Bool, S(RychlaAktualizace), 1),
    // Tenis
    K("Tenis", "SpecNacitatAkt", Bool, S(SpecNacitatAkt), 1),
    K("Tenis", "SpecKoefRychly", Float, S(SpecKoefRychly), 0.66),
    K("Tenis", "SpecKoefAntuka", Float, S(SpecKoefAntuka), 1.33),
    K("Tenis", "D1", Int, S(D1), 100),
    K("Tenis", "D2", Int, S(D2), 25),
    K("Tenis", "D3", Int, S(D3)),
    // Uvod
    KT("Uvod", "Sport", Str, S(UvodSport), "Fotbal"),
    K("Uvod", "MinVerze", Str, S(MinVerze)).pravidlem(TPravidlo::PrazdnaPoAktTab).s(ZapisVerzi),
    K("Uvod", "DatZprav", Str, S(DatZprav)),
    K("Uvod", "Vlajky", Bool, S(JsouVlajky), 1).vnutit(1),
    K("Uvod", "NabTikety", Bool, S(NabTikety), 1),
    // Zapasy
    K("Zapasy", "VBar", Bool, S(VBar), 1),
    K("Zapasy", "ZobrazitKurzy", Bool, S(ZapasyKurzy)),
    K("Zapasy", "ZobrazitTipy", Bool, S(ZapasyTipy)),
    K("Zapasy", "ZobrazitIDv", Bool, S(ZapasyIDv)),
    K("Zapasy", "ZobrazitNeodehrane", Bool, S(ZapasyNeodehrane), 1),
    K("Zapasy", "ZobrazitPlayOff", Bool, S(ZapasyPlayOff)),
    K("Zapasy", "PanHorni", Int, S(FZPanHorni), 165),
    K("Zapasy", "PanSes", Int, S(FZPanSes), 80),
    K("Zapasy", "PanVylouceni", Int, S(FZPanVylouceni), 54),
    K("Zapasy", "PanPoznamky", Int, S(FZPanPoznamky), 41),
    // Tipovani
    K("Tipovani", "TDer", Bool, S(TDer), 1),
    K("Tipovani", "PSerie", Bool, S(PSerie), 1),
    K("Tipovani", "Rok2C", Bool, S(Rok2C), 1),
    K("Tipovani", "PrvniPismeno", Bool, S(PrvniPismeno), 1),
    K("Tipovani", "SSoutezi", Bool, S(TipySSoutezi)),
    K("Tipovani", "StrVelikost", Int, S(TipyVelikost)),
    K("Tipovani", "ZapasyZ", Int, S(TipyZapasyZ), 2),
    K("Tipovani", "ViceSoutezi", Bool, S(TipyViceSoutezi)),
    K("Tipovani", "ZobrazitKurzy", Bool, S(TipyZobrazitKurzy)),
    K("Tipovani", "UkazPosl", Bool, S(TipyUkazPosl)),
    // Tikety
    K("Tikety", "TiskVklad", Bool, S(TiskVklad), 1),
    K("Tikety", "TiskITymy", Bool, S(TiskITymy)),
    K("Tikety", "Serie", Int, S(TikSer), -1),
    K("Tikety", "Tiket", Int, S(TikTik), -1),
    K("Tikety", "Zobraz", Int, S(TikZobr), 21),
    K("Tikety", "x", Int, S(TiketyX)),
    K("Tikety", "y", Int, S(TiketyY)),
    K("Tikety", "sirka", Int, S(TiketySirka), 262),
    K("Tikety", "vyska", Int, S(TiketyVyska), 480),
    // Rozpakovani
    K("Rozpakovani", "PouzitF", Bool, U(PouzitF)),
    // Tabulka
    K("Tabulka", "HistPlay", Bool, S(HistPlay)),
    K("Tabulka", "MinS", Bool, S(TabMinS), 1),
    K("Tabulka", "SesCelkem", Bool, S(PorSesCelkem), 1),
    K("Tabulka", "SesPosl", Bool, S(PorSesPosl)),
    K("Tabulka", "SesKri", Bool, S(PorSesKri)),
    K("Tabulka", "SesDoma", Bool, S(PorSesDoma), 1),
    K("Tabulka", "SesVenku", Bool, S(PorSesVenku), 1),
    K("Tabulka", "SesCasti", Bool, S(PorSesCasti), 1),
    K("Tabulka", "Sila", Bool, S(UkazSilu), 1),
    K("Tabulka", "Uspesnost", Bool, S(UkazUspesnost)),
    K("Tabulka", "Pravda", Bool, S(UkazPravdu), 1),
    K("Tabulka", "Prodlouzeni", Bool, S(UkazProdlouzeni)),
    // ZadSout
    K("ZadSout", "Sesk", Bool, S(ZadSoutSesk), 1),
    // Sest
    K("Sest", "Ukaz", Bool, S(SestUkaz)),
    K("Tabulka", "Tipy", Bool, S(TabTipovat)).vnutit(1).s(JenZapis),
    // Uvodni
    K("Uvodni", "Hledat omezeni", Bool, U(HledatOmezeniZaskrtnuto)),
    K("Uvodni", "Kval", Bool, U(MKvalifikaceZaskrtnuto)),
    K("Uvodni", "Skryt", Bool, U(MSkrytZaskrtnuto)),
    K("Uvodni", "Soutez", Int, U(Sout)),
    K("Uvodni", "SoutezS", Int, U(SoutSez), 2003),
    K("Uvodni", "CDROM", Str, S(CDRom)),
    // Poradi
    K("Poradi", "KMesicu", Int, S(KMesicu), 3),
    // NoveZapasy
    K("NoveZapasy", "ZobrazitKurzy", Bool, S(NoveZKurzy)),
    K("NoveZapasy", "NeSetyMysi", Bool, S(NeSetyMysi)),
    K("NoveZapasy", "DuplZap", Bool, S(DuplZap)),
    // Lista
    K("Lista", "Schovavat", Bool, S(ListaSchovavat), 1),
    K("Lista", "NaVrchu", Bool, S(ListaNaVrchu), 1),
    K("Lista", "Zobrazit", Bool, S(Lista), 1),
    K("Lista", "Muzu", Bool, S(ListaMuzu), 1),
    K("Uvodni", "DalsiZ", Bool, S(DalsiZ)).vnutit(1).s(JenZapis),
    // Filtry
    K("Filtry", "PoslFiltr", Str, S(FiltrZap)),
    K("Filtry", "FiltrSouteze", Str, S(FiltrSouteze)),
    K("Filtry", "PouzitFiltr", Bool, S(PouzitFiltr)),
    // VsechnyTipy
    K("VsechnyTipy", "Poradi", Bool, S(TipyPoradi)),
    // Uvodni obrazovka
    KD("Uvodni obrazovka", "Od roku", Int, U(INIOdRoku), TVychozi::RokMinus1),
    KD("Uvodni obrazovka", "Do roku", Int, U(INIDoRoku), TVychozi::RokPlus1),
    K("Uvodni obrazovka", "Maximalizovano", Bool, S(MaximalniOkno)),
    // Update
    K("Update", "VseXML", Bool, S(VseXML), 1),
    // Pamet
    K("Pamet", "MemSize", Int, S(MemSize), 32),
    K("Pamet", "SharedMemSize", Int, S(SharedMemSize), 4096),
    K("Pamet", "MaxBufSize", Int, S(MaxBufSize), 4096),
    // Pavouk
    K("Pavouk", "Vyska", Int, S(PavoukVyska), 15).mimo(12, IntMax, 12),
    K("Pavouk", "Sirka", Int, S(PavoukSirka), 110),
    K("Pavouk", "Sir1K", Int, S(PavoukS1K), 80),
    // Krizova tabulka; the default texts read on their default backgrounds (a home draw black
    // on cyan, a home loss white on red).
    K("Krizova tabulka", "VD", Int, V(VD), RGB(0, 128, 0)),
    K("Krizova tabulka", "VV", Int, V(VV), RGB(0, 0, 0)),
    K("Krizova tabulka", "RD", Int, V(RD), RGB(0, 0, 0)),
    K("Krizova tabulka", "RV", Int, V(RV), RGB(0, 0, 0)),
    K("Krizova tabulka", "PD", Int, V(PD), RGB(255, 255, 255)),
    K("Krizova tabulka", "PV", Int, V(PV), RGB(255, 255, 255)),
    K("Krizova tabulka", "Poz VD", Int, V(PozVD), RGB(0, 255, 0)),
    K("Krizova tabulka", "Poz VV", Int, V(PozVV), RGB(255, 0, 255)),
    K("Krizova tabulka", "Poz RD", Int, V(PozRD), RGB(0, 255, 255)),
    K("Krizova tabulka", "Poz RV", Int, V(PozRV), RGB(255, 255, 0)),
    K("Krizova tabulka", "Poz PD", Int, V(PozPD), RGB(255, 0, 0)),
    K("Krizova tabulka", "Poz PV", Int, V(PozPV), RGB(128, 128, 128)),
    K("Krizova tabulka", "Styl VD", Int, V(StylVD), 4),
    K("Krizova tabulka", "Styl VV", Int, V(StylVV), 3),
    K("Krizova tabulka", "Styl RD", Int, V(StylRD)),
    K("Krizova tabulka", "Styl RV", Int, V(StylRV), 6),
    K("Krizova tabulka", "Styl PD", Int, V(StylPD)),
    K("Krizova tabulka", "Styl PV", Int, V(StylPV)),
    // Barvy
    K("Barvy", "VTT", Bool, B(VTT), 1),
    K("Barvy", "RTT", Bool, B(RTT)),
    K("Barvy", "PTT", Bool, B(PTT)),
    K("Barvy", "VTK", Bool, B(VTK)),
    K("Barvy", "RTK", Bool, B(RTK)),
    K("Barvy", "PTK", Bool, B(PTK)),
    K("Barvy", "VTB", Int, B(VTB), RGB(255, 0, 0)),
    K("Barvy", "RTB", Int, B(RTB), RGB(0, 128, 0)),
    K("Barvy", "PTB", Int, B(PTB), RGB(0, 0, 0)),
    K("Barvy", "VTP", Int, B(VTP), clWindow),
    K("Barvy", "RTP", Int, B(RTP), clWindow),
    K("Barvy", "PTP", Int, B(PTP), clWindow),
    K("Barvy", "Dot1", Int, B(Dot1), RGB(128, 0, 255)),
    K("Barvy", "Dot2", Int, B(Dot2), RGB(64, 0, 64)),
    K("Barvy", "Dot3", Int, B(Dot3), RGB(0, 128, 128)),
    K("Barvy", "Tipy", Bool, S(BarvaTipy), 1),
    K("Barvy", "StrelDom", Int, B(StrelDom), RGB(0, 255, 255)),
    K("Barvy", "StrelHos", Int, B(StrelHos), RGB(255, 255, 0)),
    K("Barvy", "AnoGradient", Bool, S(AnoGradient), 1),
    K("Barvy", "Gradient1", Int, B(Gradient1), RGB(255, 255, 255)),
    K("Barvy", "Gradient2", Int, B(Gradient2), RGB(221, 233, 247)),
    K("Barvy", "Text mistra", Int, B(TextMistra), RGB(255, 0, 0)),
    K("Barvy", "Text zahlavi", Int, B(TextZahlavi), RGB(255, 128, 128)),
    K("Barvy", "Poznamka", Int, B(Poznamka), RGB(255, 255, 0)),
    K("Barvy", "Kriz", Int, B(Kriz), RGB(255, 255, 0)),
    K("Barvy", "Sety", Int, B(Sety), RGB(14, 241, 190)),
    K("Barvy", "PozSud", Int, B(PozSud), RGB(0, 255, 255)),
    K("Barvy", "PDomaci", Int, B(PDomaci), RGB(0, 255, 0)),
    K("Barvy", "TDomaci", Int, B(TDomaci), RGB(0, 0, 255)),
    K("Barvy", "AnoDomaci", Bool, S(BDomaci), 1),
    K("Barvy", "Zapas", Int, B(Zapas), RGB(255, 255, 0)),
    K("Barvy", "Pavouk", Int, B(Pavouk), clBtnFace),
    K("Barvy", "Text UEFA", Int, B(TextUEFA), RGB(255, 255, 0)),
    K("Barvy", "Text sestupujiciho", Int, B(TextSestupujiciho), RGB(255, 255, 255)),
    // Dark enough to read on its pink background (as "TXT spatneho tipu" on silver).
    K("Barvy", "Text baraze", Int, B(TextBaraze), RGB(0, 96, 0)),
    K("Barvy", "Pozadi mistra", Int, B(PozadiMistra), RGB(255, 255, 128)),
    K("Barvy", "Pozadi derby", Int, B(PozadiDerby), RGB(131, 252, 182)),
    K("Barvy", "Pozadi UEFA", Int, B(PozadiUEFA), RGB(255, 0, 0)),
    K("Barvy", "Pozadi sestupujiciho", Int, B(PozadiSestupujiciho), RGB(128, 64, 0)),
    K("Barvy", "Pozadi baraze", Int, B(PozadiBaraze), RGB(255, 128, 255)),
    K("Barvy", "Kalendar - doma", Int, B(KalendarDoma), RGB(255, 255, 0)),
    K("Barvy", "Kalendar - venku", Int, B(KalendarVenku), RGB(128, 128, 128)),
    K("Barvy", "Nazev souteze", Int, B(NazevSouteze), RGB(0, 0, 0)),
    K("Barvy", "PNazev souteze", Int, B(PNazevSouteze), RGB(187, 187, 187)),
    K("Barvy", "Pozadi spravneho tipu", Int, B(PozadiSpravnehoTipu), RGB(255, 255, 255)),
    K("Barvy", "TXT spravneho tipu", Int, B(TxtSpravnehoTipu), RGB(0, 128, 0)),
    K("Barvy", nullptr, Int, B(PozadiTabulky)).vnutit(clWindow),
    K("Barvy", "Pozadi spatneho tipu", Int, B(PozadiSpatnehoTipu), RGB(192, 192, 192)),
    K("Barvy", "TXT spatneho tipu", Int, B(TxtSpatnehoTipu), RGB(192, 0, 0)),
    K("Barvy", "PozTipyZWebu", Int, B(PozTipyZWebu), RGB(0, 128, 128)),
    K("Barvy", "TipyZWebu", Int, B(TipyZWebu), RGB(255, 255, 0)),
    K("Barvy", "Text v pavouku", Int, B(TextVPavouku), RGB(255, 255, 0)),
    K("Barvy", "Zobrazit barvy v tabulce", Bool, B(ZobrazitBarvy), 1),
    // Tisk
    KT("Tisk", "Normal - nazev", PismoNazev, S(FontNormal), "Arial CE"),
    K("Tisk", "Normal - velikost", PismoVelikost, S(FontNormal), 10).mimo(8, 15, 8),
    K("Tisk", "Normal - tucne", PismoTucne, S(FontNormal)),
    KT("Tisk", "Hlavicky - nazev", PismoNazev, S(FontHlavicky), "Arial CE"),
    K("Tisk", "Hlavicky - velikost", PismoVelikost, S(FontHlavicky), 10).mimo(8, 18, 8),
    K("Tisk", "Hlavicky - tucne", PismoTucne, S(FontHlavicky), 1),
    K("Tisk", "Okraj X", Desetiny, S(OkrajX), 10),
    K("Tisk", "PravyO", Desetiny, S(PravyO), 10),
    K("Tisk", "DolniO", Desetiny, S(DolniO), 10),
    K("Tisk", "Okraj Y", Desetiny, S(OkrajY), 10),
    K("Tisk", "Sirka - datum", Desetiny, S(SIRDatum), 14).nahrad(0, 1.4),
    K("Tisk", "Sirka - kolo", Desetiny, S(SIRKolo), 8).nahrad(0, 0.8),
    K("Tisk", "Sirka - tym", Desetiny, S(SIRTym), 25).nahrad(0, 2.5),
    K("Tisk", "Sirka - zapasu", Desetiny, S(SIRZapasu), 9).nahrad(0, 0.9),
    K("Tisk", "Sirka - skore", Desetiny, S(SIRSkore), 9).nahrad(0, 0.9),
    K("Tisk", "Sirka - povrch", Desetiny, S(SIRPovrch), 20).nahrad(0, 2.0),
    K("Tisk", "Sirka - soutez", Desetiny, S(SIRSoutez), 30).nahrad(0, 3.0),
    K("Tisk", "Sirka - vysledek", Desetiny, S(SIRVysledek), 12).nahrad(0, 1.2),
    K("Tisk", "Sirka - tip", Desetiny, S(SIRTip), 7).nahrad(0, 0.7),
    K("Tisk", "Sirka - kurz", Desetiny, S(SIRKurz), 8).nahrad(0, 0.8),
    K("Tisk", "Sirka - sestava", Desetiny, S(SirSestava), 180).nahrad(0, 18.0),
    K("Tisk", "Sirka - soupiska", Desetiny, S(SirSoupiska), 160).nahrad(0, 16.0),
    K("Tisk", "Mezera mezi radky", Desetiny, S(Mezera)),
    K("Tisk", "Zarovnani stranky", Int, S(ZarovnaniStranky), 1),
    KT("Tisk", "Tisk soubor", Str, S(TiskSoubor), "standard.tsk"),
};

#undef S
#undef B
#undef V
#undef U
#undef G

}  // namespace

// Gives a view of the table without copying it. The array has static storage, so the view stays
// valid for the whole run, and its order is the order in which loading applies the rows.
std::span<const TKlicNastaveni> KliceNastaveni()
{
    return Klice;
}

// The default of a row as a number, in the units of the file. A formula other than Hodnota wins
// over the fixed number in the row. The result can differ between two calls, since it is taken
// from the clock.
double VychoziHodnota(const TKlicNastaveni& klic)
{
    switch (klic.dyn) {
    case TVychozi::Hodnota: return klic.vychozi;
    case TVychozi::Dnes: return Today();
    case TVychozi::Ted: return Now();
    // A fixed 365 days back, not the same calendar day of last year: across a 29 February the
    // result falls one day later in the calendar.
    case TVychozi::DnesMinusRok: return Today() - 365;
    // With the clock in 2003 this gives 2002 and the next case 2004, so the default span of years
    // covers the neighbours on both sides.
    case TVychozi::RokMinus1: return ztext::clockNow().date().year() - 1;
    case TVychozi::RokPlus1: return ztext::clockNow().date().year() + 1;
    }
    return klic.vychozi;
}

namespace {

// One decoded value on its way from the file to its field. The row's kind decides which half
// counts: the text for strings, font names and the separator, the number for the rest. The number
// is already in the field's units, so rules compare 1.4 and not the stored 14. A blank one is 0
// with an empty text.
struct THodnota {
    double cislo = 0;
    QString text;
};

// Reads one key with the encoding of its kind; `ini` null reads every key as missing.
THodnota precti(const IniFile* ini, const TKlicNastaveni& k)
{
    // The table holds plain char pointers, so the names are converted here. This is reached only
    // for rows that have a key, as the loader skips reading when the key is null.
    const QString sekce = QString::fromUtf8(k.sekce);
    const QString klic = QString::fromUtf8(k.klic);
    const double def = VychoziHodnota(k);
    // Both readers fall back to the given default when there is no file object, so an unreadable
    // file goes through the same decoding and the same rules as a file with all its keys missing.
    auto text = [&](const QString& vychozi) { return ini ? ini->readString(sekce, klic, vychozi) : vychozi; };
    auto cele = [&](int vychozi) { return ini ? ini->readInteger(sekce, klic, vychozi) : vychozi; };
    THodnota h;
    switch (k.druh) {
    case Str:
    case PismoNazev:
    case Oddelovac:
        h.text = text(QString::fromUtf8(k.vychoziText));
        break;
    case Int:
    case PismoVelikost:
        // The default is a double in the table and is cut to a whole number here; for a date
        // default that leaves the day alone.
        h.cislo = cele(static_cast<int>(def));
        break;
    case Pocitadlo:
        // Counts loads: the field gets the stored number plus one, and the new number reaches the
        // file only with the next save. A stored 4 gives 5, a missing key gives 1. Loads that are
        // not followed by a save therefore do not add up.
        h.cislo = static_cast<double>(cele(static_cast<int>(def))) + 1;
        break;
    case Bool:
    case PismoTucne:
        // Every number other than 0 counts as yes and is brought to exactly 1, so a stored 5 is
        // written back as 1 on saving.
        h.cislo = cele(def != 0 ? 1 : 0) != 0 ? 1 : 0;
        break;
    case Float:
        // Read as text with an empty default, so that a missing key ends in the row's default just
        // as text that cannot be converted does. The default thus needs no conversion to text and
        // back, which could cost digits.
        h.cislo = ztext::strToFloatStrictDef(text(QString()), def);
        break;
    case DateTime: {
        const QString t = text(QString()).trimmed();
        // The parser writes straight into the result, so the default must be put in afterwards on
        // failure and not before. Blank text, which is also what a missing key gives, does not
        // reach the parser at all.
        if (t.isEmpty() || !ztext::tryParseDateTime(t, h.cislo))
            h.cislo = def;
        break;
    }
    case Desetiny:
        // The file holds whole tenths: 14 becomes 1.4. Dividing by 10.0 and not by 10 keeps the
        // fraction. The default passes through the same division, so it too must be written in
        // tenths in the table.
        h.cislo = cele(static_cast<int>(def)) / 10.0;
        break;
    case Setiny:
        // Whole hundredths: a stored or default 10 becomes 0.1.
        h.cislo = cele(static_cast<int>(def)) / 100.0;
        break;
    }
    return h;
}

// Corrects a decoded value before it is stored. It needs the targets as well, because one rule
// sets a field other than the row's own.
void pouzijPravidlo(const TKlicNastaveni& k, THodnota& h, TCileNastaveni& cile)
{
    switch (k.pravidlo) {
    case TPravidlo::Zadne:
        break;
    case TPravidlo::MimoRozsah:
        // Both bounds are allowed values. Whatever lies outside is replaced by one fixed value and
        // not moved to the nearer bound: with 8 to 15 and replacement 8, a font size of 20 becomes
        // 8, not 15.
        if (h.cislo < k.od || h.cislo > k.po)
            h.cislo = k.nahrada;
        break;
    case TPravidlo::Nahrad:
        // Works on the decoded value, so the replacement is in field units while the row's default
        // is in file units. For a column width with default 14 and replacement 1.4, a stored 0
        // decodes to 0.0 and becomes 1.4. The exact comparison of doubles is meant for whole
        // numbers and zero.
        if (h.cislo == k.od)
            h.cislo = k.nahrada;
        break;
    case TPravidlo::Vnutit:
        // The forced value replaces whatever was read, the default included: a row with default 6
        // and forced value 7 gives 7 for every file. A forced text is recognised by its pointer
        // being set; otherwise the number is taken.
        if (k.vnucenyText)
            h.text = QString::fromUtf8(k.vnucenyText);
        else
            h.cislo = k.nahrada;
        break;
    case TPravidlo::BezYY:
        // Strips the year from a date pattern: "d.m.yyyy" becomes "d.m.". The match is
        // case-sensitive, and an odd run such as "yyy" leaves a single y behind.
        while (h.text.contains(QLatin1String("yy")))
            h.text.remove(QLatin1String("yy"));
        break;
    case TPravidlo::PrazdnaPoAktTab:
        // An empty text, as with a new file, switches PoAktTab on whatever its own key said. This
        // works because the row of PoAktTab comes earlier in the table; moved below this one, it
        // would overwrite the result. Saving writes the program version under this key.
        if (h.text.isEmpty())
            cile.s.PoAktTab = true;
        break;
    }
}

// Stores a corrected value through the row's selector. The kind has settled the decoding already;
// here the type of the field decides the conversion, so a kind and its field must fit together.
void ulozDoCile(const TKlicNastaveni& k, const THodnota& h, TCileNastaveni& cile)
{
    if (k.druh == Oddelovac) {
        // The separator belongs to the text layer and has no field. Only the first character
        // counts, and an empty entry leaves the comma set at the start of the load.
        if (!h.text.isEmpty())
            ztext::setDecimalSeparator(h.text.at(0));
        return;
    }
    // A row without a selector has nowhere to store its value.
    if (!k.cil)
        return;
    const TOdkazNastaveni o = k.cil(cile);
    // The link carries a pointer for the type of the selected field, and the tests pick the one
    // that is set.
    if (o.b) *o.b = h.cislo != 0;
    if (o.i) *o.i = static_cast<int>(h.cislo);
    if (o.d) *o.d = h.cislo;
    if (o.s) *o.s = h.text;
    if (o.f) {
        // A font is one field filled by several rows, each touching only its own part, so the
        // name, size and style rows of a font do not undo one another.
        if (k.druh == PismoNazev) {
            o.f->Name = h.text;
        } else if (k.druh == PismoVelikost) {
            o.f->Size = static_cast<int>(h.cislo);
        } else {
            // The style becomes bold only, or nothing at all.
            o.f->Bold = h.cislo != 0;
            // The other styles are cleared so that a loaded font cannot keep one the file has no
            // key for. Fonts without a style row keep the style they had.
            o.f->Italic = o.f->Underline = o.f->StrikeOut = false;
        }
    }
}

// The numeric value of a field for writing.
double cisloZCile(const TOdkazNastaveni& o, TDruhKlice druh)
{
    // Counterpart of storing: returns the number in field units, and the caller scales it for the
    // file. Text fields give 0, which is harmless because their kinds are written from textZCile.
    if (o.b) return *o.b ? 1 : 0;
    if (o.i) return *o.i;
    if (o.d) return *o.d;
    // One font field serves several rows, so the kind has to say which part is wanted: bold as 1
    // or 0, otherwise the size.
    if (o.f) return druh == PismoTucne ? (o.f->Bold ? 1 : 0) : o.f->Size;
    return 0;
}

// The text of a field for writing: the string itself or the name of a font, and empty for other
// fields.
QString textZCile(const TOdkazNastaveni& o)
{
    if (o.s) return *o.s;
    if (o.f) return o.f->Name;
    return {};
}

// Encodes one field as precti expects to read it back, so a kind changed in one of the two must be
// changed in the other. It only changes the file object; the caller saves it.
void zapis(IniFile& ini, const TKlicNastaveni& k, TCileNastaveni& cile)
{
    const QString sekce = QString::fromUtf8(k.sekce);
    const QString klic = QString::fromUtf8(k.klic);
    // The separator row has no selector; the empty link keeps the reading of the field below
    // valid, and its result is not used for that kind.
    const TOdkazNastaveni odkaz = k.cil ? k.cil(cile) : TOdkazNastaveni{};
    const double cislo = cisloZCile(odkaz, k.druh);
    switch (k.druh) {
    case Str:
    case PismoNazev:
        // A row flagged ZapisVerzi writes the version of the running program in place of its
        // field, which keeps the text that was loaded.
        ini.writeString(sekce, klic, (k.priznaky & ZapisVerzi) ? QString::fromUtf8(ProgramVersion) : textZCile(odkaz));
        break;
    case Oddelovac:
        ini.writeString(sekce, klic, QString(ztext::decimalSeparator()));
        break;
    case Int:
    case PismoVelikost:
    case Pocitadlo:
        // The number after loading already includes the increment of a counter, so it is written
        // as it stands: read 4, held as 5, written 5.
        ini.writeInteger(sekce, klic, static_cast<int>(ztext::delphiTrunc(cislo)));
        break;
    case Bool:
    case PismoTucne:
        ini.writeInteger(sekce, klic, cislo != 0 ? 1 : 0);
        break;
    case Float:
        ini.writeString(sekce, klic, ztext::floatToStr(cislo));
        break;
    case DateTime:
        ini.writeString(sekce, klic, ztext::formatDateTime(cislo));
        break;
    case Desetiny:
        // Rounds instead of cutting, because a decimal fraction is seldom exact in binary. The
        // double nearest to 0.7 lies slightly below it, so ten times that in wider arithmetic is
        // just under 7 and would be cut to 6.
        ini.writeInteger(sekce, klic, static_cast<int>(ztext::delphiRound(static_cast<long double>(cislo) * 10)));
        break;
    case Setiny:
        // The same for hundredths: 0.29 times 100 comes out just below 29 in doubles, and rounding
        // brings back the 29 that was read.
        ini.writeInteger(sekce, klic, static_cast<int>(ztext::delphiRound(static_cast<long double>(cislo) * 100)));
        break;
    }
}

}  // namespace

// Loads all settings into the session and the given start state. Returns a warning for the user
// when the file exists but cannot be read, and an empty text otherwise; failure to write the
// marker goes to the log only.
QString NactiNastaveni(Session& S, const QString& path, TStavUvodu& stav)
{
    // Cleared first and set again at the very end, so that UlozNastaveni refuses to write
    // half-loaded fields over a good file.
    S.SettingsLoaded = false;
    // Resets the separator so a second load does not inherit the one set by the first; the
    // separator row near the top of the table may then change it.
    ztext::setDecimalSeparator(QLatin1Char(','));
    S.UpdateSubPath.clear();

    // An unreadable file reads as empty and is left alone: saving the marker into it
    // would replace whatever it holds.
    QString varovani;
    std::unique_ptr<IniFile> ini;
    const QFileInfo info(path);
    // Only something that exists and is a folder or unreadable is a failure. A missing file is a
    // normal first start: its folder is created, every key takes its default, and the file comes
    // into being when the marker is saved.
    if (info.exists() && (!info.isFile() || !info.isReadable())) {
        varovani = QStringLiteral("Konfigurační soubor %1 nelze přečíst; použije se výchozí nastavení.").arg(path);
        qWarning("%s", qUtf8Printable(varovani));
    } else {
        QDir().mkpath(info.absolutePath());
        ini = std::make_unique<IniFile>(path);
    }

    // Bundles the objects the selectors point into. The session's own settings are filled in
    // place, row by row, not in a copy that is swapped in at the end.
    TCileNastaveni cile{S, S.Settings, S.Colours, S.ResultColours, stav};
    for (const TKlicNastaveni& k : Klice) {
        // Rows without a key or flagged JenZapis are not read and start from a blank value. Each
        // of them in the table carries a forced value; a new one without it would store 0 or an
        // empty text in its field.
        const bool cist = k.klic && !(k.priznaky & JenZapis);
        THodnota h = cist ? precti(ini.get(), k) : THodnota{};
        // Rules come between decoding and storing, so no field receives a value that its rule
        // would have replaced.
        pouzijPravidlo(k, h, cile);
        ulozDoCile(k, h, cile);
        // A run that never saves leaves "not ended cleanly" behind.
        if ((k.priznaky & ZnackaUkonceni) && ini)
            ini->writeInteger(QString::fromUtf8(k.sekce), QString::fromUtf8(k.klic), 0);
    }
    // Saved at once and not at exit, because the cleared marker must already be on disk if the
    // program stops unexpectedly. The settings just loaded stay in use even when this fails.
    if (ini) {
        if (!ini->save())
            qWarning("Cannot write %s", qUtf8Printable(path));
    }
    // Set also after an unreadable file, since the fields then hold complete defaults.
    S.SettingsLoaded = true;
    return varovani;
}

// Writes the settings back and marks the run as cleanly ended. Returns false when no load has
// completed, in which case the file is not touched, or when the file cannot be written.
bool UlozNastaveni(Session& S, const QString& path, const QString& dataSetting, const TStavUvodu& stav)
{
    if (!S.SettingsLoaded)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini(path);
    // The data path has no row in the table; the caller passes the text to store.
    ini.writeString(QStringLiteral("Cesta"), QStringLiteral("Data"), dataSetting);
    // The selectors hand out writable pointers, so they cannot work on the const state. The copy
    // satisfies them, and the caller's state stays untouched.
    TStavUvodu kopie = stav;
    TCileNastaveni cile{S, S.Settings, S.Colours, S.ResultColours, kopie};
    for (const TKlicNastaveni& k : Klice) {
        // Rows that were not read are still written as long as they have a key, so the file shows
        // the forced values. The marker row is left out: its field describes the previous run and
        // would write that old answer.
        if (k.klic && !(k.priznaky & ZnackaUkonceni))
            zapis(ini, k, cile);
    }
    // Goes into the same save as the values, so the file is marked as cleanly ended only together
    // with the settings of this run.
    ini.writeInteger(QStringLiteral("Zondal"), QStringLiteral("Ukonceni"), 1);
    if (!ini.save()) {
        qWarning("Cannot write %s", qUtf8Printable(path));
        return false;
    }
    return true;
}
