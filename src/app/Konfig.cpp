/*
 * Builds the configuration window from two constant tables, one of controls and one of colour
 * samples, whose rows name a settings field through a small function that is resolved when the
 * field is used. The constructor makes the widgets, and Nacti copies the fields into them. Changes
 * travel back either at once, through the signal handlers, or later through zapis, depending on
 * the time set in the row: at OK, at closing or on leaving the control. The object name given in a
 * row ties the widget to its field in both directions. Closing the window writes the remaining
 * rows and then lets the main window save its INI file.
 */
#include "app/Konfig.h"

#include "ui/common/EditNew.h"
#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "app/Aplikace.h"
#include "store/Session.h"
#include "ui/shell/Heslo.h"
#include "ui/shell/Napoveda.h"
#include "ui/shell/Okna.h"
#include "app/Uvodni.h"

#include <QToolButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <sys/sysinfo.h>

namespace {

using enum TDruhOvladace;
using enum TKdyZapsat;
using TCil = TOdkazNastaveni (*)(TCileNastaveni&);

// The values are tab indexes, so their order must match the list of titles in vytvorOvladace.
// UkazKonfiguraci also opens the first page by the plain number 0.
enum Strana { Aktualizace, Ukaz, Dalsi, Ruzne, Barvy, Barvy2, Online, Update };

// A row of the table; the builders below fill the kinds.
constexpr TVazbaKonfigurace R(int strana, const char* jmeno, const char* popis, TDruhOvladace druh, TCil pole,
                              TKdyZapsat kdy = Hned)
{
    // What is not set here keeps the defaults of TVazbaKonfigurace. The other builders start from
    // this row and change just their own members.
    TVazbaKonfigurace v;
    v.strana = strana;
    v.jmeno = jmeno;
    v.popis = popis;
    v.druh = druh;
    v.pole = pole;
    v.kdy = kdy;
    return v;
}
constexpr TVazbaKonfigurace Z(int strana, const char* jmeno, const char* popis, TCil pole, TKdyZapsat kdy = Hned)
{
    return R(strana, jmeno, popis, Zaskrtnuti, pole, kdy);
}
constexpr TVazbaKonfigurace C(int strana, const char* jmeno, const char* popis, TCil pole, int od, int po,
                              TKdyZapsat kdy = Hned)
{
    // The limits become the range of the spin box, so they also bound what can be shown of a
    // stored value.
    TVazbaKonfigurace v = R(strana, jmeno, popis, Cislo, pole, kdy);
    v.od = od;
    v.po = po;
    return v;
}
// A radio button of a group; `hodnota` is what it stands for in an Int field.
constexpr TVazbaKonfigurace P(int strana, const char* skupina, const char* jmeno, const char* popis, TCil pole,
                              int hodnota = 0, TKdyZapsat kdy = Hned)
{
    // `od` is reused for the value of the button: RezimB carries 103 and puts 103 into RezimAkt.
    // For a Bool field the number plays no part and `obracene` decides.
    TVazbaKonfigurace v = R(strana, jmeno, popis, Prepinac, pole, kdy);
    v.skupina = skupina;
    v.od = hodnota;
    return v;
}
// The control shows the opposite of its field: a checked CBKursyZkracena means that NacitatKursy
// is false.
constexpr TVazbaKonfigurace obr(TVazbaKonfigurace v) { v.obracene = true; return v; }
// A hidden row still gets its widget and is loaded and written like the visible ones; it merely
// takes no room on the page.
constexpr TVazbaKonfigurace skryt(TVazbaKonfigurace v) { v.skryty = true; return v; }
// Marks the button that is checked when no button of the group stands for the stored value.
constexpr TVazbaKonfigurace vych(TVazbaKonfigurace v) { v.vychozi = true; return v; }
// Puts a row into a titled box. Rows share a box when both the page and the text are the same, so
// the titles must match letter for letter.
constexpr TVazbaKonfigurace ve(const char* skupina, TVazbaKonfigurace v) { v.skupina = skupina; return v; }

// These lambdas capture nothing, so they convert to the plain function pointer TCil and fit into a
// constant table. The address of the field is worked out at the call and not when the table is
// built.
#define S(f) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.s.f; }
#define B(f) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.b.f; }
#define V(f) [](TCileNastaveni& c) -> TOdkazNastaveni { return &c.v.f; }

// Every control bound to a field, page by page in the order shown.
const TVazbaKonfigurace Vazby[] = {
    // Aktualizacja
    Z(Aktualizace, "RychlaAkt", "Przy kompletnej aktualizacji niepytać o nowe dane", S(RychlaAktualizace)),
    Z(Aktualizace, "OprVysl", "Automatycznie naprawiać wyniki", S(OprVysl)),
    Z(Aktualizace, "PoAkt", "Automatycznie przeliczyć tabelki przy aktualizacji", S(PoAktTab)),
    obr(Z(Aktualizace, "CBKursyZkracena", "Kursy wgrywać tylko ze skróconej aktualizacji", S(NacitatKursy))),
    Z(Aktualizace, "CBPoZkracene", "Po zmniejszonej wczytaj kompletną aktualizację, jeżeli brakują dane", S(PoZkracene)),
    Z(Aktualizace, "CBPriSpusteni", "Po włączeniu Zondala aktualizuj wszystko", S(PriSpusteni)),
    skryt(C(Aktualizace, "NemenDnu", "", S(NemenDnu), 0, 1000, Zavreni)),
    skryt(C(Aktualizace, "MaxDnu", "", S(MaxRozdilData), 0, 1000, Zavreni)),
    skryt(Z(Aktualizace, "ISazku", "", S(AktSazka))),
    skryt(Z(Aktualizace, "Jen1Kurs", "", S(Akt1Kurs))),
    skryt(obr(Z(Aktualizace, "NeAktOdeh", "", S(AktKursIUOd)))),
    skryt(Z(Aktualizace, "AktTenis", "", S(AktPtatSeBT))),
    skryt(Z(Aktualizace, "WEBZjistovat", "", S(KontrolovatWEB))),
    skryt(C(Aktualizace, "WEBMinut", "", S(MinutWEB), 5, 120)),
    skryt(Z(Aktualizace, "PrvPosl", "", S(AktPrvniAPosledniKurs))),
    skryt(P(Aktualizace, "PristupKWebu", "RezimA", "", S(RezimAkt), 101)),
    skryt(P(Aktualizace, "PristupKWebu", "RezimB", "", S(RezimAkt), 103)),
    skryt(P(Aktualizace, "PristupKWebu", "RezimC", "", S(RezimAkt), 104)),
    skryt(P(Aktualizace, "PristupKWebu", "RezimD", "", S(RezimAkt), 105)),
    skryt(P(Aktualizace, "PristupKWebu", "RezimE", "", S(RezimAkt), 105)),
    // Pokaż
    Z(Ukaz, "CBProhlizec", "Pokaż strony internetowe w tej ramce", S(UzijProhlizec), OK),
    ve("Odstęp w drabince", R(Ukaz, "PavVyska", "Pionowo", CisloN, S(PavoukVyska), Zavreni)),
    ve("Odstęp w drabince", R(Ukaz, "PavSirka", "Horyzontalnie", CisloN, S(PavoukSirka), Zavreni)),
    ve("Odstęp w drabince", R(Ukaz, "Pav1K", "Pierwsza kolejk.", CisloN, S(PavoukS1K), Zavreni)),
    Z(Ukaz, "Lista", "Użyj spis otworzonych okien programu", S(ListaMuzu)),
    P(Ukaz, "Pokaż kurs", "Kurzy0", "1 - 10 - 0 - 02 - 2 - 12", S(K110)),
    obr(P(Ukaz, "Pokaż kurs", "Kurzy1", "1 - 0 - 2 - 10 - 02 - 12", S(K110))),
    Z(Ukaz, "JenAkt", "W typowamiu i w Rozgrywkach pokaż tylko aktywnych graczy / zespoły", S(JenAktivni)),
    Z(Ukaz, "NarTen", "Narodowość tenistów", S(NarTen)),
    Z(Ukaz, "UplnaJ", "Pełne nazwy par", S(UplnaJ)),
    Z(Ukaz, "CBTabulkaPred", "Pokaż tabelkę przed rozegraniem danego spotkania", S(TabulkaPred)),
    Z(Ukaz, "ZHint", "\"Informacja\" wyniki ostatnich sp.", S(ZHint), OK),
    C(Ukaz, "BublZap", "sp.", S(BublZap), 1, 10, OK),
    Z(Ukaz, "BublDV", "Tylko u siebie/na wyj.", S(BublDV), OK),
    Z(Ukaz, "BublSoutez", "W podpowiedzi pokaż tylko wyniki z jednakowej rozgrywki", S(BublSoutez), OK),
    Z(Ukaz, "MaxSir", "Maksymalizować szerokość kolumn w tabelkach", S(MaxSir)),
    Z(Ukaz, "CBNabTikety", "W reżymu Oferta otwórz okno Kupony", S(NabTikety)),
    skryt(Z(Ukaz, "UPoznamky", "", S(KontrolovatPOznamky))),
    skryt(Z(Ukaz, "DalsiZ", "", S(DalsiZ))),
    skryt(Z(Ukaz, "Vlajky", "", S(JsouVlajky))),
    skryt(Z(Ukaz, "CBMaximalizovatOmezene", "", S(MaximalizovatOmezene))),
    // Następne
    vych(obr(P(Dalsi, "Zmiany kursów", "ZmenaAbsolutne", "absolutno", S(ZmenaOdecet), 0, OK))),
    P(Dalsi, "Zmiany kursów", "ZmenaOdecet", "odlicz 1,00", S(ZmenaOdecet), 0, OK),
    obr(P(Dalsi, "W maksykombinatorze oznacz grupy", "KombCislo", "numerami", S(UkazKombPismeno), 0, OK)),
    P(Dalsi, "W maksykombinatorze oznacz grupy", "KombPismeno", "literami", S(UkazKombPismeno), 0, OK),
    C(Dalsi, "Tikety", "W bazie znajdują się kupony z ostatnich … dni", S(TikZobr), 10, 1000, Zavreni),
    Z(Dalsi, "CDV", "W grafie pokaż tylko jedną opcję W Sumie / U Siebie / Na Wyjeździe", S(CDV)),
    Z(Dalsi, "TiskVklad", "Przy druku kuponów drukuj też WKŁAD", S(TiskVklad)),
    Z(Dalsi, "PocPl", "Przy zliczaniu tabelek zlicz i tenis", S(PocIPl)),
    Z(Dalsi, "MKursy", "Wgraj zmiane kursu meczu na kupon", S(MenitKursy)),
    Z(Dalsi, "VlozTip", "Przy włożeniu spotkania na kupon zapisz typ jako typ użytkownika.", S(VlozTip)),
    Z(Dalsi, "UspesnostBody",
      "Zlicz skuteczność zespołu według uzyskanych punktów / maksymalne uzyskane punkty", S(UspesnostBody)),
    Z(Dalsi, "NatipovatZeVsech", "Po otwarciu okna „Wszystkie” wytypować rozgrywkę z Okna głównego",
      S(NatipovatZeVsech)),
    Z(Dalsi, "CBIVyhra", "Do analizy kursów na wynik końcowy wlicz kursy \"Wygrana\"", S(TakeVyhra), OK),
    Z(Dalsi, "CBDvojklikZeVsech", "Podwójnym kliknięciem w oknie Oferta/Wszystkie zapisz typ na kupon",
      S(DvojklikZeVsech), OK),
    Z(Dalsi, "CBZmena12", "Zmianę kursów liczyć tylko dla typów 1 i 2", S(Zmena12)),
    Z(Dalsi, "CBOknaNahore", "Ulokuj okna z informacjami o przebiegu obliczania na górze", S(OknaNahore)),
    skryt(Z(Dalsi, "NeSety", "", S(NeSetyMysi))),
    skryt(Z(Dalsi, "DuplZap", "", S(DuplZap))),
    skryt(Z(Dalsi, "TiskITymy", "", S(TiskITymy))),
    skryt(Z(Dalsi, "NeTab", "", S(NePocTab))),
    // Różne
    C(Ruzne, "NKol", "W ilu kolejk.ukryć miejsce zajm.przes zespół w tabelce", S(NeKol), 0, 100, Zavreni),
    R(Ruzne, "EDat", "Format daty w oknie Spotkania", Text, S(FData), Opusteni),
    C(Ruzne, "TimeHint", "Opóźnienie przy otwarciu hintu (pomocy)", S(TimeHint), 1, 120, OK),
    C(Ruzne, "KMesicu", "Ile miesięcy do tyłu pokazywać zajęte miejsce", S(KMesicu), 0, 120),
    Z(Ruzne, "Neup", "Nie pokazywać podliczenia tabelek", S(Neupozornovat)),
    Z(Ruzne, "CBTip0", "Zondal typuje remisy", S(Tip0)),
    Z(Ruzne, "CBOdkazy", "U kursow linki na Internet", S(Odkazy), OK),
    Z(Ruzne, "CBCas2355", "Niewpisuj godziny po 00:00, tylko wpisz 23:55", S(PoPulnociDnes)),
    Z(Ruzne, "SipkaUKursu", "Pokaż strzałki przy zmianie kursów,granica zmiany", S(SipkaUKursu)),
    C(Ruzne, "ZmenaHranice", "%", S(ZmenaHranice), 0, 1000),
    P(Ruzne, "Porównanie kursów", "PorovnatKPuvodnimu", "Porównaj z kursem poprzednim", S(PorovnatKPuvodnimu)),
    vych(obr(P(Ruzne, "Porównanie kursów", "PorovnatKeStavu", "Porównaj ze stanem z przed", S(PorovnatKPuvodnimu)))),
    C(Ruzne, "PredHodinami", "godzinami", S(PredHodinami), 0, 1000),
    Z(Ruzne, "TeckaPredKursem",
      "Pokaż „kropkę” przed kursem, jeżeli śą wypisane i następne zakłady do spotkania", S(TeckaPredKursem)),
    skryt(Z(Ruzne, "TabTip", "", S(TabTipovat))),
    skryt(Z(Ruzne, "Uvolnit", "", S(UvolnitOkna))),
    // Kolory
    Z(Barvy, "ZobrazitBarvy", "Pokaż kolory", B(ZobrazitBarvy)),
    Z(Barvy, "TXTDomTen", "Tenisista gospodarzy", S(BDomaci)),
    Z(Barvy, "VybarvovatTipy", "Zaznaczyć kolorem typy", S(BarvaTipy)),
    Z(Barvy, "CBGradient", "Gradient w tabelkach", S(AnoGradient)),
    skryt(Z(Barvy, "VybSud", "", S(VybSud))),
    // Kolory 2
    ve("Zwycięski zespół", Z(Barvy2, "VTT", "Grubo", B(VTT))),
    ve("Zwycięski zespół", Z(Barvy2, "VTK", "Kursywa", B(VTK))),
    ve("Remis", Z(Barvy2, "RTT", "Grubo", B(RTT))),
    ve("Remis", Z(Barvy2, "RTK", "Kursywa", B(RTK))),
    ve("Zespół przegrany", Z(Barvy2, "PTT", "Grubo", B(PTT))),
    ve("Zespół przegrany", Z(Barvy2, "PTK", "Kursywa", B(PTK))),
    Z(Barvy2, "CBDerby", "Podkreślić wzajemne spotkania", S(Derby)),
    ve("Turnieje tenisowe", C(Barvy2, "Dot1", "Pula nagród większa niż ", S(D1), 0, 100000000)),
    ve("Turnieje tenisowe", C(Barvy2, "Dot2", "Pula nagród większa niż ", S(D2), 0, 100000000)),
    ve("Turnieje tenisowe", C(Barvy2, "Dot3", "Pula nagród większa niż ", S(D3), 0, 100000000)),
    skryt(R(Barvy2, "SVD", "", Vyber, V(StylVD))),
    skryt(R(Barvy2, "SVV", "", Vyber, V(StylVV))),
    skryt(R(Barvy2, "SRD", "", Vyber, V(StylRD))),
    skryt(R(Barvy2, "SRV", "", Vyber, V(StylRV))),
    skryt(R(Barvy2, "SPD", "", Vyber, V(StylPD))),
    skryt(R(Barvy2, "SPV", "", Vyber, V(StylPV))),
    // Zakłady online
    Z(Online, "CBAutoVsadit", "Pozwól obstawienie kuponu po kontroli kursów!!!", S(AutoVsadit)),
    C(Online, "VAutoVsaditKurs",
      "O ile procent może być różnica kursu kuponu dla automatycznego obstawienia", S(AutoVsaditKurs), 0, 100),
    R(Online, "ICekej", "(1=normal,10=najdłuższy czas oczekiwania)", Desetiny, S(CekejJak), OK),
    vych(P(Online, "Źródło danych dla live kuponu", "CBSynotTip", "www.synottip.cz", S(LiveTiket), 2)),
    P(Online, "Źródło danych dla live kuponu", "CBLiveSport", "www.livescore.com", S(LiveTiket), 1),
    // Update
    Z(Update, "CBPinnacle", "Pinnacle Sports", S(Pinnacle)),
    Z(Update, "CBSynot", "Synot Tip", S(Synot)),
    Z(Update, "CBFortunaCZ", "Fortuna CZ", S(FortunaCZ)),
    Z(Update, "CBFOrtunaSK", "Fortuna SK", S(FortunaSK)),
    Z(Update, "CBFortunaPL", "Fortuna PL", S(FortunaPL)),
    Z(Update, "CBFortunaHR", "Fortuna HR", S(FortunaHR)),
    Z(Update, "CBChance", "Chance", S(Chance)),
    Z(Update, "CBVse", "Wczytuj przy aktualizacji wszystkich danych", S(VseXML)),
};

// A sample may lack its text or its background half; both the button name and the field are then
// null. At least one button name must be present, because jmenoVzoru builds the label's name from
// it.
constexpr TBarvaKonfigurace Bv(int strana, const char* skupina, const char* popis, const char* tlText, TCil text,
                               const char* tlPozadi, TCil pozadi, bool skryty = false)
{
    TBarvaKonfigurace b;
    b.strana = strana;
    b.skupina = skupina;
    b.popis = popis;
    b.tlacitkoTextu = tlText;
    b.text = text;
    b.tlacitkoPozadi = tlPozadi;
    b.pozadi = pozadi;
    b.skryty = skryty;
    return b;
}

const TBarvaKonfigurace BarevneVzory[] = {
    Bv(Barvy, nullptr, "Tło derby", nullptr, nullptr, "SpeedButton10", B(PozadiDerby)),
    Bv(Barvy, nullptr, "Wybrany mecz", nullptr, nullptr, "SpeedButton14", B(Zapas)),
    Bv(Barvy, nullptr, "Typy z webu", "SpeedButton30", B(TipyZWebu), "SpeedButton29", B(PozTipyZWebu)),
    Bv(Barvy, nullptr, "Barva 1", nullptr, nullptr, "TGr1", B(Gradient1)),
    Bv(Barvy, nullptr, "Barva 2", nullptr, nullptr, "TGr2", B(Gradient2)),
    Bv(Barvy, "Kolory tabelki", "Mistr", "TM", B(TextMistra), "PM", B(PozadiMistra)),
    Bv(Barvy, "Kolory tabelki", "Postup", "TU", B(TextUEFA), "PU", B(PozadiUEFA)),
    Bv(Barvy, "Kolory tabelki", "Spada", "TS", B(TextSestupujiciho), "PS", B(PozadiSestupujiciho)),
    Bv(Barvy, "Kolory tabelki", "Baraż", "TB", B(TextBaraze), "PB", B(PozadiBaraze)),
    Bv(Barvy, "Następne kolory", "Poprawny typ", "Spravn", B(TxtSpravnehoTipu), "SpeedButton21",
       B(PozadiSpravnehoTipu)),
    Bv(Barvy, "Następne kolory", "Zły typ", "Spatn", B(TxtSpatnehoTipu), "SpeedButton22", B(PozadiSpatnehoTipu)),
    Bv(Barvy, "Następne kolory", "Kalendarz - u siebie", nullptr, nullptr, "SpeedButton2", B(KalendarDoma)),
    Bv(Barvy, "Następne kolory", "Kalendarz - na wyjeździe", nullptr, nullptr, "SpeedButton3", B(KalendarVenku)),
    Bv(Barvy, "Następne kolory", "Nazwa rozgrywki", "SpeedButton4", B(NazevSouteze), "SpeedButton5",
       B(PNazevSouteze)),
    Bv(Barvy, "Następne kolory", "Strzelcy - gospodarze", nullptr, nullptr, "SpeedButton7", B(StrelDom)),
    Bv(Barvy, "Następne kolory", "Strzelcy - goście", nullptr, nullptr, "SpeedButton6", B(StrelHos)),
    Bv(Barvy, "Następne kolory", "Uwaga na notatkę", nullptr, nullptr, "SpeedButton11", B(Poznamka)),
    Bv(Barvy, "Następne kolory", "Podkr. w krzyżowej tab.", nullptr, nullptr, "SpeedButton8", B(Kriz)),
    Bv(Barvy, "Następne kolory", "Wpisz sety", nullptr, nullptr, "SpeedButton12", B(Sety)),
    Bv(Barvy, "Następne kolory", "Tenisista gospodarzy", "SpeedButton27", B(TDomaci), nullptr, nullptr),
    Bv(Barvy, nullptr, "", nullptr, nullptr, "BPozadiTabulky", B(PozadiTabulky), true),
    Bv(Barvy, nullptr, "", nullptr, nullptr, "BPavouk", B(Pavouk), true),
    Bv(Barvy, nullptr, "", nullptr, nullptr, "BPozSud", B(PozSud), true),
    Bv(Barvy, nullptr, "", "BTextVPavouku", B(TextVPavouku), nullptr, nullptr, true),
    Bv(Barvy2, "Zwycięski zespół", "Zwycięski zespół", "SpeedButton15", B(VTB), "SpeedButton16", B(VTP)),
    Bv(Barvy2, "Remis", "Remis", "SpeedButton17", B(RTB), "SpeedButton18", B(RTP)),
    Bv(Barvy2, "Zespół przegrany", "Zespół przegrany", "SpeedButton19", B(PTB), "SpeedButton20", B(PTP)),
    Bv(Barvy2, "Turnieje tenisowe", "Pula 1", "SpeedButton24", B(Dot1), nullptr, nullptr),
    Bv(Barvy2, "Turnieje tenisowe", "Pula 2", "SpeedButton25", B(Dot2), nullptr, nullptr),
    Bv(Barvy2, "Turnieje tenisowe", "Pula 3", "SpeedButton26", B(Dot3), nullptr, nullptr),
    Bv(Barvy2, "Kolory wyników", "Wygrana u siebie", "VD", V(VD), "VD1", V(PozVD)),
    Bv(Barvy2, "Kolory wyników", "Wygrana na wyjeździe", "VV", V(VV), "VV1", V(PozVV)),
    Bv(Barvy2, "Kolory wyników", "Remis w domu", "RD", V(RD), "RD1", V(PozRD)),
    Bv(Barvy2, "Kolory wyników", "Remis na wyjeździe", "RV", V(RV), "RV1", V(PozRV)),
    Bv(Barvy2, "Kolory wyników", "Przegrana u siebie", "PD", V(PD), "PD1", V(PozPD)),
    Bv(Barvy2, "Kolory wyników", "Przegrana na wyjeżdzie", "PV", V(PV), "PV1", V(PozPV)),
};

#undef S
#undef B
#undef V

// The position in this list is the number stored in the field: "Krzyż 1" is 3. Reordering the
// entries would change the meaning of settings already saved.
const char* const StylyVyplne[] = {"Pełne", "Diag 1", "Diag 2", "Krzyż 1", "Krzyż 2", "Horiz", "Vert"};

QString U8(const char* text) { return QString::fromUtf8(text); }

// The field a row or colour reference names.
TOdkazNastaveni odkaz(TCil cil)
{
    // A colour row without a text or background field has a null function here and gets an empty
    // reference.
    if (!cil)
        return {};
    // Resolved anew at each call, so the result belongs to the session that is current now. Use it
    // at once and don't keep it across a change of session.
    TCileNastaveni c = CileKonfigurace();
    return cil(c);
}

void nastavVzor(QLabel* vzor, const TBarvaKonfigurace& b)
{
    // The label comes from a search by name, which gives null when nothing matches.
    if (!vzor)
        return;
    QPalette p = vzor->palette();
    if (b.text)
        p.setColor(QPalette::WindowText, zui::colorFromVcl(*odkaz(b.text).i));
    if (b.pozadi) {
        p.setColor(QPalette::Window, zui::colorFromVcl(*odkaz(b.pozadi).i));
        // A label doesn't paint its own background by default; without this the chosen colour
        // would stay invisible.
        vzor->setAutoFillBackground(true);
    }
    vzor->setPalette(p);
}

QString jmenoVzoru(const TBarvaKonfigurace& b)
{
    // The text button has precedence: the pair TM and PM gives LTM, while a row with just
    // SpeedButton10 gives LSpeedButton10. vytvorOvladace names the label this way and ukazBarvy
    // finds it by the same rule.
    return QStringLiteral("L") + U8(b.tlacitkoTextu ? b.tlacitkoTextu : b.tlacitkoPozadi);
}

}  // namespace

