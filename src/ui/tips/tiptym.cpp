/*
 * Counts a tip group's played tips per team and shows the totals in a grid. Parametry reads the
 * controls into a TParametryTipuTymu, the free SeberTipyTymu turns that into sums in one pass over
 * UserT, and the member of the same name hands the sums to VyplnSoucty. The form recounts when
 * shown, on the calculate button, on either radio button and on a group choice, which also goes
 * into the session's Choice.TipTemplate. A changed date or odds limit waits for the next recount.
 * Both, with the for/against choice, are loaded by the constructor and saved on closing and on
 * destruction.
 */
#include "ui/tips/tiptym.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/matches/MatchWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/tips/VyhTipu.h"
#include "ui/tips/skupTipu.h"
#include "platform/text/Text.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The team name, then seven triples of hits, misses and percentage: the total, D, V, FD, FV, OD
// and OV, 22 columns in all.
const QStringList HlavickyTymu{
    QStringLiteral("Tým"), QStringLiteral("+"),   QStringLiteral("-"),   QStringLiteral("%"),   QStringLiteral("D+"),
    QStringLiteral("D-"),  QStringLiteral("D%"),  QStringLiteral("V+"),  QStringLiteral("V-"),  QStringLiteral("V%"),
    QStringLiteral("FD+"), QStringLiteral("FD-"), QStringLiteral("FD%"), QStringLiteral("FV+"), QStringLiteral("FV-"),
    QStringLiteral("FV%"), QStringLiteral("OD+"), QStringLiteral("OD-"), QStringLiteral("OD%"), QStringLiteral("OV+"),
    QStringLiteral("OV-"), QStringLiteral("OV%")};

const QString Sekce = QStringLiteral("FTipTym");

}  // namespace

double KursStranyTipu(int zapas, double datum, bool domaci)
{
    // The side is asked for as a plain win, so a tip on 10 or 02 is also classed by the odds of 1
    // or 2.
    return TipOdds(Ses(), true, zapas, 0, datum, TipFromText(domaci ? u"1" : u"2"));
}

TSouctyTipu SeberTipyTymu(zdb::Database& db, const TParametryTipuTymu& p, const TKursStrany& kurs)
{
    TSouctyTipu s;
    zdb::Query q(&db);
    QString sql = QStringLiteral(
        "SELECT Zapas, D, H, S, Dat, Tip, Vyslo FROM UserT WHERE Sablona = ? AND Sazka = 1 AND Odehrano = 1"
        " AND Dat >= ? AND Dat <= ?");
    // Bound by position, so the order must follow the question marks. The competition comes last
    // because its condition is appended to the end of the WHERE clause.
    QVariantList par{p.Skupina, p.OdKdy, p.DoKdy};
    if (p.JenJednaSoutez) {
        sql += QStringLiteral(" AND S = ?");
        par << p.JakaSoutez;
    }
    // The order of the date index: the row of a team keeps the season of its last tip.
    q.setSql(sql + QStringLiteral(" ORDER BY Dat, U, Sablona, Zapas, Sazka"));
    q.setParams(par);
    q.open();
    const auto jmeno = [](int kod) { return TeamName(Ses(), kod); };
    for (q.first(); !q.eof(); q.next()) {
        const QString tip = q.fieldAt(5).asString();
        // The team the tip is for or against and the side the tip backs.
        bool domaciTym, domaciStrana;
        if (p.NaTym) {
            domaciTym = domaciStrana = tip == QLatin1String("1") || tip == QLatin1String("10");
        } else {
            // A tip against a team goes to the opponent's row but stays under the side it backs:
            // tip 02 counts for the home team, among the V figures and with the away side's odds.
            domaciTym = tip == QLatin1String("2") || tip == QLatin1String("02");
            domaciStrana = !domaciTym;
        }
        TSoucetTipu& r = s.Radek(q.fieldAt(domaciTym ? 1 : 2).asInt(), jmeno);
        r.Sezona = q.fieldAt(3).asInt();
        // A reference, so that the increments below land in the row itself.
        auto& cil = q.fieldAt(6).asBool() ? r.Plus : r.Minus;
        ++cil[domaciStrana ? StranaD : StranaV];
        const int skupina =
            SkupinaKurzu(domaciStrana, kurs(q.fieldAt(0).asInt(), q.fieldAt(4).asFloat(), domaciStrana), p.KFavorit,
                         p.KOutsider);
        // Zero means neither favourite nor outsider, and the tip stays in the side count alone.
        // Index 0 must not be touched here, as it holds the total worked out below.
        if (skupina > 0)
            ++cil[size_t(skupina)];
    }
    s.Dokonci(
        [](TSoucetTipu& r) {
            // The total adds the two sides only. The odds groups hold the same tips a second time:
            // with 3 hits for D and 2 for V the total is 5, even if 4 of them were also
            // favourites.
            r.Plus[0] = r.Plus[StranaD] + r.Plus[StranaV];
            r.Minus[0] = r.Minus[StranaD] + r.Minus[StranaV];
        },
        ProstrediSezon(db));
    return s;
}

