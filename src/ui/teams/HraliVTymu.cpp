#include "ui/teams/HraliVTymu.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "ui/common/PredTisk.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Changes.h"
#include "ui/teams/HracKadr.h"
#include "ui/teams/OTym.h"
#include "ui/common/Openers.h"
#include "ui/teams/Prestup.h"
#include "platform/ui/WaitCursor.h"
#include "ui/competitions/CompetitionWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDate naDatum(double den)
{
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(den, y, m, d);
    return QDate(y, m, d);
}

double naDen(const QDate& d)
{
    return ztext::encodeDate(d.year(), d.month(), d.day());
}

}  // namespace

int AktualniSoutez()
{
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

bool ObdobiAktualniSouteze(double& Od, double& Do)
{
    return ObdobiSouteze(Ses(), AktualniSoutez(), Od, Do);
}

TFHrali::TFHrali(QWidget* parent) : TForm(parent)
{
    // A recorded transfer rebuilds the list when it shows one of the two clubs.
    connect(&Ses().Changed, &Changes::transferMade, this, [this](int odkud, int kam) {
        if (isVisible() && (Tym == odkud || Tym == kam))
            UpgSQL();
    });
    connect(&Ses().Changed, &Changes::squadChanged, this, [this](int tym) {
        if (isVisible() && Tym == tym)
            UpgSQL();
    });
    setObjectName(QStringLiteral("FHrali"));
    setCaption(QStringLiteral("Kadra zespołu"));
    setWindowFlag(Qt::Tool, true);
    resize(460, 520);
    QHrali.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    QHrali.setOwner(this);

    auto* l = new QVBoxLayout(this);
    auto* horni = new QGridLayout;
    OdD = new QDateEdit(this);
    OdD->setObjectName(QStringLiteral("OdD"));
    DoD = new QDateEdit(this);
    DoD->setObjectName(QStringLiteral("DoD"));
    for (QDateEdit* e : {OdD, DoD}) {
        e->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        e->setCalendarPopup(true);
        e->setDate(ztext::clockNow().date());
    }
    horni->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 0);
    horni->addWidget(OdD, 0, 1);
    horni->addWidget(new QLabel(QStringLiteral("Do"), this), 0, 2);
    horni->addWidget(DoD, 0, 3);
    auto tlacitko = [this](const char* jmeno, const QString& text, const QString& hint = {}) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = tlacitko("BitBtn1", QStringLiteral("Filtrować"), QStringLiteral("Wpisze wyznaczony interwał czasowy na listę graczy"));
    BitBtn2 = tlacitko("BitBtn2", QStringLiteral("Dzisiaj"), QStringLiteral("Ustawi ograniczenie daty, na dzień dzisiejszy"));
    BitBtn5 = tlacitko("BitBtn5", QStringLiteral("W rozgrywce"), QStringLiteral("Ustawi datę według rozpoczęcia i końca rozgrywki"));
    BitBtn3 = tlacitko("BitBtn3", QStringLiteral("Transfer"));
    BitBtn4 = tlacitko("BitBtn4", QStringLiteral("O zespole"));
    BitBtn6 = tlacitko("BitBtn6", QStringLiteral("O graczu"));
    horni->addWidget(BitBtn1, 1, 0, 1, 2);
    horni->addWidget(BitBtn2, 1, 2);
    horni->addWidget(BitBtn5, 1, 3);
    l->addLayout(horni);
    auto* volby = new QHBoxLayout;
    Ihned = new QCheckBox(QStringLiteral("Zaraz zmień"), this);
    Ihned->setObjectName(QStringLiteral("Ihned"));
    Ihned->setToolTip(QStringLiteral("Zmiany u graczy zaraz pokażą się w tym oknie"));
    Ihned->setChecked(true);
    PodlePostu = new QCheckBox(QStringLiteral("Według klasyfikacji"), this);
    PodlePostu->setObjectName(QStringLiteral("PodlePostu"));
    CBNominace = new QCheckBox(QStringLiteral("Nominacja"), this);
    CBNominace->setObjectName(QStringLiteral("CBNominace"));
    CBNominace->setToolTip(QStringLiteral("Gracze zespołu na liście zespołów w ROZGRYWCE z głównego okna"));
    for (QCheckBox* c : {Ihned, PodlePostu, CBNominace})
        volby->addWidget(c);
    l->addLayout(volby);

    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Prijmeni"), QStringLiteral("Nazwisko"), 140, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Jmeno"), QStringLiteral("Imię"), 95, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("P"), QStringLiteral("P"), 24, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Kdy"), QStringLiteral("Od kiedy"), 75, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("DoKdy"), QStringLiteral("Do kiedy"), 75, Qt::AlignLeft, true, true, {}}});
    Mrizka->setRowSelect(true);
    ApplyDBGridLook(*Mrizka);
    // In nomination mode the nominated players are bold.
    Mrizka->onGetCellColor = [this](int row, int, GridCell& cell) {
        if (!CBNominace->isChecked() || cell.state.fixed || !QHrali.active())
            return;
        const int r = Mrizka->modelRowOf(row);
        if (r >= 0 && r < int(hraciRadku_.size()) && LNom.contains(hraciRadku_[r]))
            cell.font.setBold(true);
    };
    Mrizka->onDblClickCell = [this](int, int) { MrizkaDblClick(); };
    l->addWidget(Mrizka, 1);
    auto* dole = new QHBoxLayout;
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn6})
        dole->addWidget(b);
    l->addLayout(dole);

    Menu = new QMenu(this);
    auto akce = [this](const char* jmeno, const QString& text, void (TFHrali::*slot)(), const QString& hint = {}) {
        QAction* a = Menu->addAction(text);
        a->setObjectName(QLatin1String(jmeno));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    Ohri1 = akce("Ohri1", QStringLiteral("O graczu"), &TFHrali::OGraczuClick);
    Menu->addSeparator();
    Uvechukonit1 = akce("Uvechukonit1", QStringLiteral("Zakończ przed"), &TFHrali::ZakoncitPred);
    Naneurito1 = akce("Naneurito1", QStringLiteral("Na czas nieokreślony"), &TFHrali::NaNeurcito);
    Ustejnchnaneur1 = akce("Ustejnchnaneur1", QStringLiteral("Przy tych samych na czas nieokreślony"),
                           &TFHrali::StejneNaNeurcito,
                           QStringLiteral("U graczy,którzy mają jednakową datę zakończenia jak wybrany gracz,nastawimy "
                                          "koniec na czas nieokreślony"));
    Uvechukonitped1 = akce("Uvechukonitped1", QStringLiteral("U wszystkich zakończyć przed"), &TFHrali::VsichniZakoncitPred);
    Menu->addSeparator();
    isk1 = akce("isk1", QStringLiteral("Druk"), &TFHrali::Tisk);
    Mrizka->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Mrizka, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Menu->popup(Mrizka->viewport()->mapToGlobal(p)); });

    connect(BitBtn1, &QPushButton::clicked, this, &TFHrali::FiltrovatClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFHrali::DnesClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TFHrali::VRozgrywceClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFHrali::TransferClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TFHrali::OZespoleClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TFHrali::OGraczuClick);
    connect(PodlePostu, &QCheckBox::toggled, this, [this] { UpgSQL(); });
    connect(CBNominace, &QCheckBox::toggled, this, &TFHrali::NominaceClick);
    nactiVlastnosti();
    FormCreate();
}