std::span<const TVazbaKonfigurace> VazbyKonfigurace() { return Vazby; }
std::span<const TBarvaKonfigurace> BarvyKonfigurace() { return BarevneVzory; }

TCileNastaveni CileKonfigurace()
{
    // The dialog edits no main-window state; the fourth record is never named by a row.
    static TStavUvodu bezStavu;
    // The current Session's records each time: a Session made later has records of its own.
    return {Ses(), Ses().Settings, Ses().Colours, Ses().ResultColours, bezStavu};
}

QString PopisPameti()
{
    struct sysinfo info {};
    quint64 volna = 0;
    // `freeram` counts units of `mem_unit` bytes, and the cast widens it before the
    // multiplication. With 524288 units of 4096 bytes the result is 2147483648 bytes, shown as
    // 2048 MB. If the call fails, the text shows 0 MB.
    if (sysinfo(&info) == 0)
        volna = static_cast<quint64>(info.freeram) * info.mem_unit;
    return QStringLiteral("\"Rychlá\" paměť: ") + QString::number(volna / 1024 / 1024) + QStringLiteral(" MB");
}

// The files that Button2Click deletes to return to the standard configuration, taken from the
// folders of the current session.
QStringList SouboryStandardu()
{
    return {Ses().Folders.ConfigFile, FolderIn(Ses().Folders.Program, QStringLiteral("Zondal_Settings.ini")),
            FolderIn(Ses().Folders.Data, QStringLiteral("Zondal_Columns.ini"))};
}

