/*
 * Counts played user tips per competition into a grid of hits, misses and percentages, and deletes
 * tips by group, date range or competition. Parametry() turns the window's controls into a
 * TParametrySouhrnu, the free SeberTipy() runs a grouped query with it, and VyplnSoucty() writes
 * the result into Mrizka. The objects attached to the grid's cells then tell the commands which
 * season or competition a row stands for. The active tip group is shared with other windows
 * through Ses().Choice.TipTemplate. FormShow() fills both combo boxes; before that Parametry()
 * gives group 0 and user 0.
 */
#include "ui/tips/VyhTipu.h"

#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "domain/tips/MazaniTipu.h"
#include "ui/tips/skupTipu.h"
#include "ui/tips/tiptym.h"
#include "ui/matches/MatchWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// One name column and seven triples of hits, misses and percentage, the overall triple first: 22
// columns. The constructor shows this list on the empty grid and each count passes it on to
// VyplnSoucty().
const QStringList HlavickySouhrnu{
    QStringLiteral("Soutěž"), QStringLiteral("+"),   QStringLiteral("-"),   QStringLiteral("%"),
    QStringLiteral("1+"),     QStringLiteral("1-"),  QStringLiteral("1%"),  QStringLiteral("10+"),
    QStringLiteral("10-"),    QStringLiteral("10%"), QStringLiteral("0+"),  QStringLiteral("0-"),
    QStringLiteral("0%"),     QStringLiteral("02+"), QStringLiteral("02-"), QStringLiteral("02%"),
    QStringLiteral("2+"),     QStringLiteral("2-"),  QStringLiteral("2%"),  QStringLiteral("12+"),
    QStringLiteral("12-"),    QStringLiteral("12%")};

const QString Sekce = QStringLiteral("FVyhodnoceniTipu");

// The rows of the summary's choice: the condition over UserT (alias u) and its values.
QString podminkaSouhrnu(const TParametrySouhrnu& p, QVariantList& par)
{
    // Values are bound by position, so each branch appends its own in the order of its question
    // marks and the two dates always come last. Sablona = -1 selects the web users' tips; own tips
    // are found by their group number and must also have Sazka = 1.
    QString w;
    if (p.Moje) {
        w = QStringLiteral("u.Sablona = ? AND u.Sazka = 1");
        par << p.Skupina;
    } else if (p.Uzivatel > 0) {
        w = QStringLiteral("u.Sablona = -1 AND u.U = ?");
        par << p.Uzivatel;
    } else {
        w = QStringLiteral("u.Sablona = -1 AND u.U >= 1");
    }
    par << p.OdKdy << p.DoKdy;
    // Both ends are included: a tip dated exactly OdKdy or DoKdy counts.
    return w + QStringLiteral(" AND u.Odehrano = 1 AND u.Dat >= ? AND u.Dat <= ?");
}

QString kratkeDatum(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

}  // namespace