TFHrali::~TFHrali()
{
    ulozVlastnosti();
    if (ExistingForm(HraliFormNumber) == this)
        OdznacFormular(HraliFormNumber);
}

void TFHrali::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    const QString s = objectName();
    Ihned->setChecked(ini.readBool(s, QStringLiteral("Ihned.Checked"), true));
    QSignalBlocker b(PodlePostu);
    PodlePostu->setChecked(ini.readBool(s, QStringLiteral("PodlePostu.Checked"), false));
}

void TFHrali::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    const QString s = objectName();
    ini.writeBool(s, QStringLiteral("Ihned.Checked"), Ihned->isChecked());
    ini.writeBool(s, QStringLiteral("PodlePostu.Checked"), PodlePostu->isChecked());
    ini.save();
}

void TFHrali::NastavObdobi(double Od, double Do)
{
    OdD->setDate(naDatum(Od));
    DoD->setDate(naDatum(Do));
}

void TFHrali::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    Aktivuj();
}

void TFHrali::Aktivuj()
{
    // The player window's unit installs the opener; without it these commands stay disabled.
    BitBtn6->setEnabled(bool(TOTymu::OtevriHrace));
    Ohri1->setEnabled(BitBtn6->isEnabled());
    if (Tym == MinTym && QHrali.active()) {
        UpgSQL();
        return;
    }
    if (OdKdy > 0 && DoKdy > 0)
        NastavObdobi(OdKdy, DoKdy);
    MinTym = Tym;
    setCaption(QStringLiteral("Soupiska - ") + TeamName(Ses(), Tym));
    UpgSQL();
}

void TFHrali::FormClose(TCloseAction& action)
{
    QHrali.close();
    Mrizka->setQuery(nullptr);
    ulozVlastnosti();
    action = caHide;   // the window lives until the program ends
}