// ---------------------------------------------------------------- the window

TKonfigurace::TKonfigurace(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Konfigurace"));
    setCaption(QStringLiteral("Konfiguracja"));
    // The same topic number is passed to the help window in BitBtn2Click; change both together.
    HelpContext = 29;
    // The controls must exist before FormCreate, which selects a page on PageControl1.
    vytvorOvladace();
    FormCreate();
}

void TKonfigurace::vytvorOvladace()
{
    auto* hlavni = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    hlavni->addWidget(PageControl1);

    // Each page scrolls; controls go below each other, groups into their boxes.
    QList<QVBoxLayout*> strany;
    // One title for each value of Strana, in the same order: `strany` and the tab widget are both
    // indexed by that enum below.
    for (const char* nazev :
         {"Aktualizacja", "Pokaż", "Następne", "Różne", "Kolory", "Kolory 2", "Zakłady online", "Update"}) {
        auto* obsah = new QWidget;
        auto* sloupec = new QVBoxLayout(obsah);
        auto* posuv = new QScrollArea(PageControl1);
        posuv->setWidgetResizable(true);
        posuv->setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the page's content widget. `sloupec` remains its
        // layout, which is how rozvrh later reaches the widget through parentWidget.
        posuv->setWidget(obsah);
        PageControl1->addTab(posuv, U8(nazev));
        strany.append(sloupec);
    }
    TabAktualizace = PageControl1->widget(Aktualizace);
    TabAktualizace->setObjectName(QStringLiteral("TabAktualizace"));

    QHash<QString, QGroupBox*> skupiny;
    auto rozvrh = [&](int strana, const char* skupina) -> QVBoxLayout* {
        if (!skupina)
            return strany[strana];
        // The page number is part of the key, so the same title on two pages makes two boxes.
        // "Odstęp w drabince" on page Ukaz has the key "1Odstęp w drabince".
        const QString klic = QString::number(strana) + U8(skupina);
        // A reference to the entry in the hash: an unknown key is inserted as null, and the
        // assignment below stores the new box in place.
        QGroupBox*& box = skupiny[klic];
        if (!box) {
            box = new QGroupBox(U8(skupina), strany[strana]->parentWidget());
            new QVBoxLayout(box);
            strany[strana]->addWidget(box);
        }
        // The cast holds because the box was given a QVBoxLayout when it was made.
        return static_cast<QVBoxLayout*>(box->layout());
    };
    auto pridej = [&](int strana, const char* skupina, QWidget* w, bool skryty) {
        rozvrh(strana, skupina)->addWidget(w);
        // An explicit hide survives the showing of the window, which would otherwise reveal the
        // child widgets as well.
        if (skryty)
            w->setVisible(false);
    };
    auto sPopisem = [&](int strana, const char* skupina, const char* popis, QWidget* w, bool skryty) {
        // A hidden control goes in without a label row; otherwise its caption would stay visible
        // on the page with nothing beside it.
        if (!*popis || skryty) {
            pridej(strana, skupina, w, skryty);
            return;
        }
        auto* radek = new QWidget;
        auto* h = new QHBoxLayout(radek);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(U8(popis), radek));
        h->addWidget(w);
        h->addStretch();
        pridej(strana, skupina, radek, false);
    };

    // The loop must take the rows by reference. The handlers capture `v` by reference and run long
    // after the loop, which works because it refers to an element of the static table and not to a
    // local copy.
    for (const TVazbaKonfigurace& v : Vazby) {
        QWidget* w = nullptr;
        switch (v.druh) {
        case Zaskrtnuti: {
            auto* c = new QCheckBox(U8(v.popis));
            // The signal also comes when Nacti changes the box, in which case the value just read
            // is written back. For an inverted row, checked gives true != true, so the field
            // becomes false.
            connect(c, &QCheckBox::toggled, this, [this, &v](bool checked) {
                if (v.kdy == Hned)
                    *odkaz(v.pole).b = checked != v.obracene;
                // These two boxes do more than store a value: one shows or closes the list of
                // windows, the other switches the checking of the web. Both are recognised by
                // name, so renaming the row would disconnect them.
                if (qstrcmp(v.jmeno, "Lista") == 0)
                    ListaClick();
                else if (qstrcmp(v.jmeno, "WEBZjistovat") == 0)
                    WEBZjistovatClick();
            });
            w = c;
            break;
        }
        case Prepinac: {
            // The group box keeps the buttons of one group exclusive.
            auto* r = new QRadioButton(U8(v.popis));
            // A switch in a group sends two signals, one from the button going off and one from
            // the button going on. The first is ignored, so just the newly checked button writes.
            // Kurzy1, which is inverted, sets K110 to false; RezimC sets RezimAkt to 104.
            connect(r, &QRadioButton::toggled, this, [&v](bool checked) {
                if (v.kdy != Hned || !checked)
                    return;
                const TOdkazNastaveni o = odkaz(v.pole);
                if (o.b)
                    *o.b = !v.obracene;
                else if (o.i)
                    *o.i = v.od;
            });
            w = r;
            break;
        }
        case Cislo: {
            auto* s = new QSpinBox;
            // The range is set before the handler is connected. For WEBMinut the range 5 to 120
            // moves the box from 0 to 5, and that signal would overwrite the stored minutes before
            // Nacti has read them.
            s->setRange(v.od, v.po);
            connect(s, &QSpinBox::valueChanged, this, [&v](int hodnota) {
                if (v.kdy == Hned)
                    *odkaz(v.pole).i = hodnota;
            });
            w = s;
            break;
        }
        // No handler is connected here, so a row of this kind must have a time that zapis is
        // called with; with Hned its edits would not reach the field.
        case CisloN:
            w = new TEditN;
            static_cast<TEditN*>(w)->EditType = etInteger;
            break;
        // The field holds whole tenths, so the range 0.2 to 10 stands for 2 to 100 in the
        // settings.
        case Desetiny: {
            auto* d = new QDoubleSpinBox;
            d->setDecimals(1);
            d->setRange(0.2, 10);
            d->setSingleStep(0.1);
            w = d;
            break;
        }
        // editingFinished comes on Enter or when the focus leaves the line, so a half-typed date
        // format doesn't reach the field.
        case Text: {
            auto* e = new QLineEdit;
            connect(e, &QLineEdit::editingFinished, this, [e, &v] {
                if (v.kdy == Opusteni)
                    *odkaz(v.pole).s = e->text();
            });
            w = e;
            break;
        }
        case Vyber: {
            auto* c = new QComboBox;
            // The items go in before the handler is connected: adding the first one moves the
            // index from -1 to 0, and that signal would store 0 over the saved style.
            for (const char* styl : StylyVyplne)
                c->addItem(U8(styl));
            // An index of -1 means that nothing is selected and is not stored.
            connect(c, &QComboBox::currentIndexChanged, this, [&v](int index) {
                if (v.kdy == Hned && index >= 0)
                    *odkaz(v.pole).i = index;
            });
            w = c;
            break;
        }
        }
        // The name is how nactiRadek, zapis and the click handlers get hold of the control again,
        // so it must be unique within the window.
        w->setObjectName(U8(v.jmeno));
        // Check boxes and radio buttons carry their caption; the others get a label.
        if (v.druh == Zaskrtnuti || v.druh == Prepinac)
            pridej(v.strana, v.skupina, w, v.skryty);
        else
            sPopisem(v.strana, v.skupina, v.popis, w, v.skryty);
    }
    // The group of the odds order is the radio group Kurzy.
    if (QGroupBox* kurzy = skupiny.value(QString::number(Ukaz) + QStringLiteral("Pokaż kurs")))
        kurzy->setObjectName(QStringLiteral("Kurzy"));
    // All buttons of this group are hidden, so the box is hidden too; otherwise an empty titled
    // frame would remain on the page.
    if (QGroupBox* rezim = skupiny.value(QString::number(Aktualizace) + QStringLiteral("PristupKWebu"))) {
        rezim->setObjectName(QStringLiteral("PristupKWebu"));
        rezim->setVisible(false);
    }
    // Off until Nacti enables it according to KontrolovatWEB.
    ovladac<QWidget>("WEBMinut")->setEnabled(false);

    // Colour samples with their buttons.
    for (const TBarvaKonfigurace& b : BarevneVzory) {
        auto* radek = new QWidget;
        auto* h = new QHBoxLayout(radek);
        h->setContentsMargins(0, 0, 0, 0);
        auto* vzor = new QLabel(U8(b.popis), radek);
        vzor->setObjectName(jmenoVzoru(b));
        vzor->setMinimumWidth(160);
        h->addWidget(vzor);
        auto tlacitko = [&](const char* jmeno, TCil pole, const QString& text) {
            // Samples with a single colour pass a null name for the other button and get just one.
            if (!jmeno)
                return;
            auto* t = new QPushButton(text, radek);
            t->setObjectName(U8(jmeno));
            t->setAutoDefault(false);
            h->addWidget(t);
            // `pole` is copied as a function pointer and resolved at the click, so the colour
            // changed is that of the session current at that moment.
            connect(t, &QPushButton::clicked, this, [this, pole] { vyberBarvu(odkaz(pole).i); });
        };
        tlacitko(b.tlacitkoTextu, b.text, QStringLiteral("Kolor"));
        tlacitko(b.tlacitkoPozadi, b.pozadi, QStringLiteral("Tło"));
        h->addStretch();
        pridej(b.strana, b.skupina, radek, b.skryty);
    }
    // Fonts.
    auto pismo = [&](const char* jmeno, const char* popis, QLabel*& vzor, TPismo* p) {
        auto* radek = new QWidget;
        auto* h = new QHBoxLayout(radek);
        h->setContentsMargins(0, 0, 0, 0);
        auto* t = new QPushButton(U8(popis), radek);
        t->setObjectName(U8(jmeno));
        t->setAutoDefault(false);
        vzor = new QLabel(radek);
        vzor->setObjectName(QStringLiteral("L") + U8(jmeno));
        h->addWidget(t);
        h->addWidget(vzor);
        h->addStretch();
        // `vzor` refers to a member of the window, so its address stays valid for the handler
        // after this lambda has returned.
        QLabel* const* cil = &vzor;
        connect(t, &QPushButton::clicked, this, [this, p, cil] { vyberPismo(*p, *cil); });
        // Inserting at the top reverses the order of the calls: the table font, added second, ends
        // up above the print font.
        strany[Barvy]->insertWidget(0, radek);
    };
    pismo("SpeedButton31", "Druk drabinki", VzorTisku, &Ses().Settings.FontNormal);
    pismo("SpeedButton1", "Czcionka w tabelce", VzorTabulky, &Ses().Settings.FontTabulky);

    // The controls that are no field's.
    auto tlacitko = [&](int strana, QPushButton*& b, const char* jmeno, const char* text,
                        void (TKonfigurace::*handler)()) {
        b = new QPushButton(U8(text));
        b->setObjectName(U8(jmeno));
        b->setAutoDefault(false);
        strany[strana]->addWidget(b);
        // A null handler makes a button that does nothing when clicked.
        if (handler)
            connect(b, &QPushButton::clicked, this, handler);
    };
    Oddel = new QLineEdit;
    Oddel->setObjectName(QStringLiteral("Oddel"));
    Oddel->setMaximumWidth(40);
    connect(Oddel, &QLineEdit::textChanged, this, [this] { OddelChange(); });
    sPopisem(Ukaz, nullptr, "Oddzieli dziesiętne miejsca numeru", Oddel, false);
    // sPopisem has wrapped the edit line in a row with its label, so the parent is what has to
    // move. Inserting a widget that is already in the layout takes it from its old place, here
    // from the end to the top.
    strany[Ukaz]->insertWidget(0, Oddel->parentWidget());
    tlacitko(Ukaz, Prohlizec, "Prohlizec", "", &TKonfigurace::ProhlizecClick);
    // Index 1 puts the button right below the separator row and above the check box that belongs
    // to it.
    strany[Ukaz]->insertWidget(1, Prohlizec);

    Adresar = new QLabel;
    Adresar->setObjectName(QStringLiteral("Adresar"));
    sPopisem(Ruzne, nullptr, "Katalog programu:", Adresar, false);
    VPamet = new QLabel;
    VPamet->setObjectName(QStringLiteral("VPamet"));
    strany[Ruzne]->addWidget(VPamet);
    tlacitko(Ruzne, Tiskni, "Tiskni", "Wydrukuj wszystko", &TKonfigurace::TiskniClick);
    tlacitko(Ruzne, Button1, "Button1", "Hasło do programu", &TKonfigurace::Button1Click);
    tlacitko(Online, Button4, "Button4", "Telefon pro Synot Tip", &TKonfigurace::Button4Click);
    // The password needs open data and the telephone number needs the main window. This is decided
    // once, when the window is built, and the click handlers test the same pointers again.
    Button1->setEnabled(Ses().Data != nullptr);
    Button4->setEnabled(Uvod != nullptr);
    // Index 2 places the list of bookmakers after the two rows about automatic betting, which the
    // table put first on this page.
    strany[Online]->insertWidget(2, new QLabel(U8("Ustaw dla: Fortuna, Fortuna SK, Fortuna PL, SynotTip, Sazka, "
                                                  "Tipsport, bwin")));
    strany[Update]->insertWidget(0, new QLabel(U8("Do jakich bukmacherów wczytywać kursy za pomocą przycisku "
                                                  "UPDATE\nWszystkie kursy / Tylko kursy na wyniki końcowe")));
    // Hidden controls of the form that do nothing.
    for (const char* jmeno : {"Odnowić miejsce", "Nastaw aktualizacje automatyczne",
                              "Wysyłanie informacji o aktualizacjach"}) {
        // tlacitko wants a pointer it can fill; a local one is enough because these buttons have
        // no member and no handler.
        QPushButton* b = nullptr;
        tlacitko(Aktualizace, b, "", jmeno, nullptr);
        b->setVisible(false);
    }
    // The stretch must come last, after the additions and insertions above. It pushes the controls
    // to the top, and whatever were added after it would sit below the gap.
    for (QVBoxLayout* s : strany)
        s->addStretch();

    // These buttons belong to the window's own layout, below the tabs, so they stay visible on all
    // pages.
    auto* dole = new QHBoxLayout;
    dole->addStretch();
    BitBtn1 = zui::AddPushButton(this, dole, "BitBtn1", QStringLiteral("OK"), &TKonfigurace::BitBtn1Click);
    BitBtn2 = zui::AddPushButton(this, dole, "BitBtn2", QStringLiteral("Pomoc"), &TKonfigurace::BitBtn2Click);
    Button2 = zui::AddPushButton(this, dole, "Button2", QStringLiteral("Standard"), &TKonfigurace::Button2Click);
    hlavni->addLayout(dole);
    resize(640, 560);
}