// The database does the counting: each result row is one season, tip text and outcome with its
// count, and these are added up into one row per competition. If season 12 has 4 hits and season
// 15 has 3 on the same tip, the competition's row gets 7. On the way the season with the latest
// tip is noted for each competition, and a second query runs only where two seasons tie.
TSouctyTipu SeberTipy(zdb::Database& db, const TParametrySouhrnu& p)
{
    QVariantList par;
    const QString podminka = podminkaSouhrnu(p, par);
    zdb::Query q(&db);
    // An outcome of NULL is grouped with 0 and therefore counts as a miss.
    q.setSql(QStringLiteral("SELECT s.Sout, u.S, u.Tip, coalesce(u.Vyslo, 0), count(*), max(u.Dat) FROM UserT u"
                            " JOIN Souteze s ON s.\"Kod souteze\" = u.S WHERE %1"
                            " GROUP BY u.S, u.Tip, coalesce(u.Vyslo, 0)")
                 .arg(podminka));
    q.setParams(par);
    q.open();
    struct Posledni {
        // Far below any real day number, so the first row read for a competition always sets its
        // season.
        double Dat = -1e9;
        bool Shoda = false;  // another season of the competition ends on the same day
    };
    QHash<int, Posledni> posledni;
    TSouctyTipu s;
    const auto jmeno = [](int kod) { return Ses().Data ? Ses().Data->VratSout(kod) : QString(); };
    for (q.first(); !q.eof(); q.next()) {
        const int sout = q.fieldAt(0).asInt(), sezona = q.fieldAt(1).asInt();
        TSoucetTipu& r = s.Radek(sout, jmeno);
        const double dat = q.fieldAt(5).asFloat();
        Posledni& l = posledni[sout];
        // Suppose season 5 ends on day 100 and season 7 does too: 5 stays in r.Sezona and Shoda is
        // set. A later row of season 8 with day 101 takes over and clears the flag. Further rows
        // of the same season with an equal date are no tie.
        if (dat > l.Dat) {
            l = {dat, false};
            r.Sezona = sezona;
        } else if (dat == l.Dat && sezona != r.Sezona) {
            l.Shoda = true;
        }
        // The season was settled above, before this check, so a tip that is not counted can still
        // decide which season the row stands for. Several result rows can land in the same cell,
        // hence the += below.
        const int druh = BasicTipCode(q.fieldAt(2).asString());
        if (druh < 1 || druh > 6)
            continue;  // "?" and other texts count nowhere
        (q.fieldAt(3).asBool() ? r.Plus : r.Minus)[size_t(druh)] += q.fieldAt(4).asInt();
    }
    q.close();
    // Seasons ending on the same day: the last row in date order decides, as a walk would.
    for (auto it = posledni.cbegin(); it != posledni.cend(); ++it) {
        if (!it->Shoda)
            continue;
        // The tie query repeats the summary's condition, so it starts from a copy of the same
        // values; the day and the competition follow in the order of the added question marks.
        // Comparing Dat for equality works because the value was read from that very column.
        QVariantList par2 = par;
        par2 << it->Dat << it.key();
        const QVariant v = db.scalar(
            QStringLiteral("SELECT u.S FROM UserT u JOIN Souteze s ON s.\"Kod souteze\" = u.S WHERE %1"
                           " AND u.Dat = ? AND s.Sout = ? ORDER BY u.U DESC, u.Sablona DESC, u.Zapas DESC,"
                           " u.Sazka DESC LIMIT 1")
                .arg(podminka),
            par2);
        s.Radek(it.key(), jmeno).Sezona = v.toInt();
    }
    s.Dokonci(
        [](TSoucetTipu& r) {
            // Slot 0 is the total over the tip kinds and is rebuilt from slots 1 upwards. Plus
            // values of 3, 0 and 2 in slots 1 to 3, with zeros after them, give Plus[0] = 5.
            r.Plus[0] = r.Minus[0] = 0;
            for (int k = 1; k < SkupinSouctu; ++k) {
                r.Plus[0] += r.Plus[size_t(k)];
                r.Minus[0] += r.Minus[size_t(k)];
            }
        },
        ProstrediSezon(db));
    return s;
}

void SmazPrazdneTipy(zdb::Database& db)
{
    // The condition treats NULL, an empty text and plain spaces alike, and a dash with spaces
    // around it matches too. It names no group or user, so it fits own and web users' tips.
    SmazUzivatelskeTipy(Ses(), db, QStringLiteral("trim(coalesce(Tip, '')) IN ('', '-')"), {});
}

int SmazTipySkupiny(zdb::Database& db, int skupina, double odKdy, double doKdy, int soutez)
{
    QString podminka = QStringLiteral("Sablona = ? AND Dat >= ? AND Dat <= ?");
    QVariantList par{skupina, odKdy, doKdy};
    // S holds a season code, so a competition is reached through its seasons in Souteze. With
    // soutez 0 the condition stays at group and dates, which covers every competition.
    if (soutez > 0) {
        podminka += QStringLiteral(" AND S IN (SELECT \"Kod souteze\" FROM Souteze WHERE Sout = ?)");
        par << soutez;
    }
    return SmazUzivatelskeTipy(Ses(), db, podminka, par);
}

