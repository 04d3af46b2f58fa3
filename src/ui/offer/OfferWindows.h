#pragma once
// Windows of the offer analysis as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include <QString>
#include <QStringList>
#include <functional>

// The offer window's number in the form registry.
inline constexpr int TipyNaVikendFormNumber = 22;

class QComboBox;
class Session;

struct TOtevreniNabidky;

// ---- TTipyNaVikend: the offer analysis (number 22) ----
// The mutual-match search goes back from the offer's first day.
class TTipyNaVikendOkno {
public:
    virtual ~TTipyNaVikendOkno() = default;
    virtual double OdD() const = 0;  // day number of the first day of the offer
    // After user tips were deleted the window reads its query again: it listens to
    // Changes::tipsChanged.
    // The period the main window chose: first and last day, times "hh:nn" ("24:00" = end of day).
    virtual void NastavObdobi(double OdD, double DoD, const QString& CasOd, const QString& CasDo) {}
    virtual void BFajfkaClick() {}     // its load command
    virtual void ZmenSK(bool Znovu) {}  // reloads its odds after a bookmaker change
    // The number in a column of its grid's current row (0 when none or not a number).
    virtual double CisloVMrizce(int Sloupec) const { return 0; }
    virtual void BLupaClick() {}             // the result series of the offer's match
    // The match codes of its query's rows from the first row on (heading rows left out); its
    // current row stays. The result series take their team sets from them.
    virtual QList<int> ZapasyNabidky() { return {}; }
    virtual void UkazMrizku(bool Ukazat) {}  // its grid hidden while an update runs
    // Set and called by the main window's arrangements and offer commands.
    bool JenNabidku = false;   // offer only, no analysis
    bool Nemenit = false;
    int AktProSoutez = 0;
    virtual void UdelejIndexy() {}
    virtual void ZobrazTipovani() {}
    virtual void VypniFiltry() {}       // PouzitFiltr, FiltrSoutezi and CBAnalyzovat unticked
    virtual void OverFiltrSoutezi() {}  // a competition filter other than the main window's is unticked
    virtual void FiltrZUvodu() {}       // FiltrSoutezi on the main window's competition
    // The search-task run (the main window's ZkontrolujUkoly).
    virtual double DoD() const { return OdD(); }           // last day of the offer
    virtual void KanclClick(int Kancelar) {}               // its bookmaker item of that code
    virtual class QComboBox* SKursu() { return nullptr; }  // the odds-kind box
    virtual QString VyberSoutezi() const { return {}; }    // caption of BVyberSoutezi
    // PouzitFiltr; the competition list on BVyberSoutezi (FiltrSoutezi, RozeberFiltrSoutezi);
    // JenNabidku off, CBKolikF and CBJakouVahu unticked, ZobrazTipovani, JenKurzy,
    // VsechnySouteze ticked, Nemenit off. The period stays.
    virtual void NastavProUkol(bool PouzitFiltr, const QString& Souteze, bool JenKurzy) {}
    // The success windows: the statistics pass fills StatistikyNabidky (tips/Uspprog.h).
    int JakyChciKurs = 0;  // 0..5: the outcome 1, 10, 0, 02, 2, 12 whose odds classify the results
    bool KouskujStats = false, PoMesicich = false, MamStats = false, ZnovuStats = false;
    int StatsRadek = 0;
    bool KursyProFiltr = false;
    double MezK[6][2] = {};  // MezK1D, MezK1H ... MezK12D, MezK12H
    virtual void ProjedStats() {}
    virtual void ZobrazTipy() {}  // requeries the offer list
    // The filter editor's application (PouzijNaNabidku).
    virtual void VyprazdniVybraneSouteze() {}  // VybrSouteze cleared
    virtual bool Inicializuj() { return true; } // competitions listed again; false when locked
    virtual void VyplnTipy() {}                 // the analysis run
    virtual int SpoctiZapasy() { return 0; }    // matches shown
    virtual void ZobrazMrizku() {}
    // The filter editor's other uses: the "Filtr" box, the filter's name on BVyberFiltru, the
    // check list LKombF of every filter, the floating filter list OknoFiltry, the query's
    // controls around a long run, and the editor's handlers reaching the analysis.
    virtual bool PouzitFiltrZapnut() const { return false; }
    virtual void ZapniPouzitFiltr() {}
    virtual void NastavNazevFiltru(const QString& Nazev) {}
    virtual void NastavSeznamFiltru(const QStringList& Filtry) {}
    virtual void SkryjOknoFiltry() {}
    virtual void PovolDotaz(bool Povolit) {}
    virtual void ZapniAnalyzuKurzu() {}  // CBAnalyzovat ticked when it is not
    virtual void ZrusVzajemne() {}       // Vzajemne cleared: the head-to-head data gathered again
    virtual void UkazProti() {}
    virtual void NastavZmenaProti() {}
    // How odds ended: the caption of its tool window JakKoncilKurs and its label KursTip.
    virtual void UkazJakKoncilKurs(const QString& Titulek, const QString& Text) {}
    // The openers' protocol (OtevriNabidku): the activation a docked window gets directly, and
    // the competition list named on BVyberSoutezi read again.
    virtual void Aktivuj() {}
    virtual void NactiSeznamSoutezi() {}
    bool VzhledSouteze = false;  // the main window shows one competition beside the tree
};

// What an opener asks of the offer window.
struct TOtevreniNabidky {
    bool JenNabidku = false;     // today's offer only (CBAnalyzovat is unticked by the caller)
    double OdD = 0, DoD = 0;
    QString CasOd = QStringLiteral("00:00"), CasDo = QStringLiteral("24:00");
    bool SoutezZUvodu = false;   // BVyberSoutezi on the main window's competition
    bool Ukotvit = false;        // docked into the main window (the caller places it)
};
// The openers' protocol, as one call: window 22 made when it is not, the filter's flags for a
// full run when it was hidden, the period, shown (a docked one activated), its indexes, the
// competition list read, and the run command. nullptr while the window is not registered.
TTipyNaVikendOkno* OtevriNabidku(const TOtevreniNabidky& o);

// Makes a bookmaker the program's current one, for the main window's bookmaker box and the
// offer's bookmaker menu alike: the Session's choice, the match entry (11) and the tipping
// windows (18, 19) when they exist, then `poTipovani` (the offer's odds load), the data module's
// NeSpec cleared, and Changes::bookmakerChanged (the main window's label and offer).
void UcinKancelarAktualni(Session& S, int Kancelar, const std::function<void()>& poTipovani);