TFTipTym::TFTipTym(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FTipTym"));
    setCaption(QStringLiteral("Typy na zespoły"));
    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QGridLayout;
    OdKdy = new QDateEdit(this);
    // The object names match the first halves of the entries in UlozeneVolby, so renaming a
    // control means changing its entry there too.
    OdKdy->setObjectName(QStringLiteral("OdKdy"));
    DoKdy = new QDateEdit(this);
    DoKdy->setObjectName(QStringLiteral("DoKdy"));
    for (QDateEdit* d : {OdKdy, DoKdy}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    }
    // Takes the member pointer by reference, so one call both creates the box and stores it in the
    // form.
    auto spin = [this](QDoubleSpinBox*& k, const char* jmeno, double hodnota) {
        k = new QDoubleSpinBox(this);
        k->setObjectName(QString::fromLatin1(jmeno));
        k->setRange(1.0, 100.0);
        k->setDecimals(2);
        k->setLocale(ztext::decimalLocale());
        k->setSingleStep(0.1);
        k->setValue(hodnota);
    };
    spin(KFavorit, "KFavorit", 1.5);
    spin(KOutsider, "KOutsider", 2.5);
    RBNaTym = new QRadioButton(QStringLiteral("Na zespoł"), this);
    RBNaTym->setObjectName(QStringLiteral("RBNaTym"));
    RBNaTym->setChecked(true);
    RBProtiTymu = new QRadioButton(QStringLiteral("Przeciw zespołowi"), this);
    RBProtiTymu->setObjectName(QStringLiteral("RBProtiTymu"));
    SeznamSablon = new QComboBox(this);
    SeznamSablon->setObjectName(QStringLiteral("SeznamSablon"));
    horni->addWidget(OdKdy, 0, 0);
    horni->addWidget(new QLabel(QStringLiteral("-"), this), 0, 1);
    horni->addWidget(DoKdy, 0, 2);
    horni->addWidget(SeznamSablon, 0, 3, 1, 2);
    horni->addWidget(new QLabel(QStringLiteral("Faworyt ... K <="), this), 1, 0);
    horni->addWidget(KFavorit, 1, 1);
    horni->addWidget(new QLabel(QStringLiteral("Outsider ... K >="), this), 1, 2);
    horni->addWidget(KOutsider, 1, 3);
    horni->addWidget(RBNaTym, 2, 0);
    horni->addWidget(RBProtiTymu, 2, 2);
    hlavni->addLayout(horni);
    Mrizka = new StringGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    PripravMrizkuSouctu(*Mrizka);
    // The smallest grid the row checks allow for: the heading, one data row and the last row,
    // which is never treated as a team.
    Mrizka->setRowCount(3);
    Mrizka->setRowTexts(0, HlavickyTymu);
    hlavni->addWidget(Mrizka, 1);
    auto* dolni = new QHBoxLayout;
    auto tlacitko = [&](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        dolni->addWidget(b);
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Skalkul."));
    tlacitko(BitBtn4, "BitBtn4", QStringLiteral("Typy w rozgr."));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Grupa typów"));
    dolni->addStretch(1);
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("OK"));
    hlavni->addLayout(dolni);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { SeberTipyTymu(); });
    // The clicked signal comes from the user only, and once per click. With toggled, a switch
    // would count twice, once for each button, and loading the stored options would count as well.
    connect(RBNaTym, &QRadioButton::clicked, this, [this] { SeberTipyTymu(); });
    connect(RBProtiTymu, &QRadioButton::clicked, this, [this] { SeberTipyTymu(); });
    // Sent only for a choice by the user, so refilling the list in NactiSablony does not overwrite
    // the session's group.
    connect(SeznamSablon, &QComboBox::activated, this, [this] {
        Ses().Choice.TipTemplate = SeznamSablon->currentData().toInt();
        SeberTipyTymu();
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { UkazZapasyTymu(vybranyRadek()); });
    Mrizka->onDblClickCell = [this](int row, int) {
        if (row > 0 && row < Mrizka->rowCount() - 1 && !Mrizka->cells(0, row).isEmpty())
            UkazZapasyTymu(row);
    };
    // Tested once, here: the factory of the group window has to be registered before this form is
    // built, or the button stays off.
    BitBtn2->setEnabled(FormFactoryRegistered(ZmenaSablonyFormNumber));
    connect(BitBtn2, &QPushButton::clicked, this, [] {
        if (QWidget* w = EnsureForm(ZmenaSablonyFormNumber))
            w->show();
    });
    BitBtn4->setEnabled(FormFactoryRegistered(SeznamZapasuFormNumber));
    connect(BitBtn3, &QPushButton::clicked, this, [this] { close(); });
    const QDate dnes = ztext::clockNow().date();
    // The last month is only the starting value. It has to be set before nactiVolby, which puts
    // the stored dates over it.
    OdKdy->setDate(dnes.addMonths(-1));
    DoKdy->setDate(dnes);
    nactiVolby();
    resize(760, 420);
}

