#include "ui/teams/Tabroz.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "platform/ui/ModalRunner.h"
#include "ui/shell/Napoveda.h"
#include "store/Nastaveni.h"
#include "ui/teams/RozhodciSpolecne.h"
#include "ui/teams/orozhodc.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <unordered_map>
#include <vector>

// ---- the computation ----------------------------------------------------------------------

namespace {

enum class Role { Hlavni, Asistent, Delegat };

// One row of the work table; an unset figure stays empty in the table.
struct Osoba {
    QString jmeno;
    int kod = 0;
    bool delegat = false;
    std::optional<int> zapasu, zapAsis, dom, rem, hos, zkdom, zkhos, ckdom, ckhos, zapZnamka;
    std::optional<double> minimum, maximum, prumer, soucet, zkNaZap, ckNaZap;
};

void pricti(std::optional<int>& v, int n) { v = v.value_or(0) + n; }

struct Karty {
    int zkDom = 0, zkHos = 0, ckDom = 0, ckHos = 0;
};

class Vypocet {
public:
    explicit Vypocet(zdb::Database& db)
        : db_(db), rozhodci_(NactiRozhodci(db)), delegati_(NactiDelegaty(db)) {}

    void pridejSoutez(int soutez);
    void zapis();

private:
    Osoba* osoba(int kod, Role role);
    int kartovySloupec(int soutez, const QString& zkratka);
    void nactiKarty(int soutez);
    Karty kartyZapasu(int zapas, int dom, int hos) const;
    void pocitej(Osoba& o, double znamka, const Karty& k, int gd, int gh);

