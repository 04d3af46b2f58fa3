// The ticket window and the web: placing the current ticket online ("Obstaw"), the list of the
// series' tickets marked for placing, bookmakers' home pages and the live views of a
// competition's matches and of the current ticket.
#include "domain/exchange/IntAkt.h"
#include "domain/tickets/TicketPlacement.h"
#include "domain/tickets/TicketStore.h"
#include "domain/tickets/TicketWeb.h"
#include "domain/web/WebSazeni.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Jazyk.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "platform/web/WebView.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "store/TicketRules.h"
#include "ui/FormRegistry.h"
#include "ui/common/Rusit.h"
#include "ui/tickets/Rozpis.h"
#include "ui/tickets/SeznTik.h"
#include "ui/web/WebWindows.h"
#include "ui/web/wwwin.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

// Copies the current ticket's items into plain structs by walking the table's own cursor over its
// row ids. The callers below work on the copy, so they can wait on web pages or ask questions
// between items without depending on where the cursor stands. A closed table or no current ticket
// gives an empty list.
std::vector<TSeznamTiketu::TPolozkaOkna> TSeznamTiketu::PolozkyVPoradi()
{
    std::vector<TPolozkaOkna> r;
    zdb::Table& p = store_->TabTiket;
    if (!p.active() || store_->KodTiketu() <= 0)
        return r;
    // The row to return to; -1 means the table had no current row, and then the cursor is not put
    // back.
    const qint64 zpet = p.hasRow() ? p.rowId() : -1;
    // Keeps the grid from following the cursor through the rows. A return added between here and
    // enableControls would leave the grid switched off.
    Mri->disableControls();
    auto f = [&p](const char* n) -> zdb::Field& { return p.field(QLatin1String(n)); };
    // The ids are fetched once before the cursor moves; a row that can no longer be reached is
    // left out of the result.
    for (qint64 id : p.rowIds()) {
        if (!p.gotoRowId(id))
            continue;
        TPolozkaOkna i;
        i.KodUdalosti = f("KODUDALOSTI").asInt();
        i.KodZapasu = f("KODZAPASU").asInt();
        i.KodD = f("KodD").asInt();
        i.Soutez = f("SOUTEZ").asInt();
        i.Konstanta = f("KONSTANTA").asBool();
        i.Send = f("Send").asBool();
        i.OznaceniZap = f("OznaceniZap").asString();
        i.Cislo = f("CISLOUDALOSTI").asString();
        i.Domaci = f("DOMACI").asString();
        i.Hoste = f("HOSTE").asString();
        i.Tip = f("Tip").asString();
        i.Stav = f("STAV").asString();
        r.push_back(i);
    }
    if (zpet >= 0)
        p.gotoRowId(zpet);
    Mri->enableControls();
    return r;
}

namespace {
// Holds the wait cursor for a scope. The destructor restores the default one on early returns and
// when an exception leaves the live views; copying is barred because the copy's end would restore
// it too soon.
struct CekaciKurzor {
    CekaciKurzor() { SetWaitCursor(); }
    ~CekaciKurzor() { SetDefaultCursor(); }
    CekaciKurzor(const CekaciKurzor&) = delete;
    CekaciKurzor& operator=(const CekaciKurzor&) = delete;
};

// Reduces the window's items to what the placement rules take. The braces fill TPolozkaKVsazeni by
// position, so a change in its member order must be followed here.
std::vector<TPolozkaKVsazeni> kVsazeni(const std::vector<TSeznamTiketu::TPolozkaOkna>& polozky)
{
    std::vector<TPolozkaKVsazeni> r;
    r.reserve(polozky.size());
    for (const auto& p : polozky)
        r.push_back({p.KodZapasu, p.Konstanta, p.OznaceniZap, p.Domaci, p.Hoste, p.Send});
    return r;
}
}  // namespace

