/*
 * Keeps ticket series, their tickets and the tickets' items in step on database tables, and adds,
 * chooses and deletes them. The current row of SerieTik sets the range of TabSeznamTiketu, whose
 * current row sets the range of TabTiket, so a choice runs down this chain and ends in
 * ObnovPolozky. Table hooks fill new rows, adjust fields before saving and have the ticket
 * recalculated afterwards, while flags hold parts of this back during larger operations. The
 * tables must be opened with Otevri before series or tickets are used.
 */
#include "domain/tickets/TicketStore.h"

#include "domain/tickets/TicketCodes.h"
#include "domain/tickets/TicketEvaluation.h"
#include "platform/text/Clock.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/Hesla.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"

#include <cmath>

namespace {

const QString tTikSerie = QStringLiteral("TIKSERIE");
const QString tTikety = QStringLiteral("Tikety");
const QString tTikZapas = QStringLiteral("TikZapas");
const QString iSeDatum = QStringLiteral("ISeDatum");
const QString iTiket = QStringLiteral("ITiket");

const QString fKodSerie = QStringLiteral("KodSerie");
const QString fNazev = QStringLiteral("Nazev");
const QString fHeslo = QStringLiteral("Heslo");
const QString fHesloZaznam = QStringLiteral("HesloZaznam");
const QString fKODTIKETU = QStringLiteral("KODTIKETU");
const QString fSerie = QStringLiteral("Serie");
const QString fZTIKETU = QStringLiteral("ZTIKETU");

}  // namespace

bool SystemovyDruh(int druh)
{
    return druh == DruhKombinator || druh == DruhMaxiKombi || druh == DruhRozpis || druh == DruhSift ||
           druh == DruhSuperSift || druh == DruhFalc || druh == DruhKatalog;
}

TTicketStore::TTicketStore(Session& s) : S(s)
{
    // The hooks are in place before any table opens. If the ticket database is not open yet, the
    // tables stay closed until Otevri is called.
    pripoj();
    if (S.Data && S.Data->DBTikety.isOpen())
        Otevri();
}

TTicketStore::~TTicketStore()
{
    // An exception leaving a destructor would end the program, so errors while closing are
    // dropped.
    try {
        Zavri();
    } catch (...) {
    }
}

void TTicketStore::pripoj()
{
    // The hooks capture this, so they hold only while the store stays at its address. SeznamTik
    // and PridatZap use the same database tables but get no hooks here.
    TabSeznamTiketu.onNewRecord = [this](zdb::Table& t) { tiketNovy(t); };
    TabSeznamTiketu.beforePost = [this](zdb::Table& t) { tiketPredUlozenim(t); };
    TabSeznamTiketu.afterPost = [this](zdb::Table& t) { tiketPoUlozeni(t); };
    TabTiket.onNewRecord = [this](zdb::Table& t) { polozkaNova(t); };
    TabTiket.beforePost = [this](zdb::Table& t) { polozkaPredUlozenim(t); };
    TabTiket.afterPost = [this](zdb::Table& t) { polozkaPoZmene(t); };
    TabTiket.afterDelete = [this](zdb::Table& t) { polozkaPoZmene(t); };
}

void TTicketStore::Otevri()
{
    zdb::Database* db = &S.RequireData().DBTikety;
    // Two cursors share each database table, so one can search without moving the row the user is
    // on. TSer does this for names and passwords while SerieTik stays on the current series.
    for (zdb::Table* t : {&SerieTik, &TSer})
        t->setDatabase(db), t->setTableName(tTikSerie);
    for (zdb::Table* t : {&TabSeznamTiketu, &SeznamTik})
        t->setDatabase(db), t->setTableName(tTikety), t->setIndexName(iSeDatum);
    for (zdb::Table* t : {&TabTiket, &PridatZap})
        t->setDatabase(db), t->setTableName(tTikZapas), t->setIndexName(iTiket);
    // This needs the database, table and index names set above. It may leave PridatZap open, which
    // is why the loop below checks active() first.
    opravIndexITiket();
    for (zdb::Table* t : {&SerieTik, &TSer, &TabSeznamTiketu, &SeznamTik, &TabTiket, &PridatZap})
        if (!t->active())
            t->open();
    // Nothing is current until a series is chosen.
    TabSeznamTiketu.setRange({0}, {0});
    TabTiket.setRange({0}, {0});
}

void TTicketStore::Zavri()
{
    for (zdb::Table* t : {&PridatZap, &TabTiket, &SeznamTik, &TabSeznamTiketu, &TSer, &SerieTik}) {
        if (!t->active())
            continue;
        // A row still being edited is cancelled, so closing never saves a half-entered ticket or
        // item.
        if (t->editing())
            t->cancel();
        t->close();
    }
}