void TKonfigurace::FormCreate()
{
    // While NeOd is true, OddelChange ignores the signals of the separator line. Nacti raises it
    // around its own change.
    NeOd = false;
    PageControl1->setCurrentIndex(Aktualizace);
}

void TKonfigurace::FormShow()
{
    CenterFormOnScreen(this);
    // Loaded here as well: a window shown without being activated must not apply defaults.
    Nacti();
}

void TKonfigurace::FormActivate()
{
    Nacti();
}

void TKonfigurace::nactiRadek(const TVazbaKonfigurace& v)
{
    const TOdkazNastaveni o = odkaz(v.pole);
    switch (v.druh) {
    case Zaskrtnuti:
        // The same test works in both directions. NacitatKursy = false gives false != true, so the
        // box is checked; reading the checked box back gives true != true, which is false again.
        ovladac<QCheckBox>(v.jmeno)->setChecked(*o.b != v.obracene);
        break;
    case Prepinac:
        break;   // by groups, in Nacti
    case Cislo:
        // The box limits the value to its range. A stored 200 for WEBMinut, which allows 5 to 120,
        // appears as 120, and the change signal then writes 120 into the field.
        ovladac<QSpinBox>(v.jmeno)->setValue(*o.i);
        break;
    case CisloN:
        ovladac<TEditN>(v.jmeno)->setText(QString::number(*o.i));
        break;
    case Desetiny:
        // Tenths become a decimal: 15 is shown as 1.5. zapis multiplies by ten on the way back.
        ovladac<QDoubleSpinBox>(v.jmeno)->setValue(*o.i / 10.0);
        break;
    case Text:
        ovladac<QLineEdit>(v.jmeno)->setText(*o.s);
        break;
    case Vyber:
        ovladac<QComboBox>(v.jmeno)->setCurrentIndex(*o.i);
        break;
    }
}