void TSeznamTiketu::vytvorOnline()
{
    BObstawOnline->setText(QStringLiteral("Obstaw"));
    BObstawOnline->setToolTip(QStringLiteral("Obstaw online"));
    BObstawOnline->setVisible(true);
    // The three online buttons and the menu item are enabled only if the window they open is
    // registered. This is tested once, here, so the registration has to come before this call.
    BObstawOnline->setEnabled(FormFactoryRegistered(VsazTikFormNumber));
    connect(BObstawOnline, &QPushButton::clicked, this, [this] { BOznacitClick(true); });
    BWeb->setEnabled(FormFactoryRegistered(WWWInfoFormNumber));
    connect(BWeb, &QToolButton::clicked, this, [this] { BWebClick(); });
    BOnline->setEnabled(FormFactoryRegistered(LiveScoreFormNumber));
    connect(BOnline, &QToolButton::clicked, this, [this] { BOnlineClick(); });

    MZap->addSeparator();
    MSazka = MZap->addAction(QStringLiteral("Do obstawienia online"));
    MSazka->setObjectName(QStringLiteral("MSazka"));
    MSazka->setCheckable(true);
    MSazka->setToolTip(QStringLiteral("Kupon na liście kuponów do obstawienia online"));
    MSazka->setEnabled(FormFactoryRegistered(VsazTikFormNumber));
    connect(MSazka, &QAction::triggered, this, [this](bool c) { MSazkaClick(c); });
    // The mark is read from the ticket's row at the moment the menu opens, so it needs no update
    // when the current ticket changes.
    connect(MZap, &QMenu::aboutToShow, this, [this] {
        // MSazkaClick hangs on triggered, which setChecked does not emit, so showing the mark
        // writes nothing; the blocker also holds back toggled.
        QSignalBlocker b(MSazka);
        // Tested first so that the Sazka field is not read when there is no current ticket.
        const bool tiket = store_->KodTiketu() > 0;
        MSazka->setChecked(tiket && store_->TabSeznamTiketu.field(QStringLiteral("Sazka")).asInt() == 1);
    });
}

// ---------------------------------------------------------------- placement

void TSeznamTiketu::BOznacitClick(bool ZTlacitka)
{
    const int kod = store_->KodTiketu();
    if (kod <= 0)
        return;
    auto* v = EnsureFormAs<TVsazTikOkno>(VsazTikFormNumber);
    if (!v)
        return;
    zdb::Table& t = store_->TabSeznamTiketu;
    // The ticket's own bookmaker is the starting value; the sheet's send panel may replace both
    // the code and the name further down.
    int kancl = t.field(QStringLiteral("Kancelar")).asInt();
    QString nazev = KancelarTiketu(Ses(), kancl).Nazev;
    if (ZTlacitka) {
        v->NastavKurs(kod, t.field(QStringLiteral("KURS")).asFloat());
        v->NastavVklad(kod, 0);
    } else {
        // The sheet places its columns at the bookmaker chosen in its send panel.
        auto* r = dynamic_cast<TFRozpis*>(ExistingForm(RozpisFormNumber));
        if (!r)
            return;
        // With the send panel hidden the ticket's own bookmaker stays. With it shown but no
        // bookmaker selected, the placement is dropped.
        if (r->PMultiOdeslat && r->PMultiOdeslat->isVisible()) {
            QListWidgetItem* i = r->PoslatKancelare->currentItem();
            if (!i)
                return;
            nazev = i->text();
            kancl = i->data(Qt::UserRole).toInt();
        }
    }
    // An empty result means there is nothing to ask. The last argument tells the check that the
    // system sheet started the placement.
    const auto otazka = OtazkaZacatehoZapasu(Ses(), kVsazeni(PolozkyVPoradi()), !ZTlacitka);
    // Any answer other than Yes ends here, before the items are marked for sending.
    if (otazka && MessageDlg(*otazka, mtConfirmation, mbYesNo) != mrYes)
        return;
    if (ZTlacitka) {
        // Only the button marks the whole ticket; when the sheet starts the placement, the items'
        // marks stay as they are.
        OznacVseKOdeslani(Ses(), kod);
        const int druh = t.field(QStringLiteral("TypTiketu")).asInt();
        // A catalogue ticket at these two bookmakers is handed to zlicz and does not reach Posli.
        // The test uses the bookmaker's name as the table spells it, so renaming it there changes
        // the path.
        if (druh == DruhKatalog && (nazev == QLatin1String("Chance") || nazev == QLatin1String("Fortuna"))) {
            zlicz();
            return;
        }
    }
    // A name the table does not know places nothing.
    if (ZpusobVsazeni(nazev))
        v->Posli(nazev, kancl, kod);
}