    zdb::Database& db_;
    TJmenaOsob rozhodci_, delegati_;
    std::vector<Osoba> osoby_;
    std::unordered_map<qint64, size_t> podleKodu_;   // code * 2 + delegate flag
    QSet<QString> jmena_;
    // Cards of the season being added: from the card columns, or from the line-ups.
    bool zeSloupcu_ = false;
    int kzk_ = -1, kck_ = -1;
    QHash<QString, int> sloupce_;                    // "column;match;team" -> number
    QHash<int, std::vector<std::pair<int, int>>> sestavy_;   // match -> (team, cards byte)
};

Osoba* Vypocet::osoba(int kod, Role role)
{
    const bool delegat = role == Role::Delegat;
    const qint64 klic = qint64(kod) * 2 + (delegat ? 1 : 0);
    if (const auto it = podleKodu_.find(klic); it != podleKodu_.end())
        return &osoby_[it->second];
    const TJmenaOsob& register_ = delegat ? delegati_ : rozhodci_;
    const auto r = register_.constFind(kod);
    if (r == register_.constEnd())
        return nullptr;   // not in the register: skipped
    QString jmeno = JmenoOsoby(r->first, r->second);
    if (jmena_.contains(jmeno))
        jmeno += role == Role::Hlavni ? QStringLiteral("(R)")
                 : role == Role::Asistent ? QStringLiteral(" (R)") : QStringLiteral(" (D)");
    jmena_.insert(jmeno);
    Osoba o;
    o.jmeno = jmeno;
    o.kod = kod;
    o.delegat = delegat;
    podleKodu_.emplace(klic, osoby_.size());
    osoby_.push_back(std::move(o));
    return &osoby_.back();
}

// The players-table column of the season that holds the cards of the kind, -1 when none.
int Vypocet::kartovySloupec(int soutez, const QString& zkratka)
{
    const QVariant druh = db_.scalar(
        QStringLiteral("SELECT Kod FROM Hodn WHERE KodSport = ? AND Zkratka = ? ORDER BY Ceho, Nazev LIMIT 1"),
        {CompetitionSport(Ses(), soutez), zkratka});
    if (!druh.isValid() || druh.isNull())
        return -1;
    const QVariant sloupec = db_.scalar(
        QStringLiteral("SELECT SKod FROM STabHrac WHERE Soutez = ? AND Co = ? ORDER BY Ceho LIMIT 1"),
        {soutez, druh});
    return sloupec.isValid() && !sloupec.isNull() ? sloupec.toInt() : -1;
}

void Vypocet::nactiKarty(int soutez)
{
    sloupce_.clear();
    sestavy_.clear();
    kzk_ = kartovySloupec(soutez, QStringLiteral("ŽK"));
    kck_ = kartovySloupec(soutez, QStringLiteral("ČK"));
    zeSloupcu_ = kzk_ >= 0 && kck_ >= 0;
    zdb::Query q(&db_);
    if (zeSloupcu_) {
        // The first row of each column, match and team counts, as a keyed search finds it.
        q.setSql(QStringLiteral("SELECT T.Co, T.Zapas, T.Tym, T.Kolik FROM TabHrac T "
                                "JOIN Zapasy Z ON Z.KodZapasu = T.Zapas "
                                "WHERE Z.Soutez = ? AND T.Co IN (?, ?) ORDER BY T.Co, T.Zapas, T.Tym, T.Hrac"));
        q.setParams({soutez, kzk_, kck_});
        q.open();
        for (; !q.eof(); q.next()) {
            const QString klic = QStringLiteral("%1;%2;%3")
                                     .arg(q.fieldAt(0).asInt()).arg(q.fieldAt(1).asInt()).arg(q.fieldAt(2).asInt());
            if (!sloupce_.contains(klic))
                sloupce_.insert(klic, static_cast<int>(q.fieldAt(3).asFloat()));
        }
        return;
    }
    q.setSql(QStringLiteral("SELECT S.Zapas, S.Tym, S.Karty FROM SESTAVY S "
                            "JOIN Zapasy Z ON Z.KodZapasu = S.Zapas WHERE Z.Soutez = ?"));
    q.setParams({soutez});
    q.open();
    for (; !q.eof(); q.next())
        sestavy_[q.fieldAt(0).asInt()].emplace_back(q.fieldAt(1).asInt(), PackedByte(q.fieldAt(2)));
}

Karty Vypocet::kartyZapasu(int zapas, int dom, int hos) const
{
    Karty k;
    if (zeSloupcu_) {
        auto cti = [&](int sloupec, int tym) {
            return sloupce_.value(QStringLiteral("%1;%2;%3").arg(sloupec).arg(zapas).arg(tym), 0);
        };
        k.zkDom = cti(kzk_, dom);
        k.zkHos = cti(kzk_, hos);
        k.ckDom = cti(kck_, dom);
        k.ckHos = cti(kck_, hos);
        return k;
    }
    for (const auto& [tym, karty] : sestavy_.value(zapas)) {
        const int zlute = HasTwoYellows(karty) ? 2 : HasYellowCard(karty) ? 1 : 0;
        const int cervene = HasRedCard(karty) ? 1 : 0;
        (tym == dom ? k.zkDom : k.zkHos) += zlute;
        (tym == dom ? k.ckDom : k.ckHos) += cervene;
    }
    return k;
}

void Vypocet::pocitej(Osoba& o, double znamka, const Karty& k, int gd, int gh)
{
    pricti(o.zapasu, 1);
    if (znamka > 0) {
        pricti(o.zapZnamka, 1);
        o.soucet = o.soucet.value_or(0) + znamka;
        if (znamka > o.maximum.value_or(0))
            o.maximum = znamka;
        if (o.minimum.value_or(0) == 0 || *o.minimum > znamka)
            o.minimum = znamka;
    }
    pricti(o.zkdom, k.zkDom);
    pricti(o.zkhos, k.zkHos);
    pricti(o.ckdom, k.ckDom);
    pricti(o.ckhos, k.ckHos);
    if (gd > gh)
        pricti(o.dom, 1);
    else if (gd == gh)
        pricti(o.rem, 1);
    else
        pricti(o.hos, 1);
}

void Vypocet::pridejSoutez(int soutez)
{
    nactiKarty(soutez);
    zdb::Query q(&db_);
    q.setSql(QStringLiteral("SELECT R.Zapas, R.Hlavni, R.Prvni, R.Druhy, R.Znamka, R.Delegat, R.Hlavni2, "
                            "Z.Odehrano, Z.Datum, Z.GoluDomaci, Z.GoluHoste, Z.KodDom, Z.KodHos "
                            "FROM Zapasy Z JOIN RIZENO R ON R.Zapas = Z.KodZapasu "
                            "WHERE Z.Soutez = ? ORDER BY Z.Datum, Z.Cas, Z.KodZapasu"));
    q.setParams({soutez});
    q.open();
    for (; !q.eof(); q.next()) {
        const int zapas = q.fieldAt(0).asInt();
        const int hlavni = q.fieldAt(1).asInt(), prvni = q.fieldAt(2).asInt(), druhy = q.fieldAt(3).asInt();
        const double znamka = q.fieldAt(4).asFloat();
        const int delegat = q.fieldAt(5).asInt(), hlavni2 = q.fieldAt(6).asInt();
        // Unplayed matches and those after the as-of date make the people's rows, no counts.
        const bool pocitat = q.fieldAt(7).asBool() && IsBeforeAsOfDate(Ses(), q.fieldAt(8).asFloat());
        const int gd = q.fieldAt(9).asInt(), gh = q.fieldAt(10).asInt();
        const Karty k = pocitat ? kartyZapasu(zapas, q.fieldAt(11).asInt(), q.fieldAt(12).asInt()) : Karty{};

        Osoba* hlavniRadek = hlavni > 0 ? osoba(hlavni, Role::Hlavni) : nullptr;
        // Rows are found again by code: appending may move them.
        auto pocitejNa = [&](int kod, Role role) {
            if (Osoba* o = osoba(kod, role); o && pocitat)
                pocitej(*o, znamka, k, gd, gh);
        };
        if (hlavni2 > 0)
            pocitejNa(hlavni2, Role::Hlavni);
        for (int asistent : {prvni, druhy})
            if (asistent > 0)
                if (Osoba* o = osoba(asistent, Role::Asistent); o && pocitat)
                    pricti(o->zapAsis, 1);
        if (delegat != 0)
            pocitejNa(delegat, Role::Delegat);
        if (hlavniRadek)
            pocitejNa(hlavni, Role::Hlavni);
    }
}

void Vypocet::zapis()
{
    for (Osoba& o : osoby_) {
        if (o.zapZnamka.value_or(0) != 0)
            o.prumer = *o.soucet / *o.zapZnamka;
        const int n = o.zapasu.value_or(0);
        if (n != 0) {
            for (auto* v : {&o.dom, &o.rem, &o.hos})
                pricti(*v, 0);
            // Counted without any mark: the mark columns read 0.
            for (auto* v : {&o.minimum, &o.maximum, &o.prumer})
                *v = v->value_or(0);
            o.zkNaZap = double(o.zkdom.value_or(0) + o.zkhos.value_or(0)) / n;
            o.ckNaZap = double(o.ckdom.value_or(0) + o.ckhos.value_or(0)) / n;
        } else {
            o.zapasu = 0;
        }
    }
    auto v = [](const auto& x) { return x ? QVariant(*x) : QVariant(); };
    zdb::Transaction tx(db_);
    db_.exec(QStringLiteral("DELETE FROM TABROZ"));
    for (const Osoba& o : osoby_)
        db_.exec(QStringLiteral("INSERT INTO TABROZ (Rozhodci, Kod, Delegat, Zapasu, ZapAsis, Minimum, Maximum, "
                                "Prumer, Dom, Rem, Hos, Zkdom, Zkhos, Ckdom, Ckhos, Soucet, ZapZnamka, ZkNaZap, "
                                "CkNaZap) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 {o.jmeno, o.kod, o.delegat, v(o.zapasu), v(o.zapAsis), v(o.minimum), v(o.maximum), v(o.prumer),
                  v(o.dom), v(o.rem), v(o.hos), v(o.zkdom), v(o.zkhos), v(o.ckdom), v(o.ckhos), v(o.soucet),
                  v(o.zapZnamka), v(o.zkNaZap), v(o.ckNaZap)});
    tx.commit();
    db_.touch(QStringLiteral("TABROZ"));
}

}  // namespace