namespace {

bool stejnaSkupina(const TVazbaKonfigurace& a, const TVazbaKonfigurace& b)
{
    // Rows that aren't radio buttons never match, even if they stand in a box with the same title.
    return a.druh == Prepinac && b.druh == Prepinac && a.strana == b.strana && qstrcmp(a.skupina, b.skupina) == 0;
}

// Whether a radio button stands for its field's value.
bool plati(const TVazbaKonfigurace& v)
{
    const TOdkazNastaveni o = odkaz(v.pole);
    // A reference carries either a Bool or an Int field. With K110 true, Kurzy0 matches because it
    // isn't inverted, and Kurzy1 doesn't.
    return o.b ? *o.b != v.obracene : *o.i == v.od;
}

// The button of a radio group to check: the first that stands for the value, else the
// group's default button, else its first.
const TVazbaKonfigurace* prepinacSkupiny(const TVazbaKonfigurace& prvni)
{
    // Starts with the given row, so the result is never null, even for a group without a default
    // button.
    const TVazbaKonfigurace* vychozi = &prvni;
    for (const TVazbaKonfigurace& v : Vazby) {
        if (!stejnaSkupina(v, prvni))
            continue;
        // The first match wins: RezimD and RezimE both stand for 105, so a stored 105 checks
        // RezimD.
        if (plati(v))
            return &v;
        // If LiveTiket holds 0, neither 2 nor 1 matches and CBSynotTip is taken. Checking it in
        // Nacti then stores 2 in the field through its handler.
        if (v.vychozi)
            vychozi = &v;
    }
    return vychozi;
}

}  // namespace