// Recounting hangs on clicked and activated, which Qt emits for the user's actions and not for
// setChecked() or setCurrentIndex(). Filling and restoring the controls therefore runs no query,
// and the first count comes from FormShow().
TFVyhodnoceniTipu::TFVyhodnoceniTipu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FVyhodnoceniTipu"));
    setCaption(QStringLiteral("Podsumowanie typów"));
    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    OdKdy = new QDateEdit(this);
    OdKdy->setObjectName(QStringLiteral("OdKdy"));
    DoKdy = new QDateEdit(this);
    DoKdy->setObjectName(QStringLiteral("DoKdy"));
    for (QDateEdit* d : {OdKdy, DoKdy}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    }
    RBMoje = new QRadioButton(QStringLiteral("Moje typy"), this);
    RBMoje->setObjectName(QStringLiteral("RBMoje"));
    RBMoje->setChecked(true);
    RBOstatni = new QRadioButton(QStringLiteral("Typy innych"), this);
    RBOstatni->setObjectName(QStringLiteral("RBOstatni"));
    horni->addWidget(OdKdy);
    horni->addWidget(new QLabel(QStringLiteral("-"), this));
    horni->addWidget(DoKdy);
    horni->addWidget(RBMoje);
    horni->addWidget(RBOstatni);
    auto tlacitko = [this](QPushButton*& b, const char* jmeno, const QString& text, QBoxLayout* kam) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        kam->addWidget(b);
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Skalkul."), horni);
    horni->addStretch(1);
    hlavni->addLayout(horni);

    // Own tips: the group and its commands.
    PJa = new QWidget(this);
    PJa->setObjectName(QStringLiteral("PJa"));
    auto* ja = new QHBoxLayout(PJa);
    ja->setContentsMargins(0, 0, 0, 0);
    SeznamSablon = new QComboBox(PJa);
    SeznamSablon->setObjectName(QStringLiteral("SeznamSablon"));
    SeznamSablon->setMinimumWidth(160);
    ja->addWidget(SeznamSablon);
    // The layout belongs to PJa, so adding these buttons to it makes them PJa's children, hidden
    // and shown together with it.
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Grupa typów"), ja);
    tlacitko(BitBtn5, "BitBtn5", QStringLiteral("Usuń typy w grupie"), ja);
    tlacitko(BitBtn6, "BitBtn6", QStringLiteral("Usuń typy w rozgrywce"), ja);
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("OK"), ja);
    ja->addStretch(1);
    hlavni->addWidget(PJa);
    // Web users' tips: the user.
    PUzivatele = new QWidget(this);
    PUzivatele->setObjectName(QStringLiteral("PUzivatele"));
    auto* uz = new QHBoxLayout(PUzivatele);
    uz->setContentsMargins(0, 0, 0, 0);
    CBUsers = new QComboBox(PUzivatele);
    CBUsers->setObjectName(QStringLiteral("CBUsers"));
    CBUsers->setMinimumWidth(160);
    CBSledovani = new QCheckBox(QStringLiteral("Tylko ulubieni"), PUzivatele);
    CBSledovani->setObjectName(QStringLiteral("CBSledovani"));
    uz->addWidget(CBUsers);
    uz->addWidget(CBSledovani);
    uz->addStretch(1);
    hlavni->addWidget(PUzivatele);
    PUzivatele->hide();

    Mrizka = new StringGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    PripravMrizkuSouctu(*Mrizka);
    // Header, one empty row and footer, until the first count. The middle row has no name yet,
    // which is why the row checks also look at the text in column 0.
    Mrizka->setRowCount(3);
    Mrizka->setRowTexts(0, HlavickySouhrnu);
    Mrizka->setRowTexts(2, {PatickaSouctu});
    hlavni->addWidget(Mrizka, 1);
    auto* dolni = new QHBoxLayout;
    tlacitko(BTipyVSout, "BTipyVSout", QStringLiteral("Typy w rozgr."), dolni);
    tlacitko(BTymy, "BTymy", QStringLiteral("Zespoły"), dolni);
    tlacitko(BTymyVSoutezi, "BTymyVSoutezi", QStringLiteral("Zespoły w rozgr."), dolni);
    dolni->addStretch(1);
    hlavni->addLayout(dolni);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { SeberTipy(); });
    connect(CBUsers, &QComboBox::activated, this, [this] { SeberTipy(); });
    connect(SeznamSablon, &QComboBox::activated, this, [this] {
        // The group picked here becomes the active one for the session, not just for this summary.
        Ses().Choice.TipTemplate = SeznamSablon->currentData().toInt();
        SeberTipy();
    });
    connect(CBSledovani, &QCheckBox::clicked, this, [this] {
        // The list is rebuilt before counting, because the chosen user may drop out of it and
        // leave all users selected.
        NactiUsers();
        SeberTipy();
    });
    connect(RBMoje, &QRadioButton::clicked, this, &TFVyhodnoceniTipu::RBMojeClick);
    connect(RBOstatni, &QRadioButton::clicked, this, &TFVyhodnoceniTipu::RBOstatniClick);
    connect(BTipyVSout, &QPushButton::clicked, this, [this] { UkazZapasySouteze(vybranyRadek()); });
    Mrizka->onDblClickCell = [this](int row, int) {
        if (row > 0 && row < Mrizka->rowCount() - 1 && !Mrizka->cells(0, row).isEmpty())
            UkazZapasySouteze(row);
    };
    connect(BTymy, &QPushButton::clicked, this, [this] { BTymyClick(false); });
    connect(BTymyVSoutezi, &QPushButton::clicked, this, [this] { BTymyClick(true); });
    connect(BitBtn2, &QPushButton::clicked, this, [] {
        if (QWidget* w = EnsureForm(ZmenaSablonyFormNumber))
            w->show();
    });
    connect(BitBtn5, &QPushButton::clicked, this, &TFVyhodnoceniTipu::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFVyhodnoceniTipu::BitBtn6Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { close(); });
    // Windows of other units: their commands stay off until they are registered.
    BTipyVSout->setEnabled(FormFactoryRegistered(SeznamZapasuFormNumber));
    // Checked once, while the window is being built, so the other windows' factories have to be
    // registered before it is created.
    BTymy->setEnabled(FormFactoryRegistered(TipTymFormNumber));
    BTymyVSoutezi->setEnabled(FormFactoryRegistered(TipTymFormNumber));
    BitBtn2->setEnabled(FormFactoryRegistered(ZmenaSablonyFormNumber));

    // The last month up to today is only the default; nactiVolby() runs after it so that stored
    // dates win.
    const QDate dnes = ztext::clockNow().date();
    OdKdy->setDate(dnes.addMonths(-1));
    DoKdy->setDate(dnes);
    nactiVolby();
    resize(820, 460);
}