int TFHrali::KodRadku() const
{
    auto& q = const_cast<zdb::Query&>(QHrali);
    return q.active() && !q.isEmpty() && q.recNo() >= 0 ? q.field(QStringLiteral("Kod")).asInt() : 0;
}

int TFHrali::HracRadku() const
{
    auto& q = const_cast<zdb::Query&>(QHrali);
    return q.active() && !q.isEmpty() && q.recNo() >= 0 ? q.field(QStringLiteral("Hrac")).asInt() : 0;
}

double TFHrali::DoKdyRadku() const
{
    auto& q = const_cast<zdb::Query&>(QHrali);
    return q.active() && !q.isEmpty() && q.recNo() >= 0 ? q.field(QStringLiteral("DoKdy")).asFloat() : 0;
}

void TFHrali::UpgSQL()
{
    if (!Ses().Data)
        return;
    if (CBNominace->isChecked())
        NactiNominaci();
    const int puvodni = KodRadku();
    OdKdy = naDen(OdD->date());
    DoKdy = naDen(DoD->date());
    QHrali.close();
    QHrali.clearSql();
    QHrali.addSql(QStringLiteral("SELECT L.KodTymu, L.Hrac, L.Kod, L.Pozice, L.Dres, L.Kdy, L.DoKdy, H.Prijmeni,"
                                 " H.Jmeno, H.KPost, (SELECT Zkratka FROM Posty WHERE Posty.Kod = H.KPost) AS P"));
    QHrali.addSql(QStringLiteral("FROM HRALI L JOIN HRACI H ON L.Hrac = H.Kod"));
    QHrali.addSql(QStringLiteral("WHERE L.KodTymu = ? AND ") + MembershipOverlapsSql(QStringLiteral("L.Kdy"), QStringLiteral("L.DoKdy")));
    QHrali.addSql(QStringLiteral("ORDER BY ") + (PodlePostu->isChecked() ? QStringLiteral("H.KPost, ") : QString())
                  + QStringLiteral("H.Prijmeni COLLATE CZ, H.Jmeno COLLATE CZ, L.Kdy"));
    QHrali.setParams({Tym, OdKdy, DoKdy});
    try {
        QHrali.open();
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    int radek = 0;
    hraciRadku_.clear();
    for (int r = 0; r < QHrali.recordCount(); ++r) {
        QHrali.moveTo(r);
        hraciRadku_.push_back(QHrali.field(QStringLiteral("Hrac")).asInt());
        if (puvodni != 0 && QHrali.field(QStringLiteral("Kod")).asInt() == puvodni)
            radek = r;
    }
    QHrali.moveTo(radek);
    Mrizka->setQuery(&QHrali);
    Mrizka->refresh();
    Mrizka->setCurrentRecord(radek);
}

void TFHrali::ObnovKlub()
{
    if (auto* o = ExistingFormAs<TOTymu>(OTymuFormNumber))
        o->NactiHraceSez();
}

void TFHrali::FiltrovatClick()
{
    UpgSQL();
    ObnovKlub();
}

void TFHrali::DnesClick()
{
    const QDate dnes = ztext::clockNow().date();
    OdD->setDate(dnes);
    DoD->setDate(dnes);
    UpgSQL();
    ObnovKlub();
}

void TFHrali::VRozgrywceClick()
{
    double od = 0, d = 0;
    if (ObdobiAktualniSouteze(od, d)) {
        OdKdy = od;
        DoKdy = d;
        NastavObdobi(od, d);
    }
    UpgSQL();
    ObnovKlub();
}

void TFHrali::TransferClick()
{
    const int hrac = HracRadku();
    if (hrac <= 0)
        return;
    TFPrestup p;
    p.Hrac = hrac;
    p.OdTym = QHrali.field(QStringLiteral("KodTymu")).asInt();
    p.KamTym = 0;
    p.ShowModal();
    ObnovKlub();
}

void TFHrali::OZespoleClick()
{
    ShowClubWindow(Tym, GroupingSport(Ses(), TeamGrouping(Ses(), Tym)));
}

void TFHrali::OGraczuClick()
{
    const int hrac = HracRadku();
    if (hrac > 0)
        TOTymu::UkazHrace(hrac, false);
}

void TFHrali::NominaceClick()
{
    if (CBNominace->isChecked())
        NactiNominaci();
    Mrizka->viewport()->update();
}

void TFHrali::NactiNominaci()
{
    LNom = NominovaniHraci(Ses(), AktualniSoutez(), Tym);
}

void TFHrali::PrepniNominaci()
{
    const int hrac = HracRadku();
    if (hrac <= 0 || !Ses().Data)
        return;
    try {
        if (::PrepniNominaci(Ses(), AktualniSoutez(), Tym, hrac))
            LNom.insert(hrac);
        else
            LNom.remove(hrac);
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
    }
    Mrizka->viewport()->update();
}

void TFHrali::MrizkaDblClick()
{
    if (CBNominace->isChecked())
        PrepniNominaci();
    else
        UpravClenstvi();
}

void TFHrali::UpravClenstvi()
{
    const int kod = KodRadku();
    if (kod <= 0 || !Ses().Data)
        return;
    zdb::Table& h = Ses().Data->TabHrali;
    if (h.editing())
        h.cancel();
    h.use(QStringLiteral("IKod"));
    if (h.findKey({kod})) {
        THracVKadru e(&h);
        e.LTym->setText(TeamName(Ses(), Tym));
        e.LHrac->setText(QHrali.field(QStringLiteral("Prijmeni")).asString() + QStringLiteral(", ")
                         + QHrali.field(QStringLiteral("Jmeno")).asString());
        e.ShowModal();
        if (e.Zmena && Ihned->isChecked())
            UpgSQL();
    }
    h.use();
}

QList<int> TFHrali::vypsaneKody(double jenKonec) const
{
    QList<int> kody;
    auto& q = const_cast<zdb::Query&>(QHrali);
    if (!q.active())
        return kody;
    const int pos = q.recNo();
    for (int r = 0; r < q.recordCount(); ++r) {
        q.moveTo(r);
        if (jenKonec < 0 || (!q.field(QStringLiteral("DoKdy")).isNull() && q.field(QStringLiteral("DoKdy")).asFloat() == jenKonec))
            kody << q.field(QStringLiteral("Kod")).asInt();
    }
    q.moveTo(pos);
    return kody;
}

void TFHrali::nastavKonec(const QList<int>& kody, const QVariant& konec)
{
    if (!Ses().Data || kody.isEmpty())
        return;
    try {
        NastavKonecClenstvi(Ses(), kody, konec);
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
    }
    UpgSQL();
}

void TFHrali::ZakoncitPred()
{
    if (const int kod = KodRadku())
        nastavKonec({kod}, naDen(OdD->date()) - 1);
}

void TFHrali::NaNeurcito()
{
    if (const int kod = KodRadku())
        nastavKonec({kod}, QVariant());
}

void TFHrali::StejneNaNeurcito()
{
    if (KodRadku() == 0 || QHrali.field(QStringLiteral("DoKdy")).isNull())
        return;
    const double konec = DoKdyRadku();
    if (MessageDlg(QStringLiteral("Opravdu chcete u všech hráčů, kteří mají zapsáno ukončení působení k ")
                       + ztext::formatDate(konec) + QStringLiteral(", ")
                       + QStringLiteral("změnit konec působení v týmu na neurčito?"),
                   mtConfirmation, mbYesNo)
        != mrYes)
        return;
    nastavKonec(vypsaneKody(konec), QVariant());
}

void TFHrali::VsichniZakoncitPred()
{
    const double d = naDen(OdD->date()) - 1;
    if (MessageDlg(QStringLiteral("Opravdu chcete u všech hráčů na soupisce zakončit jejich působení k ")
                       + ztext::formatDate(d) + QStringLiteral("?"),
                   mtConfirmation, mbYesNo)
        != mrYes)
        return;
    nastavKonec(vypsaneKody(), d);
}

void TFHrali::Tisk()
{
    if (!QHrali.active())
        return;
    SetWaitCursor();
    static const char* const klice[] = {"Prijmeni", "Jmeno", "P", "Kdy", "DoKdy"};
    TRadekTisku Co;
    Co.Nazev = QStringLiteral("Soupiska_");
    Co.Pocet = 5;
    for (int i = 0; i < 5; ++i) {
        Co.X[i + 1].Sloupec = QLatin1String(klice[i]);
        Co.X[i + 1].Nadpis = Mrizka->headerText(i);
        Co.X[i + 1].Zobrazit = true;
    }
    PrintDocument(Co, Caption(), [&](int row, TRadekTisku& r, TTisk&) {
        if (row >= QHrali.recordCount())
            return false;
        QHrali.moveTo(row);
        for (int i = 0; i < 5; ++i) {
            r.X[i + 1].Nadpis = Mrizka->displayText(i, Mrizka->gridRowOf(row));
            r.X[i + 1].Tucne = false;
            r.X[i + 1].Kurziva = false;
        }
        return true;
    });
    SetDefaultCursor();
    QHrali.first();
    Mrizka->setCurrentRecord(0);
}

void RegisterHraliForm()
{
    RegisterFormFactory(HraliFormNumber, [] { return new TFHrali; });
}