void TKonfigurace::Nacti()
{
    for (const TVazbaKonfigurace& v : Vazby) {
        if (v.druh != Prepinac) {
            nactiRadek(v);
            continue;
        }
        // A group is loaded at its first button.
        const auto prvni = std::find_if(std::begin(Vazby), std::end(Vazby),
                                        [&](const TVazbaKonfigurace& j) { return stejnaSkupina(j, v); });
        // Comparing addresses makes the group load once, whichever of its rows the loop is at. The
        // search can't come up empty, since `v` matches itself.
        if (&*prvni == &v)
            ovladac<QRadioButton>(prepinacSkupiny(v)->jmeno)->setChecked(true);
    }
    // Overrides what was just loaded: the box is checked whatever the settings say, and its
    // handler writes true into TabTipovat.
    ovladac<QCheckBox>("TabTip")->setChecked(true);
    // Set here as well as in WEBZjistovatClick, because loading a value equal to the one already
    // shown sends no signal.
    ovladac<QWidget>("WEBMinut")->setEnabled(Ses().Settings.KontrolovatWEB);
    ovladac<QSpinBox>("KMesicu")->setValue(Ses().Settings.KMesicu);
    // The caption of the button holds the path of the browser; BitBtn1Click reads it back from
    // there.
    Prohlizec->setText(Ses().Settings.JakyProhlizec);
    VPamet->setText(PopisPameti());
    Adresar->setText(QDir::toNativeSeparators(Ses().Folders.Data));
    // The guard keeps this change from reaching OddelChange, which would otherwise set the
    // separator and show the message about restarting whenever the settings are loaded.
    NeOd = true;
    Oddel->setText(QString(ztext::decimalSeparator()));
    NeOd = false;
    ukazBarvy();
}