// A search on ITiket that fails (the index is missing or damaged; finding nothing is no
// failure) makes the index again; a failure of that is ignored. The layer also answers a search
// without the stored index, so the table is checked against its definition as well.
void TTicketStore::opravIndexITiket()
{
    zdb::Database& db = *PridatZap.database();
    // Becomes true only if the opening, the search and the check against the definition all get
    // through; an exception leaves it false and leads to the rebuild.
    bool vPoradku = false;
    try {
        PridatZap.open();
        PridatZap.findKey({0, QString(), QString()});
        vPoradku = SchemaTableComplete(db, tTikZapas);
    } catch (const std::exception&) {
    }
    if (vPoradku)
        return;
    try {
        // PridatZap is closed before its index is dropped, and Otevri opens it again. The index is
        // then made anew by EnsureSchemaTable, after the database has been told of the change.
        PridatZap.close();
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                    .arg(zdb::Database::quoted(zdb::Database::sqlIndexName(tTikZapas, iTiket))));
        db.schemaChanged();
        EnsureSchemaTable(db, tTikZapas);
    } catch (const std::exception&) {
    }
}

void TTicketStore::tichaChyba(const QString& text)
{
    // The flag is set before the throw so that whoever catches the exception can already see it.
    // This method never returns, and its callers rely on that to stop.
    S.Choice.NedelejVyjimku = true;
    throw Vyj(text);
}

int TTicketStore::KodSerie()
{
    // 0 stands for no current series, and callers test for it.
    return SerieTik.active() && SerieTik.hasRow() ? SerieTik.field(fKodSerie).asInt() : 0;
}

int TTicketStore::KodTiketu()
{
    // A ticket still being inserted counts as none, so nothing can be attached to it before it is
    // saved.
    if (!TabSeznamTiketu.active() || TabSeznamTiketu.state() == zdb::Table::State::Insert ||
        !TabSeznamTiketu.hasRow())
        return 0;
    return TabSeznamTiketu.field(fKODTIKETU).asInt();
}

bool TTicketStore::VyberSerii(int kodSerie)
{
    // An unknown series returns before the ranges are touched, so tickets and items stay as they
    // were.
    if (!SerieTik.findKey({kodSerie}))
        return false;
    TabSeznamTiketu.setRange({kodSerie}, {kodSerie});
    TabSeznamTiketu.first();
    ObnovPolozky();
    return true;
}

bool TTicketStore::VyberTiket(int kodTiketu)
{
    const int serie = KodSerie();
    if (!TabSeznamTiketu.locate(QStringLiteral("KODTIKETU"), {kodTiketu}))
        return false;
    // A ticket that belongs to another series is not accepted as the choice.
    if (TabSeznamTiketu.field(fSerie).asInt() != serie)
        return false;
    ObnovPolozky();
    return true;
}

void TTicketStore::ObnovPolozky()
{
    const int kod = KodTiketu();
    // With no current ticket the code is 0, which leaves the item list on the same empty range as
    // after opening.
    TabTiket.setRange({kod}, {kod});
    TabTiket.first();
}

// ---------------------------------------------------------------- series

int TTicketStore::NovaSerieTiketu(const QString& nazev, const QString& heslo)
{
    zdb::Database& db = *SerieTik.database();
    int kod = 0;
    // NovaSerie makes the after-post hook return at once, so nothing is recalculated while the
    // first ticket is being written. Both flags must be cleared on success and on failure alike,
    // or later saves would skip that work.
    NovaSerie = NemenTiket = true;
    try {
        // The series, its password and its first ticket share one commit, so a failure on the way
        // does not leave a committed series without a ticket.
        zdb::Transaction tx(db);
        SerieTik.append();
        SerieTik.field(fNazev).setString(nazev);
        SerieTik.post();
        // The code is read after the post, once the new row has been stored.
        kod = SerieTik.field(fKodSerie).asInt();
        if (!heslo.isEmpty())
            NastavHeslo(kod, heslo);
        // The new series must be current before the ticket is appended, because tiketNovy takes
        // the series from KodSerie().
        SerieTik.findKey({kod});
        TabSeznamTiketu.setRange({kod}, {kod});
        // The mode is changed just around the append, since that is when tiketNovy reads it to set
        // Zapasy.
        const bool seznam = RezimSeznam;
        RezimSeznam = false;  // the first ticket has items
        TabSeznamTiketu.append();
        RezimSeznam = seznam;
        TabSeznamTiketu.field(fSerie).setInt(kod);
        TabSeznamTiketu.post();
        tx.commit();
    } catch (...) {
        NovaSerie = NemenTiket = false;
        // Unfinished rows are cancelled before the error goes on, so neither table is left in edit
        // state.
        if (SerieTik.editing())
            SerieTik.cancel();
        if (TabSeznamTiketu.editing())
            TabSeznamTiketu.cancel();
        throw;
    }
    NovaSerie = NemenTiket = false;
    // With the data committed, the series is chosen in the normal way and the calculation the hook
    // skipped is made up for.
    VyberSerii(kod);
    SpoctiTiket(*this, false);
    // A series just created counts as unlocked, without its password being asked for again.
    SpravneHeslo = true;
    if (ObnovSoucty)
        ObnovSoucty();
    return kod;
}