void SpoctiTabulkuRozhodcich(zdb::Database& db, const QList<int>& souteze)
{
    Vypocet v(db);
    for (int s : souteze)
        v.pridejSoutez(s);
    v.zapis();
}

QList<int> SoutezeTabulkyRozhodcich(zdb::Database& db, int soutez, bool zLigy)
{
    if (!zLigy)
        return {soutez};
    QList<int> r;
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT S.\"Kod souteze\" FROM Souteze S JOIN Souteze A "
                            "ON S.Sezona IS A.Sezona AND S.Liga IS A.Liga "
                            "WHERE A.\"Kod souteze\" = ? ORDER BY S.\"Kod souteze\""));
    q.setParams({soutez});
    q.open();
    for (; !q.eof(); q.next())
        r << q.fieldAt(0).asInt();
    return r;
}

const QStringList& RazeniRozhodcich()
{
    static const QStringList polozky = {
        QStringLiteral("Oceny"), QStringLiteral("Minima"), QStringLiteral("Maksym"), QStringLiteral("Spotkań"),
        QStringLiteral("Gospod."), QStringLiteral("Remisy"), QStringLiteral("Goście"),
        QStringLiteral("ŻK Gospodarze"), QStringLiteral("ŻK Goście"), QStringLiteral("ŻK/spotkanie"),
        QStringLiteral("CzK Gospodarze"), QStringLiteral("CzK Goście"), QStringLiteral("CzK/spotkanie"),
        QStringLiteral("Imię")};
    return polozky;
}