void TKonfigurace::ukazBarvy()
{
    // Repaints all samples from the fields, so a single call is enough after a colour or font has
    // changed, and rows that share a field can't drift apart.
    for (const TBarvaKonfigurace& b : BarevneVzory)
        nastavVzor(findChild<QLabel*>(jmenoVzoru(b)), b);
    auto pismo = [](QLabel* vzor, const TPismo& p) {
        QFont f(p.Name);
        // QFont accepts just sizes above zero; with 0 the font keeps its default size.
        if (p.Size > 0)
            f.setPointSize(p.Size);
        vzor->setFont(f);
        vzor->setText(QStringLiteral("%1, %2").arg(p.Name).arg(p.Size));
    };
    pismo(VzorTabulky, Ses().Settings.FontTabulky);
    pismo(VzorTisku, Ses().Settings.FontNormal);
}

// Writes the rows of a single time. OK is used by the button, Zavreni and Opusteni by FormClose.
// Rows marked Hned are not handled through here, since their signal handlers have stored them
// already.
void TKonfigurace::zapis(TKdyZapsat kdy)
{
    for (const TVazbaKonfigurace& v : Vazby) {
        if (v.kdy != kdy)
            continue;
        const TOdkazNastaveni o = odkaz(v.pole);
        switch (v.druh) {
        case Zaskrtnuti:
            *o.b = ovladac<QCheckBox>(v.jmeno)->isChecked() != v.obracene;
            break;
        case Prepinac:
            // An unchecked button writes nothing, so the order of the rows in a group doesn't
            // matter. With ZmenaAbsolutne checked, the inverted row stores false in ZmenaOdecet,
            // and its partner is skipped.
            if (ovladac<QRadioButton>(v.jmeno)->isChecked()) {
                if (o.b)
                    *o.b = !v.obracene;
                else
                    *o.i = v.od;
            }
            break;
        case Cislo:
            *o.i = ovladac<QSpinBox>(v.jmeno)->value();
            break;
        // An empty line, or one that isn't a number, is stored as 0.
        case CisloN:
            *o.i = ovladac<TEditN>(v.jmeno)->text().trimmed().toInt();
            break;
        // The small addition guards against a product that lands a hair under a whole number,
        // which truncation would lower by one tenth. A shown 1.5 is stored as 15.
        case Desetiny:
            // Tenths, truncated; the spin box holds one decimal exactly as typed.
            *o.i = static_cast<int>(std::trunc(ovladac<QDoubleSpinBox>(v.jmeno)->value() * 10 + 1e-9));
            break;
        case Text:
            *o.s = ovladac<QLineEdit>(v.jmeno)->text();
            break;
        case Vyber:
            *o.i = ovladac<QComboBox>(v.jmeno)->currentIndex();
            break;
        }
    }
}

void TKonfigurace::BitBtn1Click()
{
    // Just the rows marked OK are written here; those for closing follow in FormClose.
    zapis(OK);
    Ses().Settings.JakyProhlizec = Prohlizec->text();
    // Must come after zapis, because TimeHint is one of the rows written at OK. The setting is in
    // seconds and the pause in milliseconds: 5 becomes 5000.
    SetHintHidePause(Ses().Settings.TimeHint * 1000);
    Close();
}