int TSeznamTiketu::PocetAkoPozic()
{
    if (store_->KodTiketu() <= 0)
        return 0;
    // The leading :: picks the free function of the same name instead of this method. It gets the
    // address of the stop flag, not its value, so a stop set during the count can be seen.
    return ::PocetAkoPozic(store_->TabSeznamTiketu.field(QStringLiteral("TypTiketu")).asInt(), kVsazeni(PolozkyVPoradi()),
                           &CancelBox().Zruseno);
}

void TSeznamTiketu::ZobrazKVsazeni()
{
    // A stop left from an earlier run does not cut the count.
    CancelBox().Zruseno = false;
    // Counted from the current ticket, while the queue below is built for the whole series;
    // without a current ticket the count is 0.
    const int pocet = PocetAkoPozic();
    auto* v = EnsureFormAs<TVsazTikOkno>(VsazTikFormNumber);
    if (!v)
        return;
    const int serie = store_->KodSerie();
    v->UkazFrontu(SestavKVsazeni(Ses(), serie, pocet), serie);
    // TVsazTikOkno is the window's interface, so the widget has to be reached by a cross cast
    // before it can be shown.
    if (auto* w = dynamic_cast<QWidget*>(v))
        w->show();
}

void TSeznamTiketu::MSazkaClick(bool checked)
{
    const int kod = store_->KodTiketu();
    if (kod <= 0)
        return;
    NastavSazku(Ses(), kod, checked ? 1 : 0);
    // Reads the stored value back into the open table, which is where the menu takes its check
    // mark from.
    store_->TabSeznamTiketu.refresh();
    // Only a window already on screen gets a new queue; calling ZobrazKVsazeni regardless would
    // open it on every tick of the menu item.
    if (QWidget* w = ExistingForm(VsazTikFormNumber); w && w->isVisible())
        ZobrazKVsazeni();
}

// ---------------------------------------------------------------- bookmaker pages

void TSeznamTiketu::OtevriWebKancelare(const QString& Kancl)
{
    QPointer<TWWWInfo> w = NoveWebPageWindow(Ses());
    w->setCaption(Kancl);
    w->Show();
    w->Silent = true;
    const QString url = AdresaWebuKancelare(Ses(), Kancl, SystemLanguageSlovak());
    // A bookmaker without a known address still gets its window, just with no page loaded.
    if (!url.isEmpty())
        w->Jdi(url);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().topLeft());
    // Only the width is set; the height stays as the window had it.
    w->resize(800, w->height());
    WaitScaled(Ses(), 2);
}

void TSeznamTiketu::BWebClick()
{
    if (store_->KodTiketu() > 0)
        OtevriWebKancelare(NazevKancelareAktTiketu());
}

// ---------------------------------------------------------------- live views

