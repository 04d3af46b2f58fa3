#include "domain/exchange/ZkracenaAkt.h"

#include "domain/exchange/IntAkt.h"
#include "domain/exchange/Pakovani.h"
#include "domain/exchange/PakovaniImport.h"
#include "platform/archive/Archive.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Warn.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString sResults = QStringLiteral("Results");
const QString sWhen = QStringLiteral("When");
const QString sUpdate = QStringLiteral("Update");
const QString sLatest = QStringLiteral("Latest");

QString vStahovani(const Session& S, const QString& jmeno)
{
    return S.Folders.UpdatesDownload + QLatin1Char('/') + jmeno;
}

// Restores a value when the scope ends, whatever happens on the way.
template <typename T>
struct TVratPo {
    T& hodnota;
    T puvodni;
    TVratPo(T& h, T nova) : hodnota(h), puvodni(h) { hodnota = nova; }
    ~TVratPo() { hodnota = puvodni; }
};

// The main window refreshes again on every way out of a run.
struct TKonecBehu {
    const TKrokyAktualizace& k;
    ~TKonecBehu()
    {
        if (k.Skonci)
            k.Skonci();
    }
};

}  // namespace

bool JeClenAktualizace(const QString& Jmeno)
{
    static const QRegularExpression re(QStringLiteral("^(resultsD\\.rsl|(x|idk)?book_\\d+\\.odds|pspkurs\\.db)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(Jmeno).hasMatch();
}

bool RozbalAktualizaci(const QString& Archiv, const QString& Slozka, QString* Chyba)
{
    const zarch::Error e = zarch::ExtractSelected(Archiv, Slozka, JeClenAktualizace, MaxClenAktualizace);
    if (!e.ok() && Chyba) {
        const qint64 mb = e.LimitBytes >> 20;
        switch (e.Stop) {
        case zarch::Error::Limit::Ratio:
            *Chyba = QStringLiteral("archiwum %1 (%2 kB) rozpakowałoby się do ponad %3 MB, czyli nieproporcjonalnie dużo; "
                                    "przerwano i nic z niego nie zapisano")
                         .arg(QFileInfo(Archiv).fileName())
                         .arg(QFileInfo(Archiv).size() / 1024)
                         .arg(mb);
            break;
        case zarch::Error::Limit::FreeSpace:
            *Chyba = QStringLiteral("za mało miejsca na dysku, by rozpakować archiwum %1 (wolne %2 MB); przerwano i nic "
                                    "z niego nie zapisano")
                         .arg(QFileInfo(Archiv).fileName())
                         .arg(zarch::FreeBytes(e) >> 20);
            break;
        case zarch::Error::Limit::None:
            *Chyba = QStringLiteral("archiwum %1 jest uszkodzone").arg(QFileInfo(Archiv).fileName());
            break;
        }
    }
    return e.ok();
}

int NactiVysledkyAktualizace(Session& S, int& NoveZaznamy, bool& ProvedPrepocet, QSet<int>* Souteze,
                             QStringList* Odmitnute, QString* Chyba, int* Vadne)
{
    const QString rsl = vStahovani(S, QStringLiteral("resultsD.rsl"));
    QFile::remove(rsl);
    if (!RozbalAktualizaci(vStahovani(S, QStringLiteral("resultsN.dat")), S.Folders.UpdatesDownload, Chyba))
        return -1;
    int pocet = 0;
    TPakovaniImport imp(S);
    try {
        imp.ImportVysledku(rsl, pocet, NoveZaznamy, ProvedPrepocet);
        if (Souteze)
            Souteze->unite(imp.SoutezeNeznamych);
        if (Odmitnute)
            *Odmitnute += imp.OdmitnuteZaznamy;
        if (Vadne)
            *Vadne += imp.VadneZaznamy;
    } catch (const TChybaSouboruImportu& e) {
        // An archive without its results file, or with another file in its place, is as
        // unusable as one that cannot be opened.
        if (Chyba)
            *Chyba = e.Zprava();
        return -1;
    }
    return pocet;
}

int NactiNabidkuAktualizace(Session& S, int Cislo, int& NoveZaznamy, int SK, const QSet<int>* JenKancelare,
                            QSet<int>* Souteze, QStringList* Odmitnute, QString* Chyba, int* Vadne)
{
    const QString c = QString::number(Cislo);
    const QString book = vStahovani(S, QStringLiteral("book_") + c + QStringLiteral(".odds"));
    const QString xbook = vStahovani(S, QStringLiteral("xbook_") + c + QStringLiteral(".odds"));
    const QString idk = vStahovani(S, QStringLiteral("idkbook_") + c + QStringLiteral(".odds"));
    for (const QString& f : {book, xbook, vStahovani(S, QStringLiteral("pspkurs.db"))})
        QFile::remove(f);
    if (!RozbalAktualizaci(vStahovani(S, QStringLiteral("book_") + c + QStringLiteral(".dat")), S.Folders.UpdatesDownload,
                           Chyba))
        return -1;
    // An archive without its offer is not loaded: it is fetched again next time.
    if (!QFile::exists(book) && !QFile::exists(xbook)) {
        if (Chyba)
            *Chyba = QStringLiteral("w archiwum oferty brak pliku oferty");
        return -1;
    }
    TPakovaniImport imp(S);
    if (JenKancelare)
        imp.JenKancelare = *JenKancelare;
    int pocet = 0;
    try {
        imp.ImportNabidky(book, xbook, SK, pocet, NoveZaznamy);
    } catch (const TChybaSouboruImportu& e) {
        if (Chyba)
            *Chyba = e.Zprava();
        return -1;
    }
    if (Vadne)
        *Vadne += imp.VadneZaznamy;
    if (Souteze)
        Souteze->unite(imp.SoutezeNeznamych);
    if (Odmitnute)
        *Odmitnute += imp.OdmitnuteZaznamy;
    if (QFile::exists(idk))
        imp.ImportIDK(idk, SK);
    return pocet;
}

QStringList NazvySoutezi(Session& S, const QSet<int>& Souteze)
{
    QStringList nazvy;
    if (Souteze.isEmpty())
        return nazvy;
    zdb::Table t(&S.RequireData().DBZon, QStringLiteral("Souteze"));
    t.open();
    t.setIndexName(QStringLiteral("IKod"));
    for (const int kod : Souteze)
        if (t.findKey({kod}))
            nazvy << t.field(QStringLiteral("Nazev")).asString().trimmed();
    nazvy.sort(Qt::CaseInsensitive);
    return nazvy;
}

// ---------------------------------------------------------------- the run

TZkracenaAktualizace::TZkracenaAktualizace(Session& S, TPrubehAktualizace& P, TKrokyAktualizace K)
    : S_(S), P_(P), K_(std::move(K))
{
}

bool TZkracenaAktualizace::stahni(const QString& Co, const QString& Cesta, const QString& Soubor)
{
    QDir().mkpath(S_.Folders.UpdatesDownload);
    const QString adresa = ZakladSluzby(S_) + Cesta;
    if (K_.Stahni && K_.Stahni(adresa, vStahovani(S_, Soubor)))
        return true;
    nestazeno_.Pridej(Co, K_.DuvodChyby ? K_.DuvodChyby()
                                        : DuvodChybySite(znet::NetStatus::NetworkError, 0, ServerAdresy(adresa)));
    return false;
}

QString TZkracenaAktualizace::chyby() const
{
    QStringList radky = nenacteno_;
    if (!nestazeno_.Prazdne())
        radky.prepend(nestazeno_.Text());
    return radky.join(QLatin1Char('\n'));
}

void TZkracenaAktualizace::Spust(bool Vynutit)
{
    TStavAktualizace& stav = S_.Cache<TStavAktualizace>();
    TStavRozpakovani& rozpak = S_.Cache<TStavRozpakovani>();
    const TKonecBehu konec{K_};
    nestazeno_ = {};
    nenacteno_.clear();

    // 1. A clean start.
    if (K_.Zacni)
        K_.Zacni();
    stav.ChciNacist.clear();
    rozpak.NoveSout.clear();
    QDir().mkpath(S_.Folders.UpdatesDownload);
    DeleteFilesKeepTemplate(S_, S_.Folders.UpdatesDownload, QStringLiteral("*.odds"));
    stav.CoAkt.clear();
    NoveZaznamy = 0;
    KurzuCelkem = 0;
    // 2.
    P_.Vynuluj();

    const QString zmeny = vStahovani(S_, QStringLiteral("changes.dat"));
    const QString stare = vStahovani(S_, QStringLiteral("old_changes.dat"));
    bool nabidkaStazena = false;
    // 3.-6. Downloads; a failure of one of them leaves the run going.
    try {
        stahni(QStringLiteral("listy zmian"), QStringLiteral("/updates/changes.aspx"), QStringLiteral("changes.dat"));
        const double n = IniFile(zmeny).readDateTime(sResults, sWhen, 0);
        const double o = IniFile(stare).readDateTime(sResults, sWhen, 0);
        if (Vynutit || n - o > 0.000001) {
            P_.CoTed(QStringLiteral("Download ..."));
            P_.Ukaz();
            P_.Zpracuj();
            if (stahni(QStringLiteral("wyników"), QStringLiteral("/updates/resultsD.mdb"), QStringLiteral("resultsN.dat")))
                stav.CoAkt << QStringLiteral("V");
            else
                P_.Zprava(QStringLiteral("Chyba - při stažení výsledků"));
        }
        if (P_.Stopka()) {
            P_.Zavri();
            return;
        }
        nabidkaStazena = stahni(QStringLiteral("oferty"), QStringLiteral("/updates/book_0.mdb"), QStringLiteral("book_0.dat"));
        if (nabidkaStazena) {
            P_.CoTed(QStringLiteral("Download ..."));
            P_.Zpracuj();
            P_.Ukaz();
        }
    } catch (const std::exception& e) {
        qWarning("ZjistiUpdates: download: %s", e.what());
    }
    // 7.
    if (P_.Stopka()) {
        P_.Zavri();
        return;
    }
    // What could not be fetched is told in place of the all-clear.
    P_.Zprava(nestazeno_.Prazdne() ? QStringLiteral("Staženo, Internet lze odpojit") : chyby());
    stav.ProvedPrepocet = false;

    // 8. The imports. A step is recorded as loaded only when it was.
    const bool kompletniPotom = S_.Settings.PoZkracene;
    const double n = IniFile(zmeny).readDateTime(sResults, sWhen, 0);
    if (stav.CoAkt.contains(QStringLiteral("V"))) {
        try {
            P_.CoTed(QStringLiteral("Výsledky ..."));
            P_.Ukaz();
            QSet<int> souteze;
            QStringList odmitnute;
            QString chyba;
            int vadne = 0;
            const int r =
                NactiVysledkyAktualizace(S_, NoveZaznamy, stav.ProvedPrepocet, &souteze, &odmitnute, &chyba, &vadne);
            if (vadne > 0)
                nenacteno_ << QStringLiteral("Pominięte błędne rekordy pliku wyników: %1.").arg(vadne);
            P_.PridejSouteze(NazvySoutezi(S_, souteze));
            P_.PridejOdmitnute(odmitnute);
            P_.Vysledky(r == -1 ? QStringLiteral("Chyba") : QString::number(r));
            P_.Zaznamy(NoveZaznamy);
            if (NoveZaznamy > 0)
                P_.PovolKompletni();
            if (r == -1) {
                nenacteno_ << QStringLiteral("Nie udało się wczytać wyników: ") + chyba + QLatin1Char('.');
            } else {
                IniFile ini(stare);
                ini.writeDateTime(sResults, sWhen, n);
                ini.save();
            }
        } catch (const std::exception& e) {
            qWarning("ZjistiUpdates: results: %s", e.what());
        }
    }
    if (kompletniPotom && NoveZaznamy > 0 && !stav.CompleteUpdateRunning)
        P_.Zprava(QStringLiteral("Bude kompletní aktualizace"));
    if (P_.Stopka()) {
        P_.CoTed(QStringLiteral("Stop"));
        return;
    }
    P_.CoTed(QStringLiteral("Update ..."));
    P_.Zpracuj();
    P_.Ukaz();
    QSet<int> souteze;
    QStringList odmitnute;
    QString chyba;
    int vadne = 0;
    const int k = NactiNabidkuAktualizace(S_, 0, NoveZaznamy, 0, nullptr, &souteze, &odmitnute, &chyba, &vadne);
    if (vadne > 0)
        nenacteno_ << QStringLiteral("Pominięte błędne zapisy pliku oferty: %1.").arg(vadne);
    P_.PridejSouteze(NazvySoutezi(S_, souteze));
    P_.PridejOdmitnute(odmitnute);
    if (k > 0)
        KurzuCelkem += k;
    if (k == -1)
        P_.PridejKancelar(QStringLiteral("(Chyba)"));
    else if (k > 0)
        P_.PridejKancelar(QStringLiteral(" (") + QString::number(k) + QLatin1Char(')'));
    // A missing archive was told with its download.
    if (k == -1 && nabidkaStazena)
        nenacteno_ << QStringLiteral("Nie udało się wczytać oferty: ") + chyba + QLatin1Char('.');
    if (k != -1 && nabidkaStazena) {
        try {
            const QString l = IniFile(zmeny).readString(sUpdate, sLatest);
            IniFile ini(stare);
            ini.writeString(sUpdate, sLatest, l);
            ini.save();
        } catch (const std::exception& e) {
            WarnIgnored("ZjistiUpdates Latest");
        }
    }
    P_.Kurzy(KurzuCelkem);
    P_.Zaznamy(NoveZaznamy);
    if (NoveZaznamy > 0) {
        P_.PovolKompletni();
        if (kompletniPotom && !stav.CompleteUpdateRunning)
            P_.Zprava(QStringLiteral("Bude kompletní aktualizace"));
    }
    if (P_.Stopka()) {
        P_.CoTed(QStringLiteral("Stop"));
        return;
    }

    // 10. The follow-up complete update, once.
    if (kompletniPotom && NoveZaznamy > 0 && !stav.CompleteUpdateRunning) {
        P_.Vynuluj();
        TVratPo<bool> tedNepocitat(stav.TedNepocitat, true);
        TVratPo<bool> bezi(stav.CompleteUpdateRunning, true);
        {
            TVratPo<bool> kurzy(S_.Settings.NacitatKursy, false);
            TVratPo<bool> filtr(rozpak.FiltrPodleZkracene, true);
            try {
                if (K_.KompletniAktualizace)
                    K_.KompletniAktualizace(7);
            } catch (const std::exception& e) {
                qWarning("ZjistiUpdates: complete update: %s", e.what());
            }
        }
        TZkracenaAktualizace(S_, P_, K_).Spust(true);
    }
    // 11.
    stav.ChciNacist.clear();
    // 12.
    if (stav.ProvedPrepocet) {
        P_.CoTed(QStringLiteral("Tipování výsledků..."));
        if (K_.Prepocet)
            K_.Prepocet(P_);
        stav.NactenaAkt = false;
    }
    // 13.
    try {
        if (K_.VyhodnotTikety)
            K_.VyhodnotTikety();
    } catch (const std::exception& e) {
        qWarning("ZjistiUpdates: tickets: %s", e.what());
    }
    // 14. The run ends saying what went wrong, if anything did.
    if (K_.Dokonceno)
        K_.Dokonceno();
    P_.Zprava(chyby());
    P_.CoTed(QStringLiteral("Hotovo"));
}

void TZkracenaAktualizace::SpustKurzy(const QSet<int>& Kancelare)
{
    const TKonecBehu konec{K_};
    nestazeno_ = {};
    nenacteno_.clear();
    if (K_.Zacni)
        K_.Zacni();
    QDir().mkpath(S_.Folders.UpdatesDownload);
    DeleteFilesKeepTemplate(S_, S_.Folders.UpdatesDownload, QStringLiteral("*.odds"));
    NoveZaznamy = 0;
    KurzuCelkem = 0;
    P_.Vynuluj();
    P_.CoTed(QStringLiteral("Download ..."));
    P_.Ukaz();
    P_.Zpracuj();
    const bool stazeno = stahni(QStringLiteral("oferty"), QStringLiteral("/updates/book_0.mdb"), QStringLiteral("book_0.dat"));
    if (P_.Stopka()) {
        P_.CoTed(QStringLiteral("Stop"));
        return;
    }
    P_.CoTed(QStringLiteral("Update ..."));
    P_.Zpracuj();
    QSet<int> souteze;
    QStringList odmitnute;
    QString chyba;
    int vadne = 0;
    const int k =
        stazeno ? NactiNabidkuAktualizace(S_, 0, NoveZaznamy, 0, &Kancelare, &souteze, &odmitnute, &chyba, &vadne) : -1;
    if (vadne > 0)
        nenacteno_ << QStringLiteral("Pominięte błędne zapisy pliku oferty: %1.").arg(vadne);
    P_.PridejSouteze(NazvySoutezi(S_, souteze));
    P_.PridejOdmitnute(odmitnute);
    if (k == -1)
        P_.PridejKancelar(QStringLiteral("(Chyba)"));
    else if (k > 0)
        P_.PridejKancelar(QStringLiteral(" (") + QString::number(k) + QLatin1Char(')'));
    if (k == -1 && stazeno)
        nenacteno_ << QStringLiteral("Nie udało się wczytać oferty: ") + chyba + QLatin1Char('.');
    KurzuCelkem = std::max(k, 0);
    P_.Kurzy(KurzuCelkem);
    P_.Zaznamy(NoveZaznamy);
    if (K_.Dokonceno)
        K_.Dokonceno();
    P_.Zprava(chyby());
    P_.CoTed(QStringLiteral("Hotovo"));
}

// ---------------------------------------------------------------- the bookmakers of the odds update

namespace {

QString jenPismena(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            r += c.toLower();
    return r;
}

}  // namespace

bool KancelarProUpdate(const Session& S, const QString& Nazev)
{
    const TNastaveni& g = S.Settings;
    const QString n = jenPismena(Nazev);
    const struct {
        bool zvolen;
        const char* zacatek;
        bool presne;
    } volby[] = {
        {g.Pinnacle, "pinnacle", false}, {g.Synot, "synot", false},      {g.FortunaCZ, "fortuna", true},
        {g.FortunaCZ, "fortunacz", true}, {g.FortunaSK, "fortunask", true}, {g.FortunaPL, "fortunapl", true},
        {g.FortunaHR, "fortunahr", true}, {g.Chance, "chance", false},
    };
    for (const auto& v : volby) {
        const QString z = QString::fromLatin1(v.zacatek);
        if (v.zvolen && (v.presne ? n == z : n.startsWith(z)))
            return true;
    }
    return false;
}

QSet<int> KancelareProUpdate(Session& S)
{
    QSet<int> kody;
    zdb::Table t(&S.RequireData().DBZon, QStringLiteral("Kancelare"));
    t.open();
    for (t.first(); !t.eof(); t.next())
        if (KancelarProUpdate(S, t.field(QStringLiteral("Kancelar")).asString()))
            kody.insert(t.field(QStringLiteral("Kod")).asInt());
    return kody;
}
