#pragma once
// The settings record and the colour records, read from and written to the configuration file
// (Konfig/Zondal9.INI) by one table of keys.
#include <QString>
#include <span>

class Session;

// A font as the settings keep it: name, size in points and style.
struct TPismo {
    QString Name;
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// All user settings; every window reads and changes the fields in place.
struct TNastaveni {
    double KdyTabulky = 0;
    double KdyTipy = 0;
    double KdySoubory = 0;
    double KdyZmenseni = 0;
    double KdyIndexy = 0;
    double KdyIntegrita = 0;
    bool VseXML = false;
    bool NabTikety = false;
    bool AnoGradient = false;
    bool BarvyZondal = false;
    bool MaximalizovatOmezene = false;
    bool OknaNahore = false;
    bool FortunaCZ = false;
    bool FortunaSK = false;
    bool FortunaPL = false;
    bool FortunaHR = false;
    bool Pinnacle = false;
    bool Synot = false;
    bool Chance = false;
    int SirkaPZobrazeni = 0;
    int LiveTiket = 0;
    int ZmenaHranice = 0;
    int PredHodinami = 0;
    bool PorovnatKPuvodnimu = false;
    bool SipkaUKursu = false;
    bool TeckaPredKursem = false;
    bool SerAnt = false;
    bool SerTvr = false;
    bool SerHal = false;
    bool SerTra = false;
    bool SerKva = false;
    bool SerHla = false;
    bool SerDvo = false;
    bool SerCty = false;
    bool UpSoc = false;
    bool UpdateUroven = false;
    bool AutoVsadit = false;
    bool NactenUpdateDat = false;
    bool Zmena12 = false;
    bool PoPulnociDnes = false;
    bool SpustenyDuplicity = false;
    bool VyhodnocenyTipyUz = false;
    bool BublSoutez = false;
    bool SpecNacitatAkt = false;
    bool UkazKombPismeno = false;
    bool ZmenaOdecet = false;
    bool ZHint = false;
    bool BublDV = false;
    bool UzijProhlizec = false;
    bool Odkazy = false;
    bool Bil1Okno = false;
    bool TipPoradi = false;
    bool TipKursy = false;
    bool Tip3Kursy = false;
    bool DvojklikZeVsech = false;
    bool ExecHint = false;
    bool TakeVyhra = false;
    bool KursyVyher = false;
    bool JenAktKancelar = false;
    bool ZKombi = false;
    int UpgX = 0;
    int DniUkol = 0;
    int AutoVsaditKurs = 0;
    int VyskaDets = 0;
    int LupaMinSelect = 0;
    int TiketyDomaci = 0;
    int TiketyHoste = 0;
    int TiketyDomaciDW = 0;
    int TiketyHosteDW = 0;
    bool AktHrace = false;
    bool PoZkracene = false;
    bool TopViceK = false;
    bool TopJednyK = false;
    bool TopSpecK = false;
    bool TopAnalK = false;
    bool TopDetZap = false;
    int TipyKrokPrognoz = 0;
    int CekejJak = 0;
    int ZkusPrvni = 0;
    int ZkusDalsi = 0;
    int JednyKH = 0;
    int ViceKH = 0;
    int JednyKL = 0;
    int ViceKL = 0;
    double TipyKrokKursu = 0;
    QString JakyProhlizec;
    int BublZap = 0;
    int TimeHint = 0;
    int SirZeVsechD = 0;
    int SirZeVsechH = 0;
    double SpecKoefRychly = 0;
    double SpecKoefAntuka = 0;
    bool PriSpusteni = false;
    bool NacitatKursy = false;
    bool ZobrPohary = false;
    bool NaposledMinAktualizace = false;
    bool TabulkaPred = false;
    bool NeptatSeAutomat = false;
    bool AktPrvniAPosledniKurs = false;
    int AktZjistovani = 0;
    int AktHodinaDen = 0;
    int AktDen = 0;
    int AktDenMesic = 0;
    int AktZkracena = 0;
    int AktDenni = 0;
    int AktMesicni = 0;
    int AktRozlosovani = 0;
    int AktNVerze = 0;
    int AktNTymu = 0;
    int AktDetaily = 0;
    int AktSoupisky = 0;
    int RezimAkt = 0;
    int MinutWEB = 0;
    int FZPanHorni = 0;
    int FZPanSes = 0;
    int FZPanVylouceni = 0;
    int FZPanPoznamky = 0;
    bool NatipovatZeVsech = false;
    bool UspesnostBody = false;
    bool NovePripojeniJeOK = false;
    bool KontrolovatWEB = false;
    QString CDRom;
    QString FiltrSouteze;
    QString MinVerze;
    QString DatZprav;
    int D1 = 0;
    int D2 = 0;
    int D3 = 0;
    int KMesicu = 0;
    bool BDomaci = false;
    bool PrvniPismeno = false;
    bool AktPtatSeBT = false;
    bool AktKursIUOd = false;
    bool Akt1Kurs = false;
    bool NeAktOdehr = false;
    bool PoAktTab = false;
    bool NePocTab = false;
    bool VlozTip = false;
    int MemSize = 0;
    int MaxBufSize = 0;
    int SharedMemSize = 0;
    QString FData;
    double DatSerie = 0;
    bool MenitKursy = false;
    bool Tip0 = false;
    bool PocIPl = false;
    bool PlnaKolo = false;
    bool DlUvDat = false;
    bool MaxSir = false;
    bool VybSud = false;
    bool TiskVklad = false;
    bool TiskITymy = false;
    bool Rok2C = false;
    bool PSerie = false;
    QString UvodSport;
    bool JsouVlajky = false;
    bool CDV = false;
    bool TDer = false;
    bool VBar = false;
    bool TipySSoutezi = false;
    bool UplnaJ = false;
    bool NarTen = false;
    bool NasTen = false;
    bool TipyIPrognoza = false;
    bool SpecTen = false;
    bool LevTen = false;
    bool Derby = false;
    bool HistPlay = false;
    bool OprVysl = false;
    bool Neupozornovat = false;
    bool PorSesPosl = false;
    bool PorSesCelkem = false;
    bool PorSesDoma = false;
    bool PorSesVenku = false;
    bool PorSesCasti = false;
    bool PorSesKri = false;
    QString URL;
    bool ZadSoutSesk = false;
    bool NeSetyMysi = false;
    bool NoveZKurzy = false;
    bool ZapasyTipy = false;
    bool ZapasyKurzy = false;
    bool ZapasyIDv = false;
    bool ZapasyNeodehrane = false;
    bool ZapasyPlayOff = false;
    int TikZobr = 0;
    int TikSer = 0;
    int TikTik = 0;
    bool TVSechnySouteze = false;
    bool AktSazka = false;
    bool BarvaTipy = false;
    bool DuplZap = false;
    bool TabTipovat = false;
    bool TabMinS = false;
    QString HrMinSes;
    bool JenAktivni = false;
    bool SestUkaz = false;
    bool ZapTCisZap = false;
    bool ZapTCas = false;
    bool ZapTStrelci = false;
    bool ZapTSestavy = false;
    bool ZapTRozhodci = false;
    bool ZapTPolocasy = false;
    bool ZapTVylouceni = false;
    bool ZapTDivaci = false;
    QString SpoctenySerie;
    QString SpoctenyTabulky;
    QString FiltrZap;
    int TipyVelikost = 0;
    bool DalsiZ = false;
    bool Lista = false;
    bool ListaMuzu = false;
    bool ListaSchovavat = false;
    bool ListaNaVrchu = false;
    bool TipyViceSoutezi = false;
    bool TipyZobrazitKurzy = false;
    bool TipyUkazPosl = false;
    int TipyZapasyZ = 0;
    bool TipyPoradi = false;
    bool PouzitFiltr = false;
    bool KontrolovatPOznamky = false;
    bool UkazVyhodnoceni = false;
    bool ZobrPoradi = false;
    bool VseNove = false;
    bool RychlaAktualizace = false;
    bool ISpolu = false;
    bool MenitDatum = false;
    bool OmezitZapasy = false;
    bool UkazPoznamky = false;
    bool UkazatTipy = false;
    bool UvolnitOkna = false;
    TPismo FontTabulky;
    TPismo FontNormal;
    TPismo FontHlavicky;
    double PravyO = 0;
    double DolniO = 0;
    double OkrajX = 0;
    double OkrajY = 0;
    int ZarovnaniStranky = 0;
    double Mezera = 0;
    double SIRDatum = 0;
    double SIRKolo = 0;
    double SIRTym = 0;
    double SIRZapasu = 0;
    double SIRSkore = 0;
    double SIRPovrch = 0;
    double SIRSoutez = 0;
    double SIRVysledek = 0;
    double SIRTip = 0;
    double SIRKurz = 0;
    double SirSoupiska = 0;
    double SirSestava = 0;
    int ZapasyOd = 0;
    int PavoukVyska = 0;
    int PavoukSirka = 0;
    int PavoukS1K = 0;
    bool K110 = false;
    bool MaximalniOkno = false;
    int Neodehranych = 0;
    int Vyhra = 0;
    int TiketyX = 0;
    int TiketyY = 0;
    int TiketySirka = 0;
    int TiketyVyska = 0;
    QString TiskSoubor;
    bool Sestavy = false;
    bool UkazSilu = false;
    bool UkazPravdu = false;
    bool UkazUspesnost = false;
    bool UkazProdlouzeni = false;
    int NeKol = 0;
    int MaxRozdilData = 0;
    int NemenDnu = 0;
    int JednTipZ = 0;
};

// Colours in the original's encoding: red + 256 x green + 65536 x blue, or a negative system colour.
constexpr int clWindow = -16777211;
constexpr int clBtnFace = -16777201;
constexpr int RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct TBarvy {
    int Gradient1 = 0, Gradient2 = 0;
    int TDomaci = 0, PDomaci = 0, PozSud = 0, Sety = 0, Pavouk = 0, Kriz = 0, Poznamka = 0;
    int TextZahlavi = 0, TextMistra = 0, TextUEFA = 0, TextSestupujiciho = 0, TextBaraze = 0;
    int Zapas = 0;
    int PozadiMistra = 0, PozadiUEFA = 0, PozadiSestupujiciho = 0, PozadiBaraze = 0, PozadiDerby = 0;
    int TextVPavouku = 0;
    int PozadiSpravnehoTipu = 0, PozadiSpatnehoTipu = 0, TxtSpravnehoTipu = 0, TxtSpatnehoTipu = 0;
    int PozTipyZWebu = 0, TipyZWebu = 0;
    int PozadiTabulky = 0;
    int StrelDom = 0, StrelHos = 0, KalendarDoma = 0, KalendarVenku = 0, NazevSouteze = 0, PNazevSouteze = 0;
    bool ZobrazitBarvy = false;
    bool VTT = false, VTK = false, PTT = false, PTK = false, RTT = false, RTK = false;
    int VTB = 0, PTB = 0, RTB = 0, VTP = 0, RTP = 0, PTP = 0;
    int Dot1 = 0, Dot2 = 0, Dot3 = 0;
};

// Result colours of the cross table; the Styl* members index the fill patterns
// "Pełne", "Diag 1", "Diag 2", "Krzyż 1", "Krzyż 2", "Horiz", "Vert".
struct TBarvyVysledku {
    int VD = 0, VV = 0, RD = 0, RV = 0, PD = 0, PV = 0;
    int PozVD = 0, PozVV = 0, PozRD = 0, PozRV = 0, PozPD = 0, PozPV = 0;
    int StylVD = 0, StylVV = 0, StylRD = 0, StylRV = 0, StylPD = 0, StylPV = 0;
};

// Main-window state kept in the configuration file. TUvod derives from it, so the names are
// the window's own fields; the check marks are copied to and from its menu items.
struct TStavUvodu {
    bool MinuleUkoncen = false;     // the previous run ended with a save of the settings
    int Spusteni = 0;               // start counter
    bool PouzitF = false;           // use the unpack filter
    int Sout = 0;                   // season selected at the last close
    int SoutSez = 0;                // its year
    int INIOdRoku = 0;              // year range of the competition tree
    int INIDoRoku = 0;
    bool HledatOmezeniZaskrtnuto = false;
    bool MKvalifikaceZaskrtnuto = false;
    bool MSkrytZaskrtnuto = false;
};

inline constexpr const char* ProgramVersion = "9.2.1.5";
// Host and path of the maker's update service (the client adds the scheme).
inline constexpr const char* UpdateServiceAddress = "www.zondal.cz/aktualizace";

// Reads the configuration file into the Session's settings, colours and result colours, its
// as-of date and tip template, and `stav`, and sets the process-wide decimal separator. A missing file gives the defaults; an unreadable one gives the defaults
// too and the returned warning (empty when all went well). Leaves Ukonceni=0 in the file.
QString NactiNastaveni(Session& S, const QString& path, TStavUvodu& stav);
// Writes everything back, Cesta/Data = `dataSetting` first (TFolders::DataSettingValue) and
// Ukonceni=1 last. Does nothing before a read has finished. Write errors are swallowed; returns
// whether the file was written.
bool UlozNastaveni(Session& S, const QString& path, const QString& dataSetting, const TStavUvodu& stav);

// ---------------------------------------------------------------- the table of keys
// One table drives both directions: each row names the section, the key, how the value is
// stored, the field it feeds, its default and what the reader does with it.

enum class TDruhKlice : unsigned char {
    Str, Int, Bool,
    Float,          // decimal text with the program's decimal separator
    DateTime,       // date "d.M.yyyy" and the time of day
    Desetiny,       // integer in tenths: field = value / 10, written as round(field x 10)
    Setiny,         // integer in hundredths
    PismoNazev, PismoVelikost, PismoTucne,
    Oddelovac,      // the decimal separator itself
    Pocitadlo,      // start counter: field = value + 1, written from the field
};

enum class TVychozi : unsigned char { Hodnota, Dnes, Ted, DnesMinusRok, RokMinus1, RokPlus1 };

enum class TPravidlo : unsigned char {
    Zadne,
    MimoRozsah,     // a value below `od` or above `po` becomes `nahrada`
    Nahrad,         // the value `od` becomes `nahrada`
    Vnutit,         // the field holds `nahrada` (or `vnucenyText`) after a read, whatever the file says
    BezYY,          // every "yy" is removed
    PrazdnaPoAktTab // an empty value sets PoAktTab
};

enum TPriznakKlice : unsigned {
    JenZapis = 1,       // written, never read (the reader forces the field)
    ZnackaUkonceni = 2, // the clean-shutdown marker
    ZapisVerzi = 4,     // the writer writes the program version instead of the field
};

struct TCileNastaveni {
    Session& ses;
    TNastaveni& s;
    TBarvy& b;
    TBarvyVysledku& v;
    TStavUvodu& u;
};

// The field a row feeds: exactly one pointer is set.
struct TOdkazNastaveni {
    bool* b = nullptr;
    int* i = nullptr;
    double* d = nullptr;
    QString* s = nullptr;
    TPismo* f = nullptr;
    constexpr TOdkazNastaveni() = default;
    constexpr TOdkazNastaveni(bool* p) : b(p) {}
    constexpr TOdkazNastaveni(int* p) : i(p) {}
    constexpr TOdkazNastaveni(double* p) : d(p) {}
    constexpr TOdkazNastaveni(QString* p) : s(p) {}
    constexpr TOdkazNastaveni(TPismo* p) : f(p) {}
};

struct TKlicNastaveni {
    const char* sekce = nullptr;
    const char* klic = nullptr;     // nullptr: no key, the reader only applies the rule
    TDruhKlice druh = TDruhKlice::Str;
    TOdkazNastaveni (*cil)(TCileNastaveni&) = nullptr;
    double vychozi = 0;             // as the file holds it (tenths for Desetiny)
    const char* vychoziText = "";   // default of text rows
    TVychozi dyn = TVychozi::Hodnota;
    TPravidlo pravidlo = TPravidlo::Zadne;
    double od = 0, po = 0, nahrada = 0;
    const char* vnucenyText = nullptr;
    unsigned priznaky = 0;

    constexpr TKlicNastaveni mimo(double lo, double hi, double value) const
    { auto k = *this; k.pravidlo = TPravidlo::MimoRozsah; k.od = lo; k.po = hi; k.nahrada = value; return k; }
    constexpr TKlicNastaveni nahrad(double from, double to) const
    { auto k = *this; k.pravidlo = TPravidlo::Nahrad; k.od = from; k.nahrada = to; return k; }
    constexpr TKlicNastaveni vnutit(double value) const
    { auto k = *this; k.pravidlo = TPravidlo::Vnutit; k.nahrada = value; return k; }
    constexpr TKlicNastaveni vnutitText(const char* text) const
    { auto k = *this; k.pravidlo = TPravidlo::Vnutit; k.vnucenyText = text; return k; }
    constexpr TKlicNastaveni pravidlem(TPravidlo p) const { auto k = *this; k.pravidlo = p; return k; }
    constexpr TKlicNastaveni s(unsigned flags) const { auto k = *this; k.priznaky |= flags; return k; }
};

std::span<const TKlicNastaveni> KliceNastaveni();
// The default of a row as the reader would use it now (dynamic defaults from the program clock).
double VychoziHodnota(const TKlicNastaveni& klic);