void TSeznamTiketu::LiveSportPodleSportu(int Sport, int Soutez)
{
    // The page is switched only when the sport changes. Matches of sports 1, 1, 2 in a row load
    // two pages, not three. The live views call this with 0 after opening a new window, so the
    // first match's sport differs from the remembered one and its page is loaded.
    if (Sport == PosledniLiveSport)
        return;
    QPointer<TWWWInfo> w = WebOkna(Ses()).LiveScoreWindow;
    if (w) {
        w->Show();
        if (const auto url = LiveStrankaSportu(Ses(), Sport, CompetitionName(Ses(), Soutez)))
            w->Jdi(*url);
        // The wait is needed because the callers add a match to the page right after this returns.
        // Sport 0 adds nothing by itself and does not wait.
        if (Sport > 0) {
            WaitForLivePage(Ses());
            WaitScaled(Ses(), 6);
        }
    }
    PosledniLiveSport = Sport;
}

void TSeznamTiketu::NactiLiveMapu()
{
    const QString soubor = SouborLiveMapy(Ses());
    // The folder must exist before the download can write into it.
    QDir().mkpath(QFileInfo(soubor).absolutePath());
    // The download is a hook that may be unset. Its outcome is not looked at: the map is read from
    // whatever file is then on the disk.
    if (StahniSoubor)
        StahniSoubor(ZakladSluzby(Ses()) + QStringLiteral("/updates/ls.mdb"), soubor);
    // The :: calls the free reader; without it the name would mean this method. The two lists stay
    // in the window, and both LiveSport views build their TLiveMapa from them.
    const TLiveMapa m = ::NactiLiveMapu(soubor);
    LS1 = m.LS1;
    LS2 = m.LS2;
}

namespace {

// Runs inside the page's livescoreContent frame. It is used before the game list is read and once
// more after the ticket's or competition's games have been added.
const QString Pgenerate = QStringLiteral("javascript:frames.livescoreContent.pgenerate(true, 5, false, 5);");

// Adds a game to the live page's "my games"; the id goes in as a JSON string.
void pridejHru(TWWWInfo* w, const QString& id)
{
    w->Zobraz->navigate(QStringLiteral("javascript:frames.livescoreContent.add_my_game(") + ScriptString(id) +
                        QStringLiteral(");"));
}

// The live page lists its games again, and every game it lists is added to "my games". Returns
// why the page's list could not be read (empty when it was).
QString naplnLiveStranku(Session& S, TWWWInfo* okno)
{
    // The window can go away during the waits, so the guarded pointer is tested after them. A lost
    // window also gives an empty result, hence the callers test their own pointer after this call
    // and not just the text.
    QPointer<TWWWInfo> w = okno;
    w->Jdi(LiveScoreAdresa(S));
    WaitForLivePage(S);
    WaitScaled(S, 2);
    if (!w)
        return {};
    w->Zobraz->navigate(Pgenerate);
    WaitForLivePage(S);
    WaitScaled(S, 2);
    if (!w)
        return {};
    const zweb::ScriptResult html = w->Zobraz->frameBodyHtml({QStringLiteral("livescoreContent")});
    // The engine's own message is preferred; the fixed text serves when it gave none.
    if (!html.ok)
        return html.error.isEmpty() ? QStringLiteral("Stránka neobsahuje seznam zápasů.") : html.error;
    for (const QString& id : HryLiveStranky(html.value.toString())) {
        if (!w)
            break;
        pridejHru(w, id);
        WaitScaled(S, 0.5);
    }
    return {};
}

TWWWInfo* noveLiveOkno(Session& S, const QString& titul)
{
    // Each live view gets a window of its own.
    auto* w = dynamic_cast<TWWWInfo*>(CreateFormAnew(LiveScoreFormNumber));
    if (!w)
        return nullptr;
    w->setCaption(titul);
    w->Show();
    return w;
}

// Ties the window to a ticket and empties its counters. The entry arrays are not cleared: they are
// filled from index 1 up to KolikID, so KolikID 0 means no entries.
void nulujLive(TWWWInfo* w, int tiket, const QString& zdroj, bool panel)
{
    w->IDTiketu = tiket;
    w->BLive->setText(zdroj);
    w->PanTiket->setVisible(panel);
    w->KolikID = w->KolikVyslo = w->KolikNevyslo = w->KolikJeLive = w->KolikNeniLive = 0;
}

}  // namespace