QString TTicketStore::OtazkaSmazaniSerie(int kodSerie)
{
    // The search goes through TSer so that asking the question does not move the current series.
    // An unknown code leaves the name blank.
    const QString nazev = TSer.findKey({kodSerie}) ? TSer.field(fNazev).asString() : QString();
    return QStringLiteral("Opravdu chcete vymazat sérii tiketů \"%1\" ? "
                          "Jestliže odpovíte kladně, smažou se i všechny tikety této série !")
        .arg(nazev);
}

bool TTicketStore::SmazSerii(int kodSerie)
{
    if (kodSerie <= 0)
        return false;
    zdb::Database& db = *SerieTik.database();
    {
        zdb::Transaction tx(db);
        // Items go first, because they are found through the tickets of the series; with the
        // tickets already deleted the subquery would return nothing and the items would stay
        // behind.
        db.exec(QStringLiteral("DELETE FROM TikZapas WHERE ZTIKETU IN (SELECT KODTIKETU FROM Tikety WHERE Serie = ?)"),
                {kodSerie});
        db.exec(QStringLiteral("DELETE FROM Tikety WHERE Serie = ?"), {kodSerie});
        db.exec(QStringLiteral("DELETE FROM TIKSERIE WHERE KodSerie = ?"), {kodSerie});
        tx.commit();
    }
    // The SQL above bypasses the table objects, so the three tables are touched by their
    // lower-case names before the cursors are used again.
    for (const QString& t : {tTikZapas, tTikety, tTikSerie})
        db.touch(t.toLower());
    SerieTik.first();
    // The first remaining series becomes current; if there is none, both lists are set to the
    // empty range of code 0.
    if (KodSerie() > 0)
        VyberSerii(KodSerie());
    else {
        TabSeznamTiketu.setRange({0}, {0});
        ObnovPolozky();
    }
    if (ObnovSoucty)
        ObnovSoucty();
    return true;
}

// ---------------------------------------------------------------- passwords

void TTicketStore::NastavHeslo(int kodSerie, const QString& heslo)
{
    if (!TSer.findKey({kodSerie}))
        return;
    TSer.edit();
    // Heslo gets just a marker that a password exists, and the record to check against goes to
    // HesloZaznam. An empty password clears both fields, which removes the protection.
    TSer.field(fHeslo).setString(heslo.isEmpty() ? QString() : QString::fromLatin1(ZnackaHesla));
    TSer.field(fHesloZaznam).setString(heslo.isEmpty() ? QString() : ZaznamHesla(heslo, S.Run.PasswordRounds));
    TSer.post();
    // The change was written through TSer, so SerieTik has to read its row again.
    SerieTik.refresh();
}

bool TTicketStore::MaHeslo(int kodSerie)
{
    // Any text in Heslo counts, be it the marker or a clear password from older data.
    return TSer.findKey({kodSerie}) && !TSer.field(fHeslo).asString().isEmpty();
}

bool TTicketStore::OverHeslo(int kodSerie, const QString& heslo)
{
    bool dobre = true;
    if (TSer.findKey({kodSerie})) {
        const QString znacka = TSer.field(fHeslo).asString();
        const QString zaznam = TSer.field(fHesloZaznam).asString();
        if (znacka.isEmpty()) {
            dobre = true;
        } else if (znacka == QLatin1String(ZnackaHesla) || JeZaznamHesla(zaznam)) {
            // Either the marker or a valid record leads here, so the marker itself is never
            // compared with the typed text as if it were a password.
            dobre = HesloOdpovida(zaznam, heslo);
        } else {
            // A clear password of older data: converted once it is given right.
            dobre = heslo == znacka;
            if (dobre)
                NastavHeslo(kodSerie, heslo);
        }
    }
    // SpravneHeslo belongs to the current series; checking another one returns its result but
    // leaves the flag alone.
    if (kodSerie == KodSerie())
        SpravneHeslo = dobre;
    return dobre;
}