TFTipTym::~TFTipTym()
{
    // Closing only hides the form, so options changed after the last close, or with no close at
    // all, are saved here. The child controls still exist at this point.
    ulozVolby();
    // The registry entry is dropped only if it still points to this object, so another instance
    // keeps its own.
    if (ExistingForm(TipTymFormNumber) == this)
        OdznacFormular(TipTymFormNumber);
}

namespace {
const QStringList UlozeneVolby = {"OdKdy.Date", "DoKdy.Date", "KFavorit.Value", "KOutsider.Value", "RBNaTym.Checked",
                                  "RBProtiTymu.Checked"};
}  // namespace

void TFTipTym::nactiVolby()
{
    LoadStoredProperties(*this, IniFile(FormStorageFile()), Sekce, UlozeneVolby);
}

void TFTipTym::ulozVolby() const
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, Sekce, UlozeneVolby);
    ini.save();
}

TParametryTipuTymu TFTipTym::Parametry() const
{
    TParametryTipuTymu p;
    // With an empty list the group is 0.
    p.Skupina = SeznamSablon->currentIndex() >= 0 ? SeznamSablon->currentData().toInt() : 0;
    p.JenJednaSoutez = JenJednaSoutez;
    p.JakaSoutez = JakaSoutez;
    p.OdKdy = ztext::toDayNumber(OdKdy->date());
    p.DoKdy = HorniMezTipu(ztext::toDayNumber(DoKdy->date()));
    // Read from the "against" button, so "for" also applies when neither button is checked.
    p.NaTym = !RBProtiTymu->isChecked();
    p.KFavorit = KFavorit->value();
    p.KOutsider = KOutsider->value();
    return p;
}

void TFTipTym::SeberTipyTymu()
{
    if (!Ses().Data)
        return;
    TCekaciKurzor kurzor;
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    VyplnSoucty(*Mrizka, HlavickyTymu, ::SeberTipyTymu(Ses().Data->DBZon, Parametry()));
}

void TFTipTym::NactiSablony(int Vyber)
{
    // The list comes first because Parametry reads the selected group from it. Selecting from code
    // sends no activated signal, hence the explicit recount.
    NactiSkupinyTipu(*SeznamSablon, Vyber);
    SeberTipyTymu();
}

int TFTipTym::vybranyRadek() const
{
    const int row = Mrizka->row();
    // Row 0 is the heading and the last row is no team, so in a grid of 5 rows only 1 to 3
    // qualify. The empty name test rules out the blank row of an empty result.
    return row > 0 && row < Mrizka->rowCount() - 1 && !Mrizka->cells(0, row).isEmpty() ? row : 0;
}

void TFTipTym::UkazZapasyTymu(int Radek)
{
    // vybranyRadek reports "nothing selected" as 0, which ends here.
    if (Radek <= 0)
        return;
    UkazTipyVSeznamu(int(Mrizka->objects(3, Radek)), Mrizka->cells(0, Radek), int(Mrizka->objects(0, Radek)));
}

void TFTipTym::FormShow()
{
    // When the summary window exists, its range replaces the stored one. This must precede
    // NactiSablony, which already counts with the dates.
    if (auto* souhrn = dynamic_cast<TFVyhodnoceniTipu*>(ExistingForm(VyhodnoceniTipuFormNumber))) {
        OdKdy->setDate(souhrn->OdKdy->date());
        DoKdy->setDate(souhrn->DoKdy->date());
    }
    NactiSablony(Ses().Choice.TipTemplate);
}

void TFTipTym::FormClose(TCloseAction& action)
{
    ulozVolby();
    // The form is kept and only hidden, so showing it again goes through FormShow on the same
    // object.
    action = caHide;
}

void RegisterTipTym()
{
    RegisterFormFactory(TipTymFormNumber, [] { return new TFTipTym; });
}