void TSeznamTiketu::ZobrazLiveVyber(int Soutez)
{
    NactiLiveMapu();
    const CekaciKurzor kurzor;
    TData& d = Ses().RequireData();
    // The competition table is read only after the move to the row succeeded; otherwise code 0
    // goes into the title lookup.
    const int sout = GoToCompetition(Ses(), Soutez) ? d.Souteze.field(QStringLiteral("Sout")).asInt() : 0;
    QPointer<TWWWInfo> w = noveLiveOkno(Ses(), d.VratSout(sout) + QStringLiteral(" - Live výsledky přináší: ") +
                                                   LiveScoreAdresa(Ses()));
    if (!w)
        return;
    // The returned reason is ignored here, unlike in liveKupon: the view goes on even when the
    // page's game list could not be read.
    naplnLiveStranku(Ses(), w);
    if (!w)
        return;
    w->Show();
    nulujLive(w, store_->KodTiketu(), QStringLiteral("LiveSport"), false);
    w->resize(800, 600);
    w->Silent = false;
    // Forgets the sport of an earlier view, so the first live match below loads its sport's page
    // in this window.
    LiveSportPodleSportu(0, 0);
    if (Soutez > 0) {
        const TLiveMapa mapa{LS1, LS2};
        // Dates are day numbers with the time as a fraction: 45000 + 0.75 is 18:00 on day 45000.
        // The query takes days before tomorrow, and ZapasLive then compares each start with the
        // current time.
        const double zitra = Today() + 1, ted = Now();
        zdb::Query q(&d.DBZon);
        // The table name depends on the sport and cannot be a parameter, so it is joined into the
        // text; the values are bound.
        q.setSql(QStringLiteral("SELECT KodZapasu, Datum, Cas, Odehrano FROM ") + MatchTableOfSport(Ses(), CompetitionSport(Ses(), Soutez)) +
                 QStringLiteral(" WHERE Soutez = ? AND Datum < ? ORDER BY Datum, Cas"));
        q.setParams({Soutez, zitra});
        q.open();
        for (; !q.eof() && w; q.next()) {
            if (!ZapasLive(q.fieldAt(1).asFloat() + q.fieldAt(2).asFloat(), ted, q.fieldAt(3).asBool()))
                continue;
            const QString id = mapa.Id(q.fieldAt(0).asInt());
            if (id.isEmpty())
                continue;
            // Called only once a match with a live id is found, so a competition with none leaves
            // the page as it is. All matches here share one sport, so later calls return at once.
            LiveSportPodleSportu(CompetitionSport(Ses(), Soutez), Soutez);
            if (!w)
                break;
            pridejHru(w, id);
            WaitScaled(Ses(), 0.5);
        }
    }
    if (w)
        w->Zobraz->navigate(Pgenerate);
}

void TSeznamTiketu::BOnlineClick()
{
    if (store_->KodTiketu() <= 0)
        return;
    // Setting 1 selects the LiveSport view; any other value selects Synot.
    const bool synot = Ses().Settings.LiveTiket != 1;
    try {
        if (synot)
            liveKuponSynot();
        else
            liveKupon();
    } catch (const std::exception& e) {
        SetDefaultCursor();
        QString text = QStringLiteral("Chyba při zobrazování live tiketu!\r") + QString::fromUtf8(e.what()) + u'\r' +
                       QStringLiteral("Máte aktivní připojení k internetu?");
        // The Synot view finds matches through ids stored in the IDK table, so missing odds
        // updates are a second likely cause.
        if (synot)
            text += QStringLiteral("\rMáte načteny aktualizaci kursů ze Synot Tipu?");
        MessageDlg(text, mtError, {mbOK});
    }
}