QString PoradiRozhodcich(int polozka)
{
    static const char* const poradi[] = {"Prumer DESC", "Minimum DESC", "MAximum DESC", "Zapasu DESC",
                                         "Dom DESC", "Rem DESC", "Hos DESC", "ZKDom DESC", "ZKHos DESC",
                                         "ZKNaZap DESC", "CKDom DESC", "CKHos DESC", "CKNaZap DESC"};
    return polozka >= 0 && polozka < int(std::size(poradi)) ? QString::fromLatin1(poradi[polozka]) : QString();
}

// ---- the window ---------------------------------------------------------------------------

namespace {
const QString fRozhodci = QStringLiteral("Rozhodci");
}

TTabulkaRozhodcich::TTabulkaRozhodcich(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TabulkaRozhodcich"));
    setCaption(QStringLiteral("Sędzia"));
    HelpContext = 44;
    resize(820, 520);
    if (Ses().Data)
        QRozhodci.setDatabase(&Ses().Data->DBZon);
    QRozhodci.setOwner(this);

    auto* hlavni = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Druk = MainMenu1->addAction(QStringLiteral("&Druk"));
    Druk->setObjectName(QStringLiteral("Druk"));
    Pomoc = MainMenu1->addAction(QStringLiteral("&Pomoc"));
    Pomoc->setObjectName(QStringLiteral("Pomoc"));
    hlavni->setMenuBar(MainMenu1);

    auto* radek = new QHBoxLayout;
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    PruhujRadky(*DBGrid1);
    radek->addWidget(DBGrid1, 1);

    auto* prava = new QVBoxLayout;
    auto* skupina = new QGroupBox(QStringLiteral("Ustawiać według"), this);
    skupina->setObjectName(QStringLiteral("RGRazeni"));
    auto* polozky = new QVBoxLayout(skupina);
    Razeni = new QButtonGroup(this);
    const QStringList& texty = RazeniRozhodcich();
    for (int i = 0; i < texty.size(); ++i) {
        auto* b = new QRadioButton(texty[i], skupina);
        b->setObjectName(QStringLiteral("Razeni%1").arg(i));
        Razeni->addButton(b, i);
        polozky->addWidget(b);
    }
    Razeni->button(0)->setChecked(true);
    prava->addWidget(skupina);
    CBDelegaci = new QCheckBox(QStringLiteral("Delegaci"), this);
    CBDelegaci->setObjectName(QStringLiteral("CBDelegaci"));
    prava->addWidget(CBDelegaci);
    CBZLigy = new QCheckBox(QStringLiteral("Z ligi"), this);
    CBZLigy->setObjectName(QStringLiteral("CBZLigy"));
    prava->addWidget(CBZLigy);
    prava->addStretch(1);
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    prava->addWidget(BOK);
    radek->addLayout(prava);
    hlavni->addLayout(radek);

    connect(Druk, &QAction::triggered, this, &TTabulkaRozhodcich::DrukClick);
    connect(Pomoc, &QAction::triggered, this, [] {
        if (Napoveda)
            Napoveda->UkazTema(44);
    });
    connect(Razeni, &QButtonGroup::idClicked, this, [this](int) { ZobrazRozhodci(); });
    connect(CBDelegaci, &QCheckBox::clicked, this, &TTabulkaRozhodcich::ZobrazRozhodci);
    connect(CBZLigy, &QCheckBox::clicked, this, &TTabulkaRozhodcich::NactiTabulku);
    connect(BOK, &QPushButton::clicked, this, &TForm::Close);
    DBGrid1->onDblClickCell = [this](int row, int) {
        if (row >= DBGrid1->gridRowOffset())
            DBGrid1DblClick();
    };
    FormCreate();
}

TTabulkaRozhodcich::~TTabulkaRozhodcich()
{
    if (ExistingForm(TabulkaRozhodcichFormNumber) == this)
        OdznacFormular(TabulkaRozhodcichFormNumber);
}