// ---------------------------------------------------------------- tickets

int TTicketStore::PridejTiket()
{
    if (KodSerie() == 0)
        tichaChyba(QStringLiteral("Musí být vytvořena série tiketů"));
    TabSeznamTiketu.append();
    // The append fills the defaults through tiketNovy and the post runs the save hooks. A refused
    // post is reported as code 0.
    if (!TabSeznamTiketu.post())
        return 0;
    // The after-post hook may have skipped this because of its flags, so the items are set to the
    // new ticket here in any case.
    ObnovPolozky();
    return KodTiketu();
}

void TTicketStore::tiketNovy(zdb::Table& t)
{
    SkupinaRozpisu = 1;
    const int kancl = S.Choice.TedKancl;
    t.field(QStringLiteral("Kancelar")).setInt(kancl);
    const TKancelarTiketu k = KancelarTiketu(S, kancl);
    // For a bookmaker that is not known, MP is left unset instead of being worked out from an
    // empty record.
    if (k.Znama)
        t.field(QStringLiteral("MP")).setFloat(PoplatekMP(k.ManPopl));
    t.field(fSerie).setInt(KodSerie());
    // A ticket made in list mode carries no matches of its own, so the field is the opposite of
    // the mode.
    t.field(QStringLiteral("Zapasy")).setBool(!RezimSeznam);
    t.field(QStringLiteral("KOMBINATOR")).setBool(false);
    t.field(QStringLiteral("DatumPodani")).setFloat(Today());
    t.field(QStringLiteral("BONIFIKACE")).setFloat(1.0);
    t.field(QStringLiteral("TypTiketu")).setInt(AktivniDruh);
}

double TTicketStore::MPPredUlozenim(zdb::Table& t)
{
    const double mp = t.field(QStringLiteral("MP")).asFloat();
    const int kancl = t.field(QStringLiteral("Kancelar")).asInt();
    // A kind chosen on the tabs changes nothing else: the ticket keeps the fee it was placed
    // with, whatever the bookmaker's register says now.
    if (ZmenaDruhu)
        return mp;
    // The stored fee stays for tickets placed up to and including PosledniDenStarehoPoplatku and
    // for tickets without a bookmaker. Later ones get it worked out anew at each save from the
    // bookmaker, the bonus and the win.
    if (!(t.field(QStringLiteral("DatumPodani")).asFloat() > PosledniDenStarehoPoplatku) || kancl <= 0)
        return mp;
    return MPTiketu(KancelarTiketu(S, kancl), t.field(QStringLiteral("BONIFIKACE")).asFloat(),
                    t.field(QStringLiteral("ZISK")).asFloat(), mp);
}

void TTicketStore::tiketPredUlozenim(zdb::Table& t)
{
    t.field(QStringLiteral("MP")).setFloat(MPPredUlozenim(t));
}

void TTicketStore::tiketPoUlozeni(zdb::Table&)
{
    // Nothing is recalculated while either flag is set; NovaSerieTiketu does its own calculation
    // once it has committed.
    if (NeposilejSemZnovu || NovaSerie)
        return;
    // NemenTiket holds back only the reloading of the items; the calculation and the totals still
    // run.
    if (!NemenTiket)
        ObnovPolozky();
    SpoctiTiket(*this, true);
    if (ObnovSoucty)
        ObnovSoucty();
}

void TTicketStore::ZrusUpravuTiketu()
{
    // The edit is cancelled before the codes are remembered, because KodTiketu gives 0 while a
    // ticket is being inserted.
    if (TabSeznamTiketu.editing())
        TabSeznamTiketu.cancel();
    S.Settings.TikSer = KodSerie();
    S.Settings.TikTik = KodTiketu();
}

bool TTicketStore::SmazTiket()
{
    // The code is 0 for a ticket not yet saved, so such a ticket is not deleted here.
    const int kod = KodTiketu();
    if (kod <= 0)
        return false;
    zdb::Database& db = *TabSeznamTiketu.database();
    {
        zdb::Transaction tx(db);
        // Both deletes share one transaction, so no items are left without their ticket if the
        // second one fails.
        db.exec(QStringLiteral("DELETE FROM TikZapas WHERE ZTIKETU = ?"), {kod});
        db.exec(QStringLiteral("DELETE FROM Tikety WHERE KODTIKETU = ?"), {kod});
        tx.commit();
    }
    db.touch(tTikZapas.toLower());
    db.touch(tTikety.toLower());
    // The first ticket of the current series becomes current, and its items replace the deleted
    // ones.
    TabSeznamTiketu.first();
    ObnovPolozky();
    if (ObnovSoucty)
        ObnovSoucty();
    return true;
}