namespace {
// Ends a live view with a text that BOnlineClick catches and shows to the user.
[[noreturn]] void chybaStranky(const QString& co)
{
    throw std::runtime_error(co.toStdString());
}

// Won and lost items are counted, not shown live; true for them.
bool spocitejVyrizenou(TWWWInfo* w, const QString& stav)
{
    // Counts an item as won or lost. For any other state the counters stay unchanged and false
    // tells the caller to look for the match on the page.
    if (PolozkaVyhrala(stav))
        ++w->KolikVyslo;
    else if (PolozkaProhrala(stav))
        ++w->KolikNevyslo;
    else
        return false;
    return true;
}
}  // namespace

void TSeznamTiketu::liveKupon()
{
    NactiLiveMapu();
    const CekaciKurzor kurzor;
    QPointer<TWWWInfo> w =
        noveLiveOkno(Ses(), QStringLiteral("Live výsledky pro váš tiket přináší: ") + LiveScoreAdresa(Ses()));
    if (!w)
        return;
    const QString chyba = naplnLiveStranku(Ses(), w);
    // A page without its game list ends the view (without the browser engine nothing is read).
    if (!chyba.isEmpty() && zweb::engineEnabled())
        chybaStranky(chyba);
    if (!w)
        return;
    w->Show();
    nulujLive(w, store_->KodTiketu(), QStringLiteral("LiveSport"), true);
    w->resize(800, 600);
    w->Silent = false;
    // Taken before the loop, which waits on the page between items.
    const std::vector<TPolozkaOkna> polozky = PolozkyVPoradi();
    LiveSportPodleSportu(0, 0);
    const TLiveMapa mapa{LS1, LS2};
    for (const TPolozkaOkna& p : polozky) {
        if (!w)
            return;
        if (spocitejVyrizenou(w, p.Stav))
            continue;
        const QString id = mapa.Id(p.KodZapasu);
        // An item without a live id gets no entry and is not counted in KolikNeniLive, which only
        // the Synot view raises.
        if (id.isEmpty())
            continue;
        LiveSportPodleSportu(CompetitionSport(Ses(), p.Soutez), p.Soutez);
        if (!w)
            return;
        pridejHru(w, id);
        WaitScaled(Ses(), 0.5);
        if (!w)
            return;
        // Entries start at 1: with KolikID 0 the first item goes to index 1, and an array of size
        // n holds n - 1 entries. When they are full, break still lets the page be redrawn and
        // checked below.
        const int k = w->KolikID + 1;
        if (k >= int(w->TikIDSS.size()))
            break;
        w->TikIDSS[k] = id;
        w->TikIDs[k] = 0;
        w->TikVyslo[k] = 0;
        w->TikIDZapas[k] = p.KodZapasu;
        w->TikZapTiket[k] = p.KodUdalosti;
        w->TikDom[k] = p.KodD;
        w->TikChci[k] = w->TikZobraz[k] = p.Tip;
        // Raised last, so KolikID covers only entries whose fields are all filled.
        w->KolikID = k;
    }
    if (!w)
        return;
    w->Zobraz->navigate(Pgenerate);
    WaitForLivePage(Ses());
    WaitScaled(Ses(), 2);
    // Run after the entries are complete and the page has redrawn its list.
    if (w)
        w->KontrolaTik();
}