void TTabulkaRozhodcich::NactiTabulku()
{
    const int soutez = RozhodciAktualniSoutez(Ses());
    setCaption(QStringLiteral("Rozhodčí - ") + CompetitionName(Ses(), soutez));
    Nacteno = soutez;
    if (!Ses().Data)
        return;
    SetWaitCursor();
    DBGrid1->setQuery(nullptr);
    QRozhodci.close();
    try {
        SpoctiTabulkuRozhodcich(Ses().Data->DBZon,
                                SoutezeTabulkyRozhodcich(Ses().Data->DBZon, soutez, CBZLigy->isChecked()));
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        ShowMessage(e.message());
        return;
    }
    ZobrazRozhodci();
    SetDefaultCursor();
}

void TTabulkaRozhodcich::ZobrazRozhodci()
{
    if (!Ses().Data)
        return;
    const bool delegati = CBDelegaci->isChecked();
    const QString poradi = PoradiRozhodcich(Razeni->checkedId());
    DBGrid1->setQuery(nullptr);
    QRozhodci.close();
    QRozhodci.setSql(QStringLiteral("SELECT * FROM TABROZ WHERE COALESCE(Delegat, 0) = ? ORDER BY ")
                     + (poradi.isEmpty() ? QString() : poradi + QStringLiteral(", "))
                     + QStringLiteral("Rozhodci COLLATE CZNOCASE"));
    QRozhodci.setParams({delegati ? 1 : 0});
    try {
        QRozhodci.open();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    nastavSloupce();
    DBGrid1->setQuery(&QRozhodci);
    DBGrid1->refresh();
}

void TTabulkaRozhodcich::nastavSloupce()
{
    const bool delegati = CBDelegaci->isChecked();
    auto s = [](const char* pole, const char* titulek, int sirka) {
        return DataGridColumn{QString::fromLatin1(pole), QString::fromUtf8(titulek), sirka, Qt::AlignRight, true, true, {}};
    };
    QList<DataGridColumn> sloupce = {
        {fRozhodci, QStringLiteral("Sędzia"), 150, Qt::AlignLeft, true, true, {}},
        s("Zapasu", delegati ? "Záp" : "Hlav", 40), s("ZapAsis", "Asist", 40),
        s("Dom", "Dom", 36), s("Rem", "Rem", 36), s("Hos", "Hos", 36),
        s("Zkdom", "ŻD", 36), s("Zkhos", "ŻG", 36), s("ZkNaZap", "Ż/S", 40),
        s("Ckdom", "CzD", 36), s("Ckhos", "CzG", 36), s("CkNaZap", "Cz/Ż", 40),
        s("Minimum", "Min", 40), s("Maximum", "Maks", 40), s("Prumer", "Śred.", 44)};
    sloupce[2].visible = !delegati;
    DBGrid1->setColumns(sloupce);
    auto format = [this](const char* pole, const QString& vzor) {
        QRozhodci.field(QString::fromLatin1(pole)).onGetText = [vzor](const zdb::Field& f) {
            return f.isNull() ? QString() : ztext::formatFloat(vzor, f.asFloat());
        };
    };
    for (const char* pole : {"ZkNaZap", "CkNaZap", "Minimum", "Maximum"})
        format(pole, QStringLiteral("0.0"));
    format("Prumer", QStringLiteral("0.00"));
}

void TTabulkaRozhodcich::FormShow()
{
    NactiTabulku();
}

void TTabulkaRozhodcich::FormActivate()
{
    if (!Ses().Run.Closing && RozhodciAktualniSoutez(Ses()) != Nacteno)
        NactiTabulku();
}

void TTabulkaRozhodcich::DrukClick()
{
    const QAbstractButton* b = Razeni->checkedButton();
    PrintGrid(*DBGrid1, QStringLiteral("Rozhodčí"),
              windowTitle() + QStringLiteral(" - podle ") + (b ? b->text() : QString()), false);
}

void TTabulkaRozhodcich::DBGrid1DblClick()
{
    if (!QRozhodci.active() || QRozhodci.eof())
        return;
    const int kod = QRozhodci.field(QStringLiteral("Kod")).asInt();
    const bool delegati = CBDelegaci->isChecked();
    UkazORozhodcim(delegati ? -10 : kod, delegati ? kod : -10);
}

void TTabulkaRozhodcich::FormClose(TCloseAction& action)
{
    if (Ses().Data)
        Ses().Data->SaveDataInForm(this);
    DBGrid1->setQuery(nullptr);
    QRozhodci.close();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}