int TTicketStore::druhTiketu()
{
    // A ticket being edited counts even when the table has no stored row yet; with no ticket at
    // all, the kind chosen at the moment is used.
    return TabSeznamTiketu.hasRow() || TabSeznamTiketu.editing()
               ? TabSeznamTiketu.field(QStringLiteral("TypTiketu")).asInt()
               : AktivniDruh;
}

QString TTicketStore::nazevKancelare()
{
    return KancelarTiketu(S, TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt()).Nazev;
}

// ---------------------------------------------------------------- items

void TTicketStore::PridejPolozku()
{
    // A new ticket has to be saved before it can take items, since they are linked by its code.
    // The item range is then moved to it before the append.
    if (TabSeznamTiketu.state() == zdb::Table::State::Insert) {
        TabSeznamTiketu.post();
        ObnovPolozky();
    }
    if (KodTiketu() <= 0)
        tichaChyba(QStringLiteral("Musí být vytvořen tiket. Teprve poté na něj lze přidávat zápasy."));
    TabTiket.append();
}

void TTicketStore::polozkaNova(zdb::Table& t)
{
    // This link makes the row part of the current ticket. The odds type is just a starting value
    // that a caller may replace before the post, as ZapisPlanNaTiket does for special bets.
    t.field(fZTIKETU).setInt(KodTiketu());
    t.field(QStringLiteral("TypSazky")).setInt(DefaultOddsType(S));
}

void TTicketStore::polozkaPredUlozenim(zdb::Table& t)
{
    zdb::Field& oznaceni = t.field(QStringLiteral("OznaceniZap"));
    const QString o = OznaceniPredUlozenim(oznaceni.asString(), druhTiketu());
    if (o != oznaceni.asString())
        oznaceni.setString(o);
    const QString tip = t.field(QStringLiteral("Tip")).asString();
    const QString novy = TipPredUlozenim(tip, t.field(QStringLiteral("TypSazky")).asInt(), nazevKancelare());
    // On TabTiket a changed tip goes through ZmenTip, so the state and the odds follow it. ZmenTip
    // always writes to TabTiket, so a row of any other table gets only the new text.
    if (novy != tip && &t == &TabTiket)
        ZmenTip(ZapsanyTip(novy, t.field(QStringLiteral("TypSazky")).asInt(), nazevKancelare()));
    else if (novy != tip)
        t.field(QStringLiteral("Tip")).setString(novy);
}

void TTicketStore::polozkaPoZmene(zdb::Table&)
{
    // With the flag set, a run of item changes can pass without the ticket being recalculated
    // after every row.
    if (NepocitatTiket)
        return;
    SpoctiTiket(*this, true);
}

void TTicketStore::ZmenTip(const QString& tip)
{
    zdb::Table& p = TabTiket;
    p.field(QStringLiteral("Tip")).setString(tip);
    // The recorded state belonged to the old tip, so it is cleared whatever happens to the odds
    // below.
    p.field(QStringLiteral("STAV")).setString(QString());
    const int typ = p.field(QStringLiteral("TypSazky")).asInt();
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    // For odds type 10, an item without a match, or a match that is not found, the new tip stays
    // but the odds are left as they were.
    if (typ == 10 || zapas <= 0 || !S.RequireData().JdiNaZapas(zapas))
        return;
    TData& d = *S.Data;
    // Tells the odds lookup which way round the item has the teams: on an item written reversed,
    // KodD holds the match's away team and this is false.
    const bool domaci = p.field(QStringLiteral("KodD")).asInt() == d.TabZapasy.field(QStringLiteral("KodDom")).asInt();
    // A ticket without a bookmaker is priced at the one currently chosen.
    int kancl = TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt();
    if (kancl <= 0)
        kancl = S.Choice.TedKancl;
    const double k = BookmakerTipOdds(S, domaci, zapas, kancl, p.field(QStringLiteral("DATUM")).asFloat(), typ,
                                      TipFromText(tip));
    // Odds the bookmaker does not have keep the old ones for tips other than the five basic
    // ones of a match.
    const bool zakladni = tip == u"1" || tip == u"2" || tip == u"10" || tip == u"0" || tip == u"02";
    // So when no odds are found, tip "1" overwrites KURS with the low value, while a tip outside
    // the five leaves the previous odds standing.
    if (k < 0.5 && !zakladni)
        return;
    p.field(QStringLiteral("KURS")).setFloat(k);
}