void TSeznamTiketu::liveKuponSynot()
{
    const CekaciKurzor kurzor;
    TData& d = Ses().RequireData();
    zdb::Query k(&d.DBZon);
    k.setSql(QStringLiteral("SELECT Kod FROM Kancelare WHERE Kancelar = ?"));
    k.setParams({QStringLiteral("Teletip")});
    k.open();
    // Code 0 stands for a bookmaker missing from the table; the id lookup below then runs with 0.
    const int kancl = k.eof() ? 0 : k.fieldAt(0).asInt();
    k.close();
    QPointer<TWWWInfo> w = noveLiveOkno(Ses(), QStringLiteral("Live výsledky pro váš tiket přináší: ") +
                                                   QUrl(SynotLiveAdresa(Ses())).host());
    if (!w)
        return;
    nulujLive(w, store_->KodTiketu(), QStringLiteral("SynotTip"), true);
    w->resize(570, 420);
    w->Silent = true;
    w->Jdi(SynotLiveAdresa(Ses()));
    WaitScaled(Ses(), 12);
    WaitForLivePage(Ses());
    if (!w)
        return;
    const zweb::ScriptResult html = w->Zobraz->bodyHtml();
    if (!html.ok)
        chybaStranky(html.error);
    bool ok = true;
    const QList<qint64> ids = SynotIdLiveStranky(html.value.toString(), ok);
    if (!ok)
        chybaStranky(QStringLiteral("Neplatné číslo zápasu na stránce."));
    // First pass: every id on the page takes an entry, as far as the array reaches, with a blank
    // tip and match -1. The second pass writes the ticket's items over the entries it can match.
    for (qint64 id : ids) {
        const int k = w->KolikID + 1;
        if (k >= int(w->TikIDs.size()))
            break;
        w->TikIDs[k] = int(id);
        w->TikChci[k] = QStringLiteral(" ");
        w->TikVyslo[k] = 0;
        w->TikIDZapas[k] = -1;
        w->KolikID = k;
    }
    zdb::Query idk(&d.DBZon);
    // Opened anew for each item with other parameters and closed after the read.
    idk.setSql(QStringLiteral("SELECT ID1 FROM IDK WHERE Zapas = ? AND Kancelar = ? AND Sazka = 1"));
    for (const TPolozkaOkna& p : PolozkyVPoradi()) {
        if (!w)
            return;
        if (spocitejVyrizenou(w, p.Stav))
            continue;
        idk.setParams({p.KodZapasu, kancl});
        idk.open();
        // No row gives an empty text, which toLongLong refuses: cislo is false, the search does
        // not run, nalez stays -1 and the item counts as not live.
        const QString id1 = idk.eof() ? QString() : idk.fieldAt(0).asString().trimmed();
        idk.close();
        bool cislo = false;
        const qint64 hodnota = id1.toLongLong(&cislo);
        int nalez = -1;
        for (int i = 1; cislo && i <= w->KolikID; ++i)
            if (w->TikIDs[i] == hodnota) {
                // The index found is the entry the first pass made for this id, so the item's data
                // lands beside the id KontrolaTik will work with.
                nalez = i;
                break;
            }
        if (nalez < 0) {
            ++w->KolikNeniLive;
            continue;
        }
        w->TikChci[nalez] = p.Tip;
        w->TikDom[nalez] = p.KodD;
        w->TikIDZapas[nalez] = p.KodZapasu;
        w->TikZapTiket[nalez] = p.KodUdalosti;
        // Ticks the entry by the absolute id; the element's name is built in the page.
        // Ticked by the absolute id, a number this program formats.
        w->Zobraz->navigate(QStringLiteral("javascript:document.liveform.lsm_%1.checked='1';void(0);").arg(std::llabs(hodnota)));
        WaitScaled(Ses(), 0.4);
        ++w->KolikJeLive;
    }
    if (!w)
        return;
    // Submitted once, after the loop, because the form carries the ticks of all found matches
    // together.
    w->Zobraz->navigate(QStringLiteral("javascript:document.liveform.show.value='sel';document.liveform.submit();"));
    WaitScaled(Ses(), 5);
    if (!w)
        return;
    // Scrolls the page that the submit brought, hence after the wait. The closing void(0) leaves
    // the script without a value, which a browser could otherwise show in place of the page.
    w->Zobraz->navigate(QStringLiteral("javascript:document.body.parentElement.scrollLeft=220;void(0);"));
    WaitScaled(Ses(), 0.4);
    if (!w)
        return;
    w->Zobraz->navigate(QStringLiteral("javascript:document.body.parentElement.scrollTop=170;void(0);"));
    w->KontrolaTik();
}