TFVyhodnoceniTipu::~TFVyhodnoceniTipu()
{
    // The child widgets still exist at this point, as the base class deletes them later, so their
    // values can be saved. The registration is dropped only if it still points to this instance; a
    // newer window keeps its own.
    ulozVolby();
    if (ExistingForm(VyhodnoceniTipuFormNumber) == this)
        OdznacFormular(VyhodnoceniTipuFormNumber);
}

namespace {
// The part before each dot is an objectName set in the constructor; renaming a control there
// without changing this list breaks its storing.
const QStringList UlozeneVolby = {"OdKdy.Date", "DoKdy.Date", "CBSledovani.Checked", "RBMoje.Checked",
                                  "RBOstatni.Checked"};
}  // namespace

void TFVyhodnoceniTipu::nactiVolby()
{
    LoadStoredProperties(*this, IniFile(FormStorageFile()), Sekce, UlozeneVolby);
    // RBOstatni alone decides here and in Parametry(), so the visible panel and the counted tips
    // agree.
    ukazPanely(!RBOstatni->isChecked());
}

void TFVyhodnoceniTipu::ulozVolby() const
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, Sekce, UlozeneVolby);
    ini.save();
}

void TFVyhodnoceniTipu::ukazPanely(bool moje)
{
    PJa->setVisible(moje);
    PUzivatele->setVisible(!moje);
    // These three sit directly on the form rather than in PJa, so they must be switched one by
    // one.
    for (QPushButton* b : {BTipyVSout, BTymy, BTymyVSoutezi})
        b->setVisible(moje);
}