// Runs however the window is closed. Without OK, the rows marked OK and the browser path keep
// their old values, while changes marked Hned have been stored already.
void TKonfigurace::FormClose(TCloseAction& action)
{
    zapis(Zavreni);
    // An edit applied when it is left counts also when the window closes from it.
    zapis(Opusteni);
    OdznacFormular(KonfiguraceFormNumber);
    action = caFree;
    // Comes after both calls of zapis, so that the saved file contains the values just written.
    // Without a main window nothing is saved here.
    if (Uvod)
        Uvod->UlozINI();
}

void TKonfigurace::BitBtn2Click()
{
    if (Napoveda)
        Napoveda->UkazTema(29);
}

void TKonfigurace::Button1Click()
{
    if (Ses().Data)
        NastavHesloProgramu(Ses().Data->DBZon);
}

void TKonfigurace::Button2Click()
{
    // Anything but OK, including closing the question, leaves the files and settings as they are.
    if (MessageDlg(QStringLiteral("Opravdu chcete změnit konfiguraci na standardní ?"), mtConfirmation,
                   {mbOK, mbNo}) != mrOk)
        return;
    // The files go first, because the loading below would otherwise read the old values back.
    for (const QString& soubor : SouboryStandardu()) {
        if (QFileInfo::exists(soubor))
            QFile::remove(soubor);
    }
    if (Uvod) {
        Uvod->NactiINI();
    } else {
        // Without a main window there is nowhere to put its state, so the loader fills a local
        // record that is then dropped.
        TStavUvodu stav;
        NactiNastaveni(Ses(), Ses().Folders.ConfigFile, stav);
    }
    // The fields have changed beneath the window; this brings the controls in line with them.
    Nacti();
}

void TKonfigurace::Button4Click()
{
    if (!Uvod)
        return;
    // The number lives in an edit line of the main window and not in the settings table. The
    // question starts with the current number, and cancelling leaves it untouched.
    QString cislo = Uvod->TlfTeletip->text();
    if (!InputQuery(QStringLiteral("Telefon pro Synot Tip"),
                    QStringLiteral("Zadejte telefonní číslo, pod kterým máte registraci u Synot Tipu "
                                   "(formát +420.........)"),
                    cislo))
        return;
    Uvod->TlfTeletip->setText(cislo);
    ShowMessage(QStringLiteral("Bylo nastaveno číslo: ") + cislo);
}

void TKonfigurace::TiskniClick()
{
    if (!PrintFinished)
        EndPrintJob();
}

void TKonfigurace::ProhlizecClick()
{
    // Any program may be the browser; a file that cannot be run is refused.
    const QString soubor = OpenFileDialog(QStringLiteral("Wybierz przeglądarkę"), QString(),
                                          QStringLiteral("Programy|*"));
    // An empty name means that the dialog was cancelled.
    if (soubor.isEmpty())
        return;
    const QFileInfo info(soubor);
    if (!info.isFile() || !info.isExecutable()) {
        MessageDlg(QStringLiteral("Soubor %1 není spustitelný program.").arg(QDir::toNativeSeparators(soubor)),
                   mtWarning, {mbOK});
        return;
    }
    // Changes just the caption; the setting follows when BitBtn1Click copies it, so closing
    // without OK keeps the old browser.
    Prohlizec->setText(soubor);
}

void TKonfigurace::OddelChange()
{
    if (NeOd)
        return;
    // One character is used: of ",x" just the comma counts. Clearing the line leaves the current
    // separator in force.
    if (!Oddel->text().isEmpty())
        ztext::setDecimalSeparator(Oddel->text().at(0));
    MessageDlg(QStringLiteral("Aby byl nový oddělovač funkční, je třeba restartovat program."), mtInformation,
               {mbOK});
}

// Called from the toggled handler of the box, so it also runs when Nacti changes the box while
// loading.
void TKonfigurace::ListaClick()
{
    const bool zapnuto = ovladac<QCheckBox>("Lista")->isChecked();
    Ses().Settings.ListaMuzu = zapnuto;
    // The setting is stored above even when the list window doesn't exist; the rest needs the
    // window.
    if (!SeznamOken)
        return;
    SeznamOken->setEnabled(zapnuto);
    // With the list on, the user's own choice in ListaSchovavat applies; with it off, hiding is
    // set to true before the window closes.
    SeznamOken->NastavAutoHide(zapnuto ? Ses().Settings.ListaSchovavat : true);
    if (zapnuto) {
        SeznamOken->Show();
        SeznamOken->Nacti();
    } else {
        SeznamOken->Close();
    }
}

void TKonfigurace::WEBZjistovatClick()
{
    const bool zapnuto = ovladac<QCheckBox>("WEBZjistovat")->isChecked();
    Ses().Settings.KontrolovatWEB = zapnuto;
    // The number of minutes can be edited just while the checking is on. This comes before the
    // test for the main window, since it concerns this window alone.
    ovladac<QWidget>("WEBMinut")->setEnabled(zapnuto);
    if (!Uvod)
        return;
    Uvod->UpdPanWeb();
    // Minutes become a fraction of a day by dividing by 1440: 36 minutes add 0.025 to the current
    // time. The limit is set before the flag below that says whether it is watched.
    Uvod->LimitAktualizace = Now() + Ses().Settings.AktZjistovani / 1440.0;
    Uvod->SledujuLimitAktualizace = zapnuto;
}

void TKonfigurace::vyberBarvu(int* barva)
{
    // The dialog changes the number in place and returns false when cancelled. The new colour is
    // therefore in the settings at once, without waiting for OK.
    if (!barva || !ChooseColor(*barva))
        return;
    ukazBarvy();
}

void TKonfigurace::vyberPismo(TPismo& pismo, QLabel*)
{
    // Name and size are edited directly in the settings record; the samples are refreshed only if
    // the choice was confirmed.
    if (!ChooseFont(pismo.Name, pismo.Size))
        return;
    ukazBarvy();
}

void TKonfigurace::ZobrazStranku(int strana)
{
    PageControl1->setCurrentIndex(strana);
}

// A method of the main window that brings its two online menu items and the button's caption in
// line with KontrolovatWEB. WEBZjistovatClick calls it after storing the new value.
void TUvod::UpdPanWeb()
{
    (Ses().Settings.KontrolovatWEB ? MOnline : MOffline)->setChecked(true);
    BOnlineOffline->setText((Ses().Settings.KontrolovatWEB ? MOnline : MOffline)->text());
}

void RegisterKonfiguraceForm()
{
    // `Uvod` is read when the factory runs and not at registration, so the window gets the main
    // window that exists at that time as its parent.
    RegisterFormFactory(KonfiguraceFormNumber, [] { return new TKonfigurace(Uvod); });
}

// Returns null if the window couldn't be provided, so callers must test the result.
TKonfigurace* UkazKonfiguraci(bool aktualizace)
{
    auto* okno = EnsureFormAs<TKonfigurace>(KonfiguraceFormNumber);
    if (!okno)
        return nullptr;
    // The page is chosen before the window is shown; without `aktualizace` the page selected last
    // stays.
    if (aktualizace)
        okno->ZobrazStranku(0);
    okno->Show();
    return okno;
}