TParametrySouhrnu TFVyhodnoceniTipu::Parametry() const
{
    TParametrySouhrnu p;
    p.Moje = !RBOstatni->isChecked();
    p.Skupina = SeznamSablon->currentIndex() >= 0 ? SeznamSablon->currentData().toInt() : 0;
    // With nothing selected the user is 0, the same value the "- Všichni -" item carries, so all
    // web users are counted.
    p.Uzivatel = CBUsers->currentIndex() >= 0 ? CBUsers->currentData().toInt() : 0;
    p.OdKdy = ztext::toDayNumber(OdKdy->date());
    p.DoKdy = HorniMezTipu(ztext::toDayNumber(DoKdy->date()));
    return p;
}

void TFVyhodnoceniTipu::SeberTipy()
{
    if (!Ses().Data)
        return;
    TCekaciKurzor kurzor;
    // Without the :: the name would resolve to this member function, which takes no arguments.
    VyplnSoucty(*Mrizka, HlavickySouhrnu, ::SeberTipy(Ses().Data->DBZon, Parametry()));
}

void TFVyhodnoceniTipu::NactiSablony(int Vyber)
{
    // Selecting by code does not emit activated, so the count has to be called explicitly. Vyber
    // only moves the selection; the session's active group stays as it was.
    NactiSkupinyTipu(*SeznamSablon, Vyber);
    SeberTipy();
}

void TFVyhodnoceniTipu::NactiUsers()
{
    if (!Ses().Data)
        return;
    // The selection is kept by name across the rebuild. If that user is no longer listed, for
    // instance because only favourites are shown, index 0 with all users takes over.
    const QString byl = CBUsers->currentIndex() >= 0 ? CBUsers->currentText() : QString();
    const QSignalBlocker ticho(CBUsers);
    CBUsers->clear();
    CBUsers->addItem(QStringLiteral("- Všichni -"), 0);
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Name, ID, Sledovat FROM Uziv WHERE ID >= 1 ORDER BY ID"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        if (!CBSledovani->isChecked() || q.fieldAt(2).asBool())
            CBUsers->addItem(q.fieldAt(0).asString(), q.fieldAt(1).asInt());
    const int i = byl.isEmpty() ? -1 : CBUsers->findText(byl);
    CBUsers->setCurrentIndex(i >= 0 ? i : 0);
}

void TFVyhodnoceniTipu::VyberMojeTipy(double Od, double Do)
{
    // Only sets the controls. None of these calls triggers a count, so the grid keeps its old
    // figures until SeberTipy() or NactiSablony() is called.
    RBMoje->setChecked(true);
    ukazPanely(true);
    OdKdy->setDate(ztext::dateFromDayNumber(Od));
    DoKdy->setDate(ztext::dateFromDayNumber(Do));
}

void TFVyhodnoceniTipu::RBMojeClick()
{
    ukazPanely(true);
    SeberTipy();
}

void TFVyhodnoceniTipu::RBOstatniClick()
{
    ukazPanely(false);
    SeberTipy();
}

int TFVyhodnoceniTipu::vybranyRadek() const
{
    // Row 0 is the header, so 0 can safely mean "no data row"; UkazZapasySouteze() and
    // BitBtn6Click() both stop on it.
    const int row = Mrizka->row();
    return row > 0 && row < Mrizka->rowCount() - 1 && !Mrizka->cells(0, row).isEmpty() ? row : 0;
}

void TFVyhodnoceniTipu::UkazZapasySouteze(int Radek)
{
    if (Radek > 0)
        UkazTipyVSeznamu(int(Mrizka->objects(3, Radek)), QString(), 0);
}

void TFVyhodnoceniTipu::BTymyClick(bool vSouteziRadku)
{
    // The cast gives null both when no window could be made and when it is of another type.
    auto* tymy = dynamic_cast<TFTipTym*>(EnsureForm(TipTymFormNumber));
    if (!tymy)
        return;
    // Set before show(), so the window already has its filter when it appears.
    tymy->JenJednaSoutez = vSouteziRadku;
    if (vSouteziRadku) {
        // The header or the footer gives 0, which counts no tips.
        const int row = Mrizka->row();
        tymy->JakaSoutez = row > 0 && row < Mrizka->rowCount() ? int(Mrizka->objects(3, row)) : 0;
    }
    tymy->show();
    tymy->raise();
}

void TFVyhodnoceniTipu::BitBtn5Click()
{
    if (!Ses().Data || SeznamSablon->currentIndex() < 0)
        return;
    // Anything but OK, including closing the question, leaves the tips alone.
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat všechny tipy v období %1 - %2?")
                       .arg(kratkeDatum(OdKdy->date()), kratkeDatum(DoKdy->date())),
                   mtConfirmation, {mbOK, mbNo}) != mrOk)
        return;
    const int skupina = SeznamSablon->currentData().toInt();
    {
        TCekaciKurzor kurzor;
        Ses().Choice.TipTemplate = skupina;
        try {
            SmazTipySkupiny(Ses().Data->DBZon, skupina, ztext::toDayNumber(OdKdy->date()), ztext::toDayNumber(DoKdy->date()));
        } catch (const std::exception& e) {
            ShowMessage(QString::fromUtf8(e.what()));
        }
    }
    // Recounted after a failed deletion as well, so the grid shows what the database really holds.
    SeberTipy();
}

void TFVyhodnoceniTipu::BitBtn6Click()
{
    const int row = vybranyRadek();
    if (!Ses().Data || SeznamSablon->currentIndex() < 0 || row == 0)
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat tipy v soutěži \"%1\"\rv období %2 - %3?")
                       .arg(Mrizka->cells(0, row), kratkeDatum(OdKdy->date()), kratkeDatum(DoKdy->date())),
                   mtConfirmation, {mbOK, mbNo}) != mrOk)
        return;
    const int skupina = SeznamSablon->currentData().toInt();
    {
        TCekaciKurzor kurzor;
        Ses().Choice.TipTemplate = skupina;
        try {
            SmazTipySkupiny(Ses().Data->DBZon, skupina, ztext::toDayNumber(OdKdy->date()), ztext::toDayNumber(DoKdy->date()),
                            int(Mrizka->objects(0, row)));
        } catch (const std::exception& e) {
            ShowMessage(QString::fromUtf8(e.what()));
        }
    }
    SeberTipy();
}

void TFVyhodnoceniTipu::FormShow()
{
    // The clean-up comes before the count below, so deleted tips no longer take part in it.
    if (Ses().Data) {
        try {
            SmazPrazdneTipy(Ses().Data->DBZon);
        } catch (const std::exception&) {
            // The clean-up never stops the window; what it could not delete stays for next time.
        }
    }
    // If the active group is 0 or no longer exists, the first group in the list is shown while the
    // session's choice stays unchanged.
    NactiSablony(Ses().Choice.TipTemplate);
    NactiUsers();
}

void TFVyhodnoceniTipu::FormClose(TCloseAction& action)
{
    ulozVolby();
    // A window to be freed gives up its registration at once, so the next request creates a new
    // one. A hidden window stays registered and is reused with its controls as they were.
    if (Ses().Settings.UvolnitOkna) {
        action = caFree;
        if (ExistingForm(VyhodnoceniTipuFormNumber) == this)
            OdznacFormular(VyhodnoceniTipuFormNumber);
    } else {
        action = caHide;
    }
}

void RegisterVyhodnoceniTipu()
{
    RegisterFormFactory(VyhodnoceniTipuFormNumber, [] { return new TFVyhodnoceniTipu; });
}
