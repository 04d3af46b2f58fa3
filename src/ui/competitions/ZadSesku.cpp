// The groupings editor window: the groupings of a sport, their members in a grid, and the
// commands around them (pairs, inactive players, derby groups, stables, cities, details, merge).
#include "ui/competitions/ZadSesku.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/competitions/Derby.h"
#include "ui/competitions/Narodn.h"
#include "ui/competitions/ZadSoute.h"
#include "domain/competitions/Ztotozni.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "platform/ui/WaitCursor.h"
#include "ui/matches/MatchWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>


// Team towns and country maps are offered (the city controls are shown).
constexpr bool MapsAvailable = true;

namespace {

const QString fNazev = QStringLiteral("Nazev");
const QString fKodSesk = QStringLiteral("Kod seskupeni");
const QString fKSport = QStringLiteral("KSport");
const QString fTym = QStringLiteral("TYM");
const QString fKod = QStringLiteral("Kod");
const QString fSeskupeni = QStringLiteral("Seskupeni");
// The same field name can hold different things: in TYMSESK this is a country's code, in NAROD the
// country's text. Staj and Mesto work the same way, a code on the member but a name in Staje and
// Mesta, so check the table before choosing asInt or asString.
const QString fNarodnost = QStringLiteral("Narodnost");
const QString fDerby = QStringLiteral("Derby");
const QString fStaj = QStringLiteral("Staj");
const QString fMesto = QStringLiteral("Mesto");
const QString fSpec = QStringLiteral("Spec");
const QString fAktivni = QStringLiteral("Aktivni");
const QString ColTym = QStringLiteral("TYM");

// A refusal with its reason shown: the post or delete stops and the row stays as it was.
[[noreturn]] void odmitni(const QString& duvod)
{
    ShowMessage(duvod);
    // Callers count on this not returning: the lines after a call to odmitni run just when the
    // check has passed. The message must come first, as the throw ends the function.
    throw zdb::Abort();
}

// The texts fit the three characters given to the calculated Sp field of the members. A code not
// listed, including 0, shows as a dash.
QString specialistaNaPovrch(int s)
{
    switch (s) {
    case 99: return QStringLiteral("Uni");
    case 4: return QStringLiteral("Tvr");
    case 2: return QStringLiteral("Ant");
    default: return QStringLiteral("-");
    }
}

// The statement must have one placeholder, which gets kod. A missing row and an empty value both
// come back as an empty string, so callers cannot tell them apart.
QString storedText(const char* sql, int kod)
{
    return Ses().Data->DBZon.scalar(QString::fromLatin1(sql), {kod}).toString();
}

void informuj(const QString& text) { MessageDlg(text, mtInformation, {mbOK}); }

QString uvozovky(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

}  // namespace

// ---------------------------------------------------------------- deleting and merging members

bool MuzeSmazatClena(int kod, const QString& jmeno, bool hraci, bool ptatSe)
{
    // Runs from the cheapest refusal to the deepest: the question (skipped when ptatSe is false),
    // then an obstacle found for the member, then, for players, the pairs. For players this is
    // more than a check, because pairs the user agrees to drop are deleted on the way.
    Session& S = Ses();
    if (ptatSe && MessageDlg(QStringLiteral("Chcete opravdu smazat ") + uvozovky(jmeno) + QStringLiteral(" ? "), mtWarning,
                             mbYesNo) != mrYes)
        return false;
    if (const QString proc = PrekazkaSmazaniClena(S, kod, jmeno); !proc.isEmpty()) {
        informuj(proc);
        return false;
    }
    if (!hraci)
        return true;
    // A player can stand in a pair as its first or its second member, so both fields are searched.
    // A result of 0 means no pair was found through that field.
    for (const char* pole : {"Prvni", "Druhy"}) {
        const int dvojka = DvojiceHrace(S, kod, pole);
        if (dvojka == 0)
            continue;
        const QString nazev = TeamNameWithCountry(S, dvojka);
        // Nothing but an explicit OK deletes the pair. Any other answer refuses the member's
        // delete too, since the pair would be left pointing at a player who is gone.
        if (MessageDlg(QStringLiteral("Hráč je zapsán ve dvojici ") + uvozovky(nazev) + QStringLiteral(". Chcete tuto dvojici SMAZAT ?"),
                       mtConfirmation, {mbNo, mbOK}) != mrOk) {
            informuj(QStringLiteral("Nejprve je nutno odstranit pár ") + uvozovky(nazev) + QStringLiteral("."));
            return false;
        }
        QString sezona;
        // A pair still entered in a competition blocks the delete. The call fills sezona with the
        // name shown in the message.
        if (NajdiVSoutezichTym(S, dvojka, false, QString(), sezona)) {
            informuj(QStringLiteral("Nejdříve musíte vymazat tým ze soutěže ") + uvozovky(sezona) + QStringLiteral("."));
            return false;
        }
        SmazDvojici(S, dvojka);
    }
    return true;
}

bool DokonciZtotozneni(int kept, int keptGrouping, int replaced, const QString& replacedName)
{
    if (!Ses().Data || kept == replaced)
        return false;
    zdb::Database& db = Ses().Data->DBZon;
    // The grouping and its flags are taken from the replaced member, not the kept one, because the
    // delete check and the clean-up below act on the replaced one.
    const int sesk = db.scalar(QStringLiteral("SELECT Seskupeni FROM TYMSESK WHERE Kod = ?"), {replaced}).toInt();
    const bool hraci =
        db.scalar(QStringLiteral("SELECT Hraci FROM SESKUPEN WHERE \"Kod seskupeni\" = ?"), {sesk}).toBool();
    const bool ctyrhry =
        db.scalar(QStringLiteral("SELECT Ctyrhry FROM SESKUPEN WHERE \"Kod seskupeni\" = ?"), {sesk}).toBool();
    try {
        // The former name, the moved references and the delete belong together, so they share one
        // transaction that is committed at the very end. It lives inside the try block, so it has
        // already ended when the catch block shows its message.
        zdb::Transaction tx(db);
        Ses().Data->NovyDupl(2, replacedName, keptGrouping, kept, false);
        SetWaitCursor();
        ZtotozniTymy(Ses(), kept, replaced);
        SetDefaultCursor();
        // Checked after ZtotozniTymy, so the check sees the state left by the move. The user
        // agreed to the merge before, hence ptatSe is false. A refusal returns without the commit.
        if (!MuzeSmazatClena(replaced, replacedName, hraci, false)) {
            informuj(QStringLiteral("Ztotožnění nebylo provedeno, data zůstala beze změny."));
            return false;
        }
        // What hangs on the replaced member is removed while its row still exists; the row itself
        // goes last.
        SmazNavaznostiClena(Ses(), replaced, ctyrhry);
        db.exec(QStringLiteral("DELETE FROM TYMSESK WHERE Kod = ?"), {replaced});
        tx.commit();
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        MessageDlg(QStringLiteral("Ztotožnění se nezdařilo, data zůstala beze změny.\n") + e.message(), mtError, {mbOK});
        return false;
    }
    return true;
}

bool TZadaniSeskupeni::NajdiVSoutezichTym(int KodTymu, bool Zamen, const QString& Zamena, QString& TXTSoutez)
{
    // The leading :: is needed: inside the class the plain name means this method, which hides the
    // free function.
    return ::NajdiVSoutezichTym(Ses(), KodTymu, Zamen, Zamena, TXTSoutez);
}

// ---------------------------------------------------------------- the new-grouping dialog

TNazevSeskupeni::TNazevSeskupeni(QWidget* parent) : TForm(parent)
{
    // The caller reads the answer from KSport and Nazev, not from the modal result: a KSport of 0
    // means that nothing was chosen.
    setObjectName(QStringLiteral("NazevSeskupeni"));
    setCaption(QStringLiteral("Nowe zestawienie"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Dyscyplina"), this), 0, 0);
    SeznamSportu = new QComboBox(this);
    SeznamSportu->setObjectName(QStringLiteral("SeznamSportu"));
    l->addWidget(SeznamSportu, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Nazwa"), this), 1, 0);
    Nazev = new QLineEdit(this);
    Nazev->setObjectName(QStringLiteral("Nazev"));
    Nazev->setMaxLength(50);
    l->addWidget(Nazev, 1, 1);
    auto* b = new QHBoxLayout;
    BUtvorit = new QPushButton(QStringLiteral("Utwórz"), this);
    BUtvorit->setObjectName(QStringLiteral("BUtvorit"));
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    b->addStretch(1);
    b->addWidget(BUtvorit);
    b->addWidget(BZpet);
    l->addLayout(b, 2, 0, 1, 2);
    connect(BUtvorit, &QPushButton::clicked, this, [this] {
        // With no sport in the list currentData is invalid and gives 0, which the caller takes as
        // no choice. PredchoziSport keeps the sport so that the next showing can offer it again.
        KSport = SeznamSportu->currentData().toInt();
        PredchoziSport = KSport;
        setModalResult(mrOk);
    });
    connect(BZpet, &QPushButton::clicked, this, [this] {
        KSport = 0;
        setModalResult(mrCancel);
    });
    setCancelButton(BZpet);
    FormCreate();
}

void TNazevSeskupeni::FormShow()
{
    // Cleared at each showing, so a window closed without either button does not hand over the
    // sport of the time before.
    KSport = 0;
    TCodedList sporty;
    if (Ses().Data)
        Ses().Data->NactiSporty(sporty, false);
    // Sorted by name, each with its code.
    std::vector<int> poradi(size_t(sporty.count()));
    for (int i = 0; i < sporty.count(); ++i)
        poradi[size_t(i)] = i;
    // Texts and Codes are parallel lists, so positions are sorted instead of the texts. With the
    // texts Tenis, Fotbal and the codes 7, 3, poradi becomes 1, 0 and the list gets Fotbal with 3,
    // then Tenis with 7.
    std::sort(poradi.begin(), poradi.end(),
              [&](int a, int b) { return QString::localeAwareCompare(sporty.Texts[a], sporty.Texts[b]) < 0; });
    SeznamSportu->clear();
    for (int i : poradi)
        SeznamSportu->addItem(sporty.Texts[i], sporty.Codes[i]);
    // Offers the sport used last time; if it is no longer in the list, findData gives -1 and the
    // first entry is taken.
    const int p = SeznamSportu->findData(PredchoziSport);
    SeznamSportu->setCurrentIndex(p >= 0 ? p : 0);
    Nazev->clear();
}

// ---------------------------------------------------------------- creation

TZadaniSeskupeni::TZadaniSeskupeni(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniSeskupeni"));
    setCaption(QStringLiteral("Zestawienie"));
    resize(820, 640);
    // Without session data the tables get a null database. The window can still be built, because
    // FormShow and FormActivate return before opening anything in that case.
    zdb::Database* db = Ses().Data ? &Ses().Data->DBZon : nullptr;
    for (auto [t, name] : {std::pair{&Seskupen, "SESKUPEN"}, {&Tymy, "TYMSESK"}, {&Ctyrhry, "Ctyrhry"},
                           {&Mesta, "Mesta"}, {&Narod, "NAROD"}}) {
        t->setDatabase(db);
        t->setTableName(QLatin1String(name));
        t->setOwner(this);
    }
    // Sp means two things: here it is the name of the grouping's sport, while the members' Sp
    // below is a three-letter mark from specialistaNaPovrch.
    Seskupen.addCalculatedField(QStringLiteral("Sp"), zdb::FieldType::Text, 40);
    // These fields are not stored. The onCalcFields handler set in nastavUdalosti fills them for
    // each row, so a name added here needs a line there too.
    for (auto [name, size] : {std::pair{"StatZkr", 3}, {"KS", 50}, {"JeM", 1}, {"Pozn", 1}, {"Sp", 3}})
        Tymy.addCalculatedField(QLatin1String(name), zdb::FieldType::Text, size);
    vytvorOvladace();
    nastavUdalosti();
    FormCreate();
}

TZadaniSeskupeni::~TZadaniSeskupeni()
{
    // Silences the member handlers that test Nic while the window and its tables are being taken
    // down.
    Nic = true;
    // The registration is dropped only when it points to this very object, so destroying one
    // window does not unregister another one.
    if (ExistingForm(ZadaniSeskupeniFormNumber) == this)
        OdznacFormular(ZadaniSeskupeniFormNumber);
}

// Builds the controls from top to bottom, then the data bindings, and connects the handlers last,
// because the bindings need both the controls and the data sources.
void TZadaniSeskupeni::vytvorOvladace()
{
    auto* main = new QVBoxLayout(this);

    // ---- the grouping ----
    auto* horni = new QGridLayout;
    CBHledej = new QComboBox(this);
    CBHledej->setObjectName(QStringLiteral("CBHledej"));
    horni->addWidget(CBHledej, 0, 0, 1, 2);
    JenSesk = new QCheckBox(QStringLiteral("Zestawienie wybranej dyscypliny"), this);
    JenSesk->setObjectName(QStringLiteral("JenSesk"));
    JenSesk->setChecked(true);
    horni->addWidget(JenSesk, 0, 2);
    DBNavigator2 = new zui::DBNavigator(this);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    // The navigator does not ask, because Seskupen.beforeDelete puts its own question; otherwise
    // the user would be asked twice.
    DBNavigator2->confirmDelete = false;
    horni->addWidget(DBNavigator2, 0, 3);
    EditNazev = new QLineEdit(this);
    EditNazev->setObjectName(QStringLiteral("EditNazev"));
    EditNazev->setMaxLength(50);
    horni->addWidget(new QLabel(QStringLiteral("Nazwa"), this), 1, 0);
    horni->addWidget(EditNazev, 1, 1, 1, 2);
    RStat = new QComboBox(this);
    RStat->setObjectName(QStringLiteral("RStat"));
    horni->addWidget(RStat, 1, 3);
    EditKoment = new QPlainTextEdit(this);
    EditKoment->setObjectName(QStringLiteral("EditKoment"));
    EditKoment->setMaximumHeight(60);
    horni->addWidget(new QLabel(QStringLiteral("Komentarz"), this), 2, 0);
    horni->addWidget(EditKoment, 2, 1, 1, 3);
    auto* volby = new QHBoxLayout;
    JsouHraci = new QCheckBox(QStringLiteral("W zestawieniu są gracze"), this);
    JsouHraci->setObjectName(QStringLiteral("JsouHraci"));
    CBctyrhry = new QCheckBox(QStringLiteral("Zestawienie zawiera pary"), this);
    CBctyrhry->setObjectName(QStringLiteral("CBctyrhry"));
    JsouStaje = new QCheckBox(QStringLiteral("Gracze są w zespołach"), this);
    JsouStaje->setObjectName(QStringLiteral("JsouStaje"));
    for (QCheckBox* c : {JsouHraci, CBctyrhry, JsouStaje})
        volby->addWidget(c);
    volby->addStretch(1);
    horni->addLayout(volby, 3, 0, 1, 4);
    main->addLayout(horni);

    auto* tlacitka = new QHBoxLayout;
    TlCtyrhry = zui::AddPushButton(this, tlacitka, "TlCtyrhry", QStringLiteral("Pary"), &TZadaniSeskupeni::TlCtyrhryClick);
    BNeaktivni = zui::AddPushButton(this, tlacitka, "BNeaktivni", QStringLiteral("Oznacz nieaktywne"),
                                    &TZadaniSeskupeni::BNeaktivniClick);
    TlSeskNar = zui::AddPushButton(this, tlacitka, "TlSeskNar", QStringLiteral("Zestaw narodowości"),
                                   &TZadaniSeskupeni::TlSeskNarClick);
    BMapa = zui::AddPushButton(this, tlacitka, "BMapa", QStringLiteral("Mapa"), &TZadaniSeskupeni::BMapaClick);
    tlacitka->addStretch(1);
    CelkemTymu = new QLabel(this);
    CelkemTymu->setObjectName(QStringLiteral("CelkemTymu"));
    tlacitka->addWidget(CelkemTymu);
    main->addLayout(tlacitka);

    // ---- the members ----
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    // Columns are later hidden and renamed through columnOf with the field name, so their order
    // can change freely, but a renamed field has to be changed in NastavViditelnost and
    // ZmenaSeskupeni as well.
    Mrizka->setColumns({{ColTym, QStringLiteral("Tým"), 220, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("StatZkr"), QStringLiteral("Stat"), 40, Qt::AlignLeft, true, true, {}},
                        {fDerby, QStringLiteral("Derby"), 45, Qt::AlignRight, true, false, {}},
                        {QStringLiteral("JeM"), QStringLiteral("Mapa"), 40, Qt::AlignCenter, true, true, {}},
                        {QStringLiteral("KS"), QStringLiteral("Zespół"), 120, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Pozn"), QStringLiteral("Info"), 35, Qt::AlignCenter, true, true, {}},
                        {QStringLiteral("Sp"), QStringLiteral("Sp"), 35, Qt::AlignCenter, true, true, {}},
                        {fAktivni, QStringLiteral("Akt."), 35, Qt::AlignCenter, true, true, {}}});
    Mrizka->setRowSelect(true);
    Mrizka->setEditable(true);
    Mrizka->setContextMenuPolicy(Qt::CustomContextMenu);
    main->addWidget(Mrizka, 1);
    PopupMrizka = new QMenu(this);
    MZtotoznit = PopupMrizka->addAction(QStringLiteral("Utożsamić z ..."));
    MZtotoznit->setObjectName(QStringLiteral("MZtotoznit"));
    connect(MZtotoznit, &QAction::triggered, this, &TZadaniSeskupeni::MZtotoznitClick);
    connect(Mrizka, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMrizka->popup(Mrizka->viewport()->mapToGlobal(p)); });

    auto* dolni = new QHBoxLayout;
    DBNavigator1 = new zui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    // The question before deleting a member comes from Tymy.beforeDelete through MuzeSmazatClena,
    // so the navigator's own is switched off.
    DBNavigator1->confirmDelete = false;
    dolni->addWidget(DBNavigator1);
    BitBtn1 = zui::AddPushButton(this, dolni, "BitBtn1", QStringLiteral("Szczegóły"), &TZadaniSeskupeni::BitBtn1Click);
    Najdi = new QLineEdit(this);
    Najdi->setObjectName(QStringLiteral("Najdi"));
    dolni->addWidget(Najdi, 1);
    BNajit = zui::AddPushButton(this, dolni, "BNajit", QStringLiteral("Znajdź"), &TZadaniSeskupeni::BNajitClick);
    connect(Najdi, &QLineEdit::textEdited, this, [this] { BNajit->setDefault(true); });
    connect(Najdi, &QLineEdit::returnPressed, this, &TZadaniSeskupeni::BNajitClick);
    main->addLayout(dolni);

    auto* panely = new QHBoxLayout;
    PanZeme = new QWidget(this);
    PanZeme->setObjectName(QStringLiteral("PanZeme"));
    auto* pz = new QHBoxLayout(PanZeme);
    pz->setContentsMargins(0, 0, 0, 0);
    TXTNarodnost = new QCheckBox(QStringLiteral("Państwo"), PanZeme);
    TXTNarodnost->setObjectName(QStringLiteral("TXTNarodnost"));
    VybNar = new QComboBox(PanZeme);
    VybNar->setObjectName(QStringLiteral("VybNar"));
    BNar = new QPushButton(QStringLiteral("+"), PanZeme);
    BNar->setObjectName(QStringLiteral("BNar"));
    // Keeps Enter pressed elsewhere in a dialog from being taken as a click on this button.
    BNar->setAutoDefault(false);
    connect(BNar, &QPushButton::clicked, this, &TZadaniSeskupeni::BNarClick);
    pz->addWidget(TXTNarodnost);
    pz->addWidget(VybNar, 1);
    pz->addWidget(BNar);
    panely->addWidget(PanZeme, 1);
    UMesto = new QComboBox(this);
    UMesto->setObjectName(QStringLiteral("UMesto"));
    panely->addWidget(UMesto, 1);
    BMes = zui::AddPushButton(this, panely, "BMes", QStringLiteral("="), &TZadaniSeskupeni::BMesClick);
    BMes->setToolTip(QStringLiteral("Oznacz miasto i odpowiednie zespoły"));
    PanKlub = new QWidget(this);
    PanKlub->setObjectName(QStringLiteral("PanKlub"));
    auto* pk = new QHBoxLayout(PanKlub);
    pk->setContentsMargins(0, 0, 0, 0);
    CBStaj = new QComboBox(PanKlub);
    CBStaj->setObjectName(QStringLiteral("CBStaj"));
    SpeedButton2 = new QPushButton(QStringLiteral("+"), PanKlub);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAutoDefault(false);
    connect(SpeedButton2, &QPushButton::clicked, this, &TZadaniSeskupeni::SpeedButton2Click);
    pk->addWidget(CBStaj, 1);
    pk->addWidget(SpeedButton2);
    panely->addWidget(PanKlub, 1);
    main->addLayout(panely);

    // ---- bindings ----
    DSSeskupen = new zui::DataSource(&Seskupen, this);
    DSTymy = new zui::DataSource(&Tymy, this);
    DBNavigator2->setDataSource(DSSeskupen);
    DBNavigator1->setDataSource(DSTymy);
    new zui::DBEditBinder(DSSeskupen, fNazev, EditNazev);
    new zui::DBMemoBinder(DSSeskupen, QStringLiteral("Komentar"), EditKoment);
    new zui::DBCheckBinder(DSSeskupen, QStringLiteral("Hraci"), JsouHraci);
    new zui::DBCheckBinder(DSSeskupen, QStringLiteral("Ctyrhry"), CBctyrhry);
    new zui::DBCheckBinder(DSSeskupen, QStringLiteral("Staje"), JsouStaje);
    // These three binders are kept in fields because their lists are filled later: nactiStaty
    // supplies the countries for the first two, nactiMesta the cities for the third.
    StatBinder = new zui::DBLookupComboBinder(DSSeskupen, QStringLiteral("Stat"), RStat);
    NarBinder = new zui::DBLookupComboBinder(DSTymy, fNarodnost, VybNar);
    MestoBinder = new zui::DBLookupComboBinder(DSTymy, fMesto, UMesto);

    // activated and clicked are sent for the user's own actions, not when code sets an index or a
    // check mark. Changing these to the value-changed signals would make the refilling methods
    // call their own handlers.
    connect(CBHledej, &QComboBox::activated, this, &TZadaniSeskupeni::CBHledejChange);
    connect(JenSesk, &QCheckBox::clicked, this, &TZadaniSeskupeni::JenSeskClick);
    connect(JsouHraci, &QCheckBox::clicked, this, &TZadaniSeskupeni::JsouHraciClick);
    connect(JsouStaje, &QCheckBox::clicked, this, &TZadaniSeskupeni::JsouStajeClick);
    connect(RStat, &QComboBox::activated, this, &TZadaniSeskupeni::RStatChange);
    connect(TXTNarodnost, &QCheckBox::clicked, this, &TZadaniSeskupeni::TXTNarodnostClick);
    connect(CBStaj, &QComboBox::activated, this, &TZadaniSeskupeni::CBStajChange);
    connect(Mrizka->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ZmenaClena(); });
    Mrizka->onDblClickCell = [this](int, int) { MrizkaDblClick(); };
    // A grid edit posts at once: the post goes through the member checks.
    DBNavigator2->beforeAction = [this](zui::DBNavigator::Button b) {
        // A new grouping needs a sport and a name before it can be stored, so the dialog in
        // ZalozSeskupeni takes over and false stops the navigator's own insert.
        if (b == zui::DBNavigator::nbInsert) {
            ZalozSeskupeni();
            return false;
        }
        return true;
    };
    DBNavigator2->onClick = [this](zui::DBNavigator::Button b) {
        // Insert is left out because ZalozSeskupeni refreshes the window itself. After the other
        // buttons the current grouping may have changed, so its members and controls are shown
        // again.
        if (b != zui::DBNavigator::nbInsert)
            ZmenaSeskupeni();
    };
    DBNavigator1->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbInsert)
            return true;
        const int sesk = KodSeskupeni();
        // A member must belong to a stored grouping. KodSeskupeni gives 0 when there is none, and
        // the insert is then dropped before asking for a name.
        if (sesk <= 0 || !Tymy.active())
            return false;
        QString text;
        // The input box takes the activation from this window. LokalD makes FormDeactivate and
        // FormActivate return at once, so the box does not count as leaving the window.
        LokalD = true;
        const bool ok = InputQuery(QStringLiteral("Seskupení ") + Seskupen.field(fNazev).asString(),
                                   QStringLiteral("Zadejte nový záznam"), text);
        LokalD = false;
        if (!ok)
            return false;
        // The name and the active flag are set here; the grouping comes from Tymy.onNewRecord, and
        // Tymy.beforePost checks the name before the row is stored.
        Mrizka->appendRecord([&](zdb::Table& t) {
            t.field(fTym).setString(text.trimmed());
            t.field(fAktivni).setBool(true);
        });
        obnovPocet();
        return false;
    };
    DBNavigator1->onClick = [this](zui::DBNavigator::Button) {
        Mrizka->refresh();
        obnovPocet();
    };

    // The window sees the letters before its controls (the derby export's key sequence).
    installEventFilter(this);
    // Reaches the controls that exist at this moment, so it has to stay after the last one is
    // created. A control added later would not be watched for the key sequence.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TZadaniSeskupeni::nastavUdalosti()
{
    Seskupen.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("Sp")).setString(SportName(Ses(), t.field(fKSport).asInt()));
    };
    Seskupen.onNewRecord = [this](zdb::Table& t) {
        // The three flags start as a definite false, because NastavViditelnost decides by them
        // what to show. The remembered values of the previous grouping are cleared with them.
        for (const char* f : {"Hraci", "Ctyrhry", "Staje"})
            t.field(QLatin1String(f)).setBool(false);
        SeskupeniPred.clear();
        PredSeskKod = 0;
        PredDerby = 0;
    };
    Seskupen.beforePost = [this](zdb::Table& t) {
        const QString nazev = t.field(fNazev).asString();
        // Trimming is used for the test alone: a name of spaces is refused, but an accepted name
        // is stored as typed.
        if (nazev.trimmed().isEmpty()) {
            DBNavigator2->update();
            odmitni(QStringLiteral("\"\" není název seskupení"));
        }
        // A changed grouping still has its old name in the database at this point, so it is read
        // back and kept as a former name if it differs. A new grouping has no earlier name.
        if (t.state() == zdb::Table::State::Edit) {
            const int kod = t.field(fKodSesk).asInt();
            SeskupeniPred = storedText("SELECT Nazev FROM SESKUPEN WHERE \"Kod seskupeni\" = ?", kod);
            if (!SeskupeniPred.isEmpty() && SeskupeniPred != nazev)
                Ses().Data->NovyDupl(4, SeskupeniPred, kod, 0, true);
        }
    };
    Seskupen.afterPost = [this](zdb::Table&) {
        // UlozenoS tells FormDeactivate to refresh other windows. The drop-down list is filled
        // again because the name, and with it the sort order, may have changed.
        UlozenoS = true;
        SeskupeniPred = Seskupen.field(fNazev).asString();
        NaplnSeznamSeskupeni();
    };
    Seskupen.beforeDelete = [this](zdb::Table& t) {
        // NeptejSeNaVymaz skips the question and also the check for members below, so whoever sets
        // it must have dealt with the members first.
        if (NeptejSeNaVymaz)
            return;
        const QString nazev = t.field(fNazev).asString();
        if (MessageDlg(QStringLiteral("Chcete opravdu smazat seskupení \"") + nazev + QStringLiteral("\" ? "), mtWarning,
                       mbYesNo) != mrYes)
            throw zdb::Abort();
        // Every member counts, also those the nationality filter hides.
        const int kod = t.field(fKodSesk).asInt();
        if (Ses().Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM TYMSESK WHERE Seskupeni = ? LIMIT 1"), {kod}).isValid())
            odmitni(QStringLiteral("Nejprve je nutné ze seskupení vymazat týmy"));
    };
    Seskupen.afterDelete = [this](zdb::Table&) {
        if (!NeptejSeNaVymaz)
            NaplnSeznamSeskupeni();
    };

    Tymy.onCalcFields = [this](zdb::Table& t) {
        // While a bulk operation has Nic set, the lookups for each row are skipped. The calculated
        // columns are therefore not filled until the grid is refreshed afterwards.
        if (Nic)
            return;
        t.field(QStringLiteral("StatZkr")).setString(Ses().Data->VratZkratkuStatu(t.field(fNarodnost).asInt()));
        t.field(QStringLiteral("KS")).setString(Ses().Data->VratStaj(t.field(fStaj).asInt()));
        // T marks a member with a city, so a city code of 0 leaves the cell empty. Pozn uses the
        // same mark for a member with notes.
        t.field(QStringLiteral("JeM")).setString(t.field(fMesto).asInt() > 0 ? QStringLiteral("T") : QString());
        t.field(QStringLiteral("Pozn")).setString(TeamHasNotes(t.field(fKod).asInt()) ? QStringLiteral("T") : QString());
        t.field(QStringLiteral("Sp")).setString(specialistaNaPovrch(t.field(fSpec).asInt()));
    };
    Tymy.onNewRecord = [this](zdb::Table& t) {
        // This is a notice and does not stop the new row.
        if (JsouToCtyrhry())
            MessageDlg(QStringLiteral("Seskupení obsahuje dvojice hráčů. Nové záznamy můžete vytvořit po stisku "
                                      "tlačítka DVOJICE."),
                       mtInformation, {mbOK});
        // Tells the coming afterPost not to record a former name, since a new member has none.
        NezapisujNazevTymu = true;
        t.field(fSeskupeni).setInt(KodSeskupeni());
    };
    Tymy.beforePost = [this](zdb::Table& t) {
        if (Nic)
            return;
        // The order matters: the stored name is read first, then the name is checked, then the
        // user is asked about a rename, and the stable is filled in last. A throw at any step
        // leaves the stored row as it was.
        const bool novy = t.state() == zdb::Table::State::Insert;
        const int kod = t.field(fKod).asInt();
        const int sesk = t.field(fSeskupeni).asInt();
        const QString nazev = t.field(fTym).asString();
        // By now the field holds the typed text, so the old name has to come from the database. A
        // new member gets an empty name and the code 0.
        Predtym = novy ? QString() : storedText("SELECT TYM FROM TYMSESK WHERE Kod = ?", kod);
        PredKod = novy ? 0 : kod;
        ZmenenNazev = !novy && nazev != Predtym;
        // Edits that leave the name alone, such as a derby number, are not checked again.
        if (novy || ZmenenNazev)
            clenNovyNazev(nazev);
        // Former-name check: the name is an old name of another member of the grouping.
        const QVariant jiny = Ses().Data->DBZon.scalar(
            QStringLiteral("SELECT Kod2 FROM Dupl WHERE Co = 2 AND Nazev = ? AND Kod1 = ? AND Kod2 <> ? LIMIT 1"),
            {nazev, sesk, kod});
        // If member 7 was once called Slavia, member 9 of the same grouping may not take that
        // name, but member 7 may return to it, because the query leaves out the member's own code.
        if ((novy || ZmenenNazev) && jiny.isValid())
            odmitni(QStringLiteral("Tento tým je uveden v původním názvu jiného týmu.\rNejprve je nutné vymazat záznam "
                                   "z okna Další / Zadání / Ztotožněno / Týmy."));
        if (novy) {
            NezapisujNazevTymu = true;
        } else if (ZmenenNazev) {
            // Reset before the question, so that a refusal, which leaves by the exception, does
            // not leave the flag set.
            ZmenenNazev = false;
            if (MessageDlg(QStringLiteral("Byl změnen název existujícího týmu. Souhlasíte s novým názvem ") + nazev +
                               QStringLiteral(" ?"),
                           mtConfirmation, mbYesNo) != mrYes)
                throw zdb::Abort();
        }
        // Entry 0 of the list means no choice and leaves the stable as it is. isVisibleTo asks
        // whether the panel is shown within this window, even if the window itself is hidden just
        // now.
        if (PanKlub->isVisibleTo(this) && CBStaj->currentIndex() > 0)
            t.field(fStaj).setInt(CBStaj->currentData().toInt());
    };
    Tymy.afterPost = [this](zdb::Table& t) {
        if (Nic)
            return;
        // Ulozeno is picked up by FormDeactivate, which then has the competition window show its
        // members again.
        Ulozeno = true;
        obnovPocet();
        if (!NezapisujNazevTymu) {
            const QString nazev = t.field(fTym).asString();
            // The former name is written when this is the row that beforePost looked at, it had a
            // stored name, and that name really differs. A plain edit of another column therefore
            // adds nothing.
            if (t.field(fKod).asInt() == PredKod && !Predtym.isEmpty() && nazev != Predtym) {
                SetWaitCursor();
                Ses().Data->NovyDupl(2, Predtym, t.field(fSeskupeni).asInt(), PredKod, true);
                // Cached teams still carry the old name, so they are dropped after a rename.
                if (Ses().Teams)
                    Ses().Teams->ZrusTymy();
                SetDefaultCursor();
            }
        }
        // The flag holds for one post, so the next edit of a member records its former name again.
        NezapisujNazevTymu = false;
        ZmenaNazvu = true;
        Predtym = t.field(fTym).asString();
    };
    Tymy.beforeDelete = [this](zdb::Table& t) {
        const int kod = t.field(fKod).asInt();
        // NeptejSeNaSmazani turns off the first question alone; obstacles and pairs are still
        // checked, and a refusal stops the delete by the exception.
        if (!MuzeSmazatClena(kod, t.field(fTym).asString(), JsouToHraci(), !NeptejSeNaSmazani))
            throw zdb::Abort();
        // Runs before the member's row is deleted, while its code can still be used to find what
        // hangs on it.
        SmazNavaznostiClena(Ses(), kod, JsouToCtyrhry());
    };
    Tymy.afterDelete = [this](zdb::Table&) { obnovPocet(); };
    // The error is shown once here, the edit is cancelled so the row returns to its stored values,
    // and Abort ends the post without another try.
    Tymy.onPostError = [](zdb::Table& t, const zdb::DbError& e) {
        ShowMessage(e.message());
        t.cancel();
        return zdb::Table::ErrorAction::Abort;
    };
    Seskupen.onPostError = [](zdb::Table& t, const zdb::DbError&) {
        ShowMessage(QStringLiteral("Chyba při vytváření seskupení."));
        t.cancel();
        return zdb::Table::ErrorAction::Abort;
    };
}

// The name check of a typed member name: an empty name or the name of another member of the
// grouping is refused, so the member keeps its stored name.
bool TZadaniSeskupeni::clenNovyNazev(const QString& text)
{
    if (text.trimmed().isEmpty())
        odmitni(QStringLiteral("Musí být zadán název týmu"));
    // The member's own code is left out of the search, so a member does not collide with itself.
    // The grouping comes from KodSeskupeni, so the same name may stand in two groupings.
    const int kod = Tymy.field(fKod).asInt();
    const QVariant jiny =
        Ses().Data->DBZon.scalar(QStringLiteral("SELECT Kod FROM TYMSESK WHERE Seskupeni = ? AND TYM = ? AND Kod <> ? LIMIT 1"),
                           {KodSeskupeni(), text, kod});
    if (jiny.isValid())
        odmitni(QStringLiteral("Tým jej již v tomto seskupení zapsán."));
    // There is no false result: a refused name leaves through odmitni, which throws.
    return true;
}

// ---------------------------------------------------------------- life cycle

void TZadaniSeskupeni::FormShow()
{
    if (Ses().Run.Closing || !Ses().Data)
        return;
    nactiStaty();
    // Opened here because BMesClick does nothing while the city table is closed.
    if (!Mesta.active())
        Mesta.open();
    FormActivate();
}

void TZadaniSeskupeni::FormActivate()
{
    // LokalD is set while one of this window's own dialogs runs, so coming back from it does not
    // reload the groupings.
    if (Ses().Run.Closing || LokalD || !Ses().Data)
        return;
    if (ZUvodniho && SousedeSoutezi.AktualniSoutez) {
        // Takes the sport from the competition currently open elsewhere. GoToCompetition has to
        // succeed first, because it places the Souteze table on the row that the sport is read
        // from.
        const int s = SousedeSoutezi.AktualniSoutez();
        if (s > 0 && GoToCompetition(Ses(), s))
            JakySport = Ses().Data->Souteze.field(QStringLiteral("KodSport")).asInt();
    }
    // The saved marks are forgotten when the window is left, not here: the window is activated
    // again after its modal dialogs have closed, which would drop a grouping made through them.
    Ztotoznuji = false;
    setCaption(QStringLiteral("Seskupení - ") + SportName(Ses(), JakySport));
    if (!Seskupen.active())
        Seskupen.open();
    // MinS is the sport shown last. With the same sport nothing is reloaded and the current
    // grouping stays; FormClose sets MinS to -1, which forces a reload after the window has been
    // closed.
    if (JakySport != MinS) {
        FiltrujSport();
        NaplnSeznamSeskupeni();
        MinS = JakySport;
    }
    // While the nationality filter is on, the country of a member cannot be changed, as the row
    // would drop out of the filtered list.
    VybNar->setEnabled(!TXTNarodnost->isChecked());
    obnovPocet();
}

void TZadaniSeskupeni::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses the activation. Not
    // being active while still visible means that the user went to another window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

void TZadaniSeskupeni::FormDeactivate()
{
    if (Ses().Run.Closing || LokalD || !Ses().Data)
        return;
    try {
        // Leaving the window stores a grouping being edited; if the post returns false, the edit
        // is dropped.
        if (Seskupen.editing() && !Seskupen.post())
            Seskupen.cancel();
        Ses().Data->SaveDataInForm(this);
    } catch (const zdb::DbError&) {
    }
    // Other windows hold their own copies of the names, so they are told to read them again. The
    // callbacks in SousedeSoutezi may be unset, hence the test before each call.
    if (ZmenaNazvu || UlozenoS) {
        if (auto* zapasy = ExistingFormAs<TFormZadaniZapOkno>(FormZadaniZapFormNumber))
            zapasy->ZnovuNactiTymy();
        ZmenaNazvu = false;
        if (SousedeSoutezi.ZneplatniTymyZLigy)
            SousedeSoutezi.ZneplatniTymyZLigy();
        if (SousedeSoutezi.NactiBuffery && SousedeSoutezi.AktualniSoutez)
            SousedeSoutezi.NactiBuffery(SousedeSoutezi.AktualniSoutez());
    }
    // A changed grouping needs the wider refresh of the competition window and a changed member
    // just its member list, so the grouping is tested first.
    if (auto* sout = ExistingFormAs<TZadaniSoutezi>(ZadaniSoutesiFormNumber)) {
        if (UlozenoS)
            sout->CBSportyChange();
        else if (Ulozeno)
            sout->ZobrazTymyVSeskupeni();
    }
    // Cleared at the end, so the next time the window is left it reports new changes alone.
    Ulozeno = UlozenoS = false;
}

void TZadaniSeskupeni::FormClose(TCloseAction& action)
{
    Tymy.close();
    // -1 makes the next FormActivate reload the groupings. ZnovuZobrazTymy then opens the member
    // table closed above.
    MinS = -1;
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
    CloseFormTables(Ses(), this, {&Seskupen, &Tymy, &Ctyrhry, &Mesta, &Narod});
}

// ---------------------------------------------------------------- groupings

int TZadaniSeskupeni::KodSeskupeni()
{
    // A result of 0 stands for no usable grouping, and the other methods rely on it. It covers a
    // closed table, an empty one, the blocked state Zavri, and a row being inserted, which has no
    // stored code yet.
    if (Zavri || !Seskupen.active() || !Seskupen.hasRow() || Seskupen.state() == zdb::Table::State::Insert)
        return 0;
    return Seskupen.field(fKodSesk).asInt();
}

// The code is tested first, so the field is not read when there is no current row.
bool TZadaniSeskupeni::JsouToHraci() { return KodSeskupeni() > 0 && Seskupen.field(QStringLiteral("Hraci")).asBool(); }
bool TZadaniSeskupeni::JsouToCtyrhry()
{
    return KodSeskupeni() > 0 && Seskupen.field(QStringLiteral("Ctyrhry")).asBool();
}

void TZadaniSeskupeni::FiltrujSport()
{
    if (!Seskupen.active())
        Seskupen.open();
    // The sport filter is a range over the sport and the name.
    if (JenSesk->isChecked() && JakySport != 0) {
        // The index is chosen before the range, because the range value belongs to its first
        // field. With JakySport 3 the bounds are 3 and 3, which leaves the groupings of that sport
        // in order of name.
        Seskupen.setIndexFieldNames(QStringLiteral("KSport;Nazev"));
        Seskupen.setRange({JakySport}, {JakySport});
    } else {
        Seskupen.setIndexName(QString());
        Seskupen.cancelRange();
    }
    Seskupen.first();
}

void TZadaniSeskupeni::NaplnSeznamSeskupeni()
{
    if (!Ses().Data)
        return;
    QList<std::pair<QString, int>> polozky;
    // A query of its own is used, so filling the list does not move the current row of Seskupen.
    // The sport condition in the loop must match the one in FiltrujSport, or the list would offer
    // groupings the table does not hold.
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Nazev, \"Kod seskupeni\" AS Kod, KSport FROM SESKUPEN"));
    q.open();
    for (; !q.eof(); q.next()) {
        if (JenSesk->isChecked() && JakySport != 0 && q.field(fKSport).asInt() != JakySport)
            continue;
        polozky.append({q.field(fNazev).asString(), q.field(fKod).asInt()});
    }
    std::sort(polozky.begin(), polozky.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    // Clearing and filling the list would otherwise send index changes for entries the user did
    // not choose.
    const QSignalBlocker blok(CBHledej);
    CBHledej->clear();
    for (const auto& [n, k] : polozky)
        CBHledej->addItem(n, k);
    vyberSeskupeniVSeznamu();
    // The current grouping is not in the list, for example after a change of sport, so the first
    // entry is taken. NemenSeskupeni keeps the move from starting ZmenaSeskupeni, which runs once
    // at the end.
    if (CBHledej->currentIndex() < 0 && CBHledej->count() > 0) {
        NemenSeskupeni = true;
        const int kod = CBHledej->itemData(0).toInt();
        Seskupen.locate(fKodSesk, {kod});
        NemenSeskupeni = false;
        CBHledej->setCurrentIndex(0);
    }
    ZmenaSeskupeni();
}

void TZadaniSeskupeni::vyberSeskupeniVSeznamu()
{
    const int kod = KodSeskupeni();
    // An index of -1 leaves the list with nothing selected, which NaplnSeznamSeskupeni uses to
    // notice that the grouping is missing.
    const int i = kod > 0 ? CBHledej->findData(kod) : -1;
    const QSignalBlocker blok(CBHledej);
    CBHledej->setCurrentIndex(i);
}

void TZadaniSeskupeni::NajdiSeskupeni(const QString& Jake)
{
    // A closed table is opened by FormActivate, which also sets the sport filter. The search needs
    // both name and sport to match, and without a match the current grouping stays.
    if (!Seskupen.active())
        FormActivate();
    if (Seskupen.locate(QStringLiteral("Nazev;KSport"), {Jake, JakySport}))
        ZmenaSeskupeni();
}

void TZadaniSeskupeni::CBHledejChange()
{
    if (Seskupen.editing() && !Seskupen.post())
        Seskupen.cancel();
    const int kod = CBHledej->currentData().toInt();
    if (!Seskupen.locate(fKodSesk, {kod})) {
        // The chosen grouping is outside the sport filter: show every grouping.
        JenSesk->setChecked(false);
        FiltrujSport();
        Seskupen.locate(fKodSesk, {kod});
    }
    // The grouping may belong to another sport once the filter is off, so the current sport
    // follows it.
    JakySport = Seskupen.field(fKSport).asInt();
    ZmenaSeskupeni();
}

void TZadaniSeskupeni::JenSeskClick()
{
    // The table is filtered before the list is filled, because filling ends by showing the current
    // grouping of the table.
    FiltrujSport();
    NaplnSeznamSeskupeni();
    setCaption(JenSesk->isChecked() ? QStringLiteral("Seskupení - ") + SportName(Ses(), JakySport) : QStringLiteral("Seskupení"));
}

void TZadaniSeskupeni::ZmenaSeskupeni()
{
    // The common path after the grouping changes: the bound controls, then visibility, the list,
    // the members and the cities. NemenSeskupeni suppresses it while code moves the table and will
    // refresh later.
    if (Ses().Run.Closing || NemenSeskupeni)
        return;
    {
        // The nationality filter came from a member of the previous grouping. It is switched off
        // before ZnovuZobrazTymy reads the box, so the new grouping starts with its full list.
        const QSignalBlocker b(TXTNarodnost);
        TXTNarodnost->setChecked(false);
    }
    DSSeskupen->notify();
    NastavViditelnost();
    vyberSeskupeniVSeznamu();
    EditNazev->setEnabled(!Zavri);
    EditKoment->setEnabled(!Zavri);
    ZnovuZobrazTymy();
    const int sesk = KodSeskupeni();
    // The surface column has a meaning for the two tennis groupings and is hidden for the others.
    Mrizka->setColumnHidden(Mrizka->columnOf(QStringLiteral("Sp")),
                            sesk != TenisoveSeskupeni1 && sesk != TenisoveSeskupeni2);
    BNeaktivni->setVisible(JsouToHraci());
    NastavMesta();
}

void TZadaniSeskupeni::NastavViditelnost()
{
    const bool hraci = JsouToHraci();
    const bool ctyrhry = JsouToCtyrhry();
    const bool staje = KodSeskupeni() > 0 && Seskupen.field(QStringLiteral("Staje")).asBool();
    PanKlub->setVisible(staje);
    Mrizka->setColumnHidden(Mrizka->columnOf(QStringLiteral("KS")), !staje);
    // The country belongs to single players, so it is hidden both for teams and for groupings of
    // pairs.
    const bool zeme = hraci && !ctyrhry;
    PanZeme->setVisible(zeme);
    Mrizka->setColumnHidden(Mrizka->columnOf(QStringLiteral("StatZkr")), !zeme);
    // A first setting by the kind of grouping. NastavMesta, called after this in ZmenaSeskupeni,
    // also hides the city controls when the grouping has no country.
    for (QWidget* w : std::initializer_list<QWidget*>{BMapa, UMesto, BMes})
        w->setVisible(!hraci && MapsAvailable);
    Mrizka->setColumnHidden(Mrizka->columnOf(fDerby), hraci);
    Mrizka->setColumnHidden(Mrizka->columnOf(QStringLiteral("JeM")), hraci);
    for (QWidget* w : std::initializer_list<QWidget*>{CBctyrhry, TlCtyrhry, TlSeskNar, JsouStaje})
        w->setVisible(hraci);
    Mrizka->setColumnCaption(Mrizka->columnOf(ColTym), hraci ? QStringLiteral("Kdo") : QStringLiteral("Tým"));
    // Windows of other units that are not registered leave their commands disabled.
    BitBtn1->setEnabled(FormFactoryRegistered(hraci ? DetailyOTenisuFormNumber : DetailyOTymuFormNumber));
    TlCtyrhry->setEnabled(FormFactoryRegistered(CtyrhryFormNumber));
    BMapa->setEnabled(FormFactoryRegistered(MapaFormNumber));
    BNar->setEnabled(FormFactoryRegistered(NarodnostiFormNumber));
    // The list must be filled before the member's stable is selected, since VyberStaj looks for
    // the code among its entries.
    if (staje) {
        NactiStaje();
        VyberStaj();
    }
}

void TZadaniSeskupeni::ZalozSeskupeni()
{
    // Lifts the blocked state that an earlier failed creation may have left, so that the new
    // grouping can be shown.
    Zavri = false;
    EditNazev->setEnabled(true);
    EditKoment->setEnabled(true);
    if (Seskupen.editing() && !Seskupen.post())
        Seskupen.cancel();
    auto* dlg = qobject_cast<TNazevSeskupeni*>(EnsureForm(NazevSeskupeniFormNumber));
    int sport = 0;
    QString nazev;
    if (dlg) {
        // Keeps the dialog from counting as leaving or entering this window.
        LokalD = true;
        dlg->ShowModal();
        LokalD = false;
        sport = dlg->KSport;
        nazev = dlg->Nazev->text().trimmed();
    }
    if (sport != 0 && !nazev.isEmpty()) {
        NezapisujNazevTymu = true;
        try {
            // KSport and the name are set between append and post, so Seskupen.beforePost already
            // sees the name it checks.
            Seskupen.append();
            Seskupen.field(fKSport).setInt(sport);
            Seskupen.field(fNazev).setString(nazev);
            if (!Seskupen.post())
                Seskupen.cancel();
        } catch (const zdb::DbError& e) {
            Seskupen.cancel();
            ShowMessage(e.message());
        }
        NezapisujNazevTymu = false;
        // With the filter on sport 1, a grouping made for sport 4 would not be visible, so the
        // filter moves to 4. Setting MinS as well saves a second reload at the next activation.
        if (sport != JakySport && JenSesk->isChecked()) {
            JakySport = sport;
            MinS = sport;
            // The code is read before FiltrujSport, which goes to the first row; locate then
            // returns to the new grouping.
            const int kod = Seskupen.field(fKodSesk).asInt();
            FiltrujSport();
            Seskupen.locate(fKodSesk, {kod});
        }
        NaplnSeznamSeskupeni();
        return;
    }
    // Reached when the dialog was cancelled as well as when the sport or the name is missing.
    MessageDlg(QStringLiteral("Při vytvoření seskupení je nutno zadat sport a název seskupení."), mtError, {mbOK});
    // Nothing was stored: with at most one grouping there is nothing usable to show.
    if (Seskupen.recordCount() < 2) {
        // Zavri makes KodSeskupeni return 0 and ZnovuZobrazTymy skip the table, so the window
        // stays empty until the next creation resets it.
        Zavri = true;
        Tymy.close();
        EditNazev->setEnabled(false);
        EditKoment->setEnabled(false);
        Mrizka->setTable(nullptr);
        obnovPocet();
    }
}

void TZadaniSeskupeni::JsouHraciClick() { NastavViditelnost(); }

void TZadaniSeskupeni::JsouStajeClick()
{
    // Goes by the check box rather than the stored field, so the panel follows the click before
    // the grouping is posted.
    const bool on = JsouStaje->isChecked();
    PanKlub->setVisible(on);
    Mrizka->setColumnHidden(Mrizka->columnOf(QStringLiteral("KS")), !on);
    if (on)
        NactiStaje();
}

void TZadaniSeskupeni::RStatChange() { NastavMesta(); }

// ---------------------------------------------------------------- members

void TZadaniSeskupeni::ZnovuZobrazTymy()
{
    if (Zavri) {
        obnovPocet();
        return;
    }
    // The table is closed by FormClose and by a failed creation, so opening it, the text of the
    // active flag and the link to the grid are set up together here.
    if (!Tymy.active()) {
        Tymy.open();
        // Active members show an empty cell and inactive ones an N, so the exceptions stand out.
        Tymy.field(fAktivni).onGetText = [](const zdb::Field& f) { return f.asBool() ? QString() : QStringLiteral("N"); };
        Mrizka->setTable(&Tymy);
    }
    const int sesk = KodSeskupeni();
    // The nationality comes from the current member, so it has to be read before the index and the
    // range below move the table.
    const int nar = TXTNarodnost->isChecked() ? Tymy.field(fNarodnost).asInt() : 0;
    if (nar > 0) {
        // The range fixes the first two fields of this index, grouping and nationality, and the
        // third keeps the names in order.
        Tymy.setIndexFieldNames(QStringLiteral("Seskupeni;Narodnost;TYM"));
        Tymy.setRange({sesk, nar}, {sesk, nar});
    } else {
        Tymy.setIndexName(QStringLiteral("ISeskup"));
        // The grouping alone bounds the list, so no name falls outside it.
        Tymy.setRange({sesk > 0 ? sesk : -1}, {sesk > 0 ? sesk : -1});
    }
    Tymy.first();
    Mrizka->refresh();
    DSTymy->notify();
    obnovPocet();
    // The first member is remembered at once, because going to it by code need not reach
    // ZmenaClena.
    zapamatujClena();
}

void TZadaniSeskupeni::obnovPocet()
{
    // The label is emptied when no members are shown, so a count from the previous grouping does
    // not stay behind.
    if (Zavri || !Tymy.active()) {
        CelkemTymu->setText(QString());
        return;
    }
    CelkemTymu->setText(QString::number(Tymy.recordCount()));
}

int TZadaniSeskupeni::KodClena()
{
    return Tymy.active() && Tymy.hasRow() ? Tymy.field(fKod).asInt() : 0;
}

void TZadaniSeskupeni::zapamatujClena()
{
    // Without a current member the values remembered last are kept.
    if (!Tymy.active() || !Tymy.hasRow())
        return;
    Predtym = Tymy.field(fTym).asString();
    PredKod = Tymy.field(fKod).asInt();
    PredSeskKod = Tymy.field(fSeskupeni).asInt();
    PredDerby = Tymy.field(fDerby).asInt();
}

void TZadaniSeskupeni::ZmenaClena()
{
    zapamatujClena();
    DSTymy->notify();
    if (PanKlub->isVisibleTo(this))
        VyberStaj();
    const int kod = KodClena();
    if (kod <= 0)
        return;
    // The pair's text is copied to the search box just when the user moves in the grid itself.
    // Otherwise a move caused by a search would overwrite what was typed.
    if (Mrizka->hasFocus() && JsouToCtyrhry())
        Najdi->setText(Ses().Data->VratDvojici(kod));
    // Uses ExistingForm, which does not create the window: an open details window follows the
    // selected member, and a closed one stays closed.
    const int cislo = JsouToHraci() ? DetailyOTenisuFormNumber : DetailyOTymuFormNumber;
    QWidget* w = ExistingForm(cislo);
    if (auto* d = dynamic_cast<TDetailyClenaOkno*>(w); d && w->isVisible()) {
        d->KodTymu = kod;
        d->Tym = Tymy.field(fTym).asString();
        d->Najdi();
    }
}

void TZadaniSeskupeni::BNajitClick()
{
    if (!Tymy.active())
        return;
    const int sesk = KodSeskupeni();
    const QString text = Najdi->text();
    // The first member at or after the typed name.
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Kod, TYM FROM TYMSESK WHERE Seskupeni = ?"));
    q.setParams({sesk});
    q.open();
    // Walks the members in whatever order they come and keeps the smallest name that is not before
    // the text. With Bohemians, Slavia and Sparta, the text Sl passes both Slavia and Sparta and
    // keeps Slavia; the text Z passes none, so najity stays 0 and nothing moves.
    int najity = 0;
    QString nejblizsi;
    for (; !q.eof(); q.next()) {
        const QString n = q.field(fTym).asString();
        if (Ses().Data->DBZon.compareText(n.toStdString(), text.toStdString(), false) >= 0 &&
            (najity == 0 || Ses().Data->DBZon.compareText(n.toStdString(), nejblizsi.toStdString(), false) < 0)) {
            najity = q.field(fKod).asInt();
            nejblizsi = n;
        }
    }
    // The query covers the whole grouping but the table may be filtered by nationality, so locate
    // can fail, and the current member then stays.
    if (najity > 0 && Tymy.locate(fKod, {najity}))
        Mrizka->refresh();
    Mrizka->setFocus();
}

void TZadaniSeskupeni::BitBtn1Click()
{
    const int kod = KodClena();
    if (kod <= 0)
        return;
    const int cislo = JsouToHraci() ? DetailyOTenisuFormNumber : DetailyOTymuFormNumber;
    // Unlike ZmenaClena, this creates the window if needed. The code and the name are handed over
    // before Najdi is called.
    QWidget* w = EnsureForm(cislo);
    if (auto* d = dynamic_cast<TDetailyClenaOkno*>(w)) {
        d->KodTymu = kod;
        d->Tym = Tymy.field(fTym).asString();
        w->show();
        d->Najdi();
    }
}

void TZadaniSeskupeni::MrizkaDblClick()
{
    // A double click has three meanings, tested in this order: the member to keep while a merge is
    // under way, the derby window for a team with a derby number, and otherwise the details.
    if (Ztotoznuji) {
        const int kod = KodClena();
        if (kod <= 0)
            return;
        const QString nazev = Tymy.field(fTym).asString();
        if (MessageDlg(QStringLiteral("Opravdu chcete místo  \"") + ZTym + QStringLiteral("\" používat \"") + nazev +
                           QStringLiteral("\" ?"),
                       mtConfirmation, mbYesNo) != mrYes)
            return;
        if (kod == ZKodTymu)
            return;
        SetWaitCursor();
        // The member clicked now is kept and the one marked earlier is replaced. If 12 was marked
        // and 30 is double-clicked, 30 stays and 12 is deleted.
        const bool hotovo = DokonciZtotozneni(kod, Tymy.field(fSeskupeni).asInt(), ZKodTymu, ZTym);
        SetDefaultCursor();
        // The merge mode ends whether or not the merge succeeded, so the next double click has its
        // ordinary meaning again.
        Ztotoznuji = false;
        ZnovuZobrazTymy();
        // ZnovuZobrazTymy goes to the first member, so the kept one is looked up again after it.
        Tymy.locate(fKod, {kod});
        Mrizka->refresh();
        // Other windows are told to reload only when something was really merged.
        if (hotovo) {
            Ulozeno = true;
            ZmenaNazvu = true;
        }
        return;
    }
    const int derby = Tymy.active() && Tymy.hasRow() ? Tymy.field(fDerby).asInt() : 0;
    if (derby >= 1 && !JsouToHraci()) {
        if (auto* okno = dynamic_cast<TFDerby*>(EnsureForm(DerbyFormNumber))) {
            okno->ZobrazDerby(KodSeskupeni(), derby);
            okno->Show();
        }
        return;
    }
    BitBtn1Click();
}

void TZadaniSeskupeni::MZtotoznitClick()
{
    const int kod = KodClena();
    if (kod <= 0)
        return;
    // Refused before any question is asked, as pairs are not merged from here.
    if (JsouToCtyrhry()) {
        MessageDlg(QStringLiteral("V seskupení, kde jsou definovány dvojice, nelze ztotožňovat!"), mtInformation, {mbOK});
        return;
    }
    const QString nazev = Tymy.field(fTym).asString();
    if (MessageDlg(QStringLiteral("Opravdu chcete změnit název \"") + nazev +
                       QStringLiteral("\" za jiný (který dále vyberete) ?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    MessageDlg(QStringLiteral("Vyberte název, který chcete použít místo \"") + nazev +
                   QStringLiteral("\" a klikněte na něm 2x myší."),
               mtInformation, {mbOK});
    // The mark is set after the last message box, because FormActivate clears Ztotoznuji and may
    // run when a box closes. The merge itself waits for the double click in MrizkaDblClick.
    Ztotoznuji = true;
    ZTym = nazev;
    ZSeskupeni = Tymy.field(fSeskupeni).asInt();
    ZKodTymu = kod;
}

// Turns a database error into a message and returns nothing, so the caller does not learn of a
// failure. The cursor is restored on both paths, and the :: picks the free function over this
// method.
void TZadaniSeskupeni::ZtotozniTymy(int NKodTymu, int StKodTymu)
{
    try {
        SetWaitCursor();
        ::ZtotozniTymy(Ses(), NKodTymu, StKodTymu);
        SetDefaultCursor();
    } catch (const zdb::DbError& e) {
        SetDefaultCursor();
        MessageDlg(QStringLiteral("Ztotožnění se nezdařilo, data zůstala beze změny.\n") + e.message(), mtError, {mbOK});
    }
}

void TZadaniSeskupeni::BNeaktivniClick()
{
    if (!Tymy.active())
        return;
    QString text = QStringLiteral("12");
    LokalD = true;
    const bool ok = InputQuery(QStringLiteral("Neaktivní hráči"),
                               QStringLiteral("Po kolika měsících nečinnosti se hráč označí jako neaktivní ?"), text);
    LokalD = false;
    bool cislo = false;
    // Text that is not a whole number is treated like a cancelled box: nothing is marked and no
    // message is shown.
    const int mesicu = text.trimmed().toInt(&cislo);
    if (!ok || !cislo)
        return;
    Mrizka->disableControls();
    // Nic switches off the checks and questions of the member handlers, so storing many rows does
    // not ask about each. The grid is cut off for the same time.
    Nic = true;
    try {
        OznacNeaktivni(Ses(), Tymy, mesicu, EffectiveToday(Ses()));
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    // Placed after the catch block, so a database error cannot leave the member handlers switched
    // off.
    Nic = false;
    Mrizka->enableControls();
    Tymy.first();
    Mrizka->refresh();
}

void TZadaniSeskupeni::TlSeskNarClick()
{
    if (!Tymy.active())
        return;
    // The member handlers are silenced here as in BNeaktivniClick; the refresh afterwards brings
    // the calculated columns back.
    Nic = true;
    try {
        DerbyZNarodnosti(Tymy);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    Nic = false;
    Mrizka->refresh();
}

void TZadaniSeskupeni::TXTNarodnostClick()
{
    const int kod = KodClena();
    const int nar = kod > 0 ? Tymy.field(fNarodnost).asInt() : 0;
    // The filter is taken from the current member. If there is none, or it has no nationality,
    // there is nothing to filter by and the box is unchecked again.
    if (TXTNarodnost->isChecked() && nar <= 0) {
        const QSignalBlocker b(TXTNarodnost);
        TXTNarodnost->setChecked(false);
        return;
    }
    VybNar->setEnabled(!TXTNarodnost->isChecked());
    ZnovuZobrazTymy();
    // Reloading goes to the first row, so the member is looked up again. It is found in the
    // filtered list too, because the filter is its own nationality.
    if (kod > 0 && Tymy.locate(fKod, {kod}))
        Mrizka->refresh();
}

void TZadaniSeskupeni::spustModalne(QWidget* w)
{
    // A null pointer or a window that is not a TForm is ignored, so callers may pass the result of
    // EnsureForm directly.
    auto* f = dynamic_cast<TForm*>(w);
    if (!f)
        return;
    LokalD = true;
    f->ShowModal();
    LokalD = false;
}

void TZadaniSeskupeni::TlCtyrhryClick()
{
    QWidget* w = EnsureForm(CtyrhryFormNumber);
    auto* okno = dynamic_cast<TCtyrhryOkno*>(w);
    if (!okno)
        return;
    okno->NazevSeskupeni = Seskupen.field(fNazev).asString();
    spustModalne(w);
    // Closing may already have removed the window, so the registered pointer is compared before w
    // is used. It is unregistered first and deleted later from the event loop, so that nobody is
    // handed a window about to go.
    if (Ses().Settings.UvolnitOkna && ExistingForm(CtyrhryFormNumber) == w) {
        OdznacFormular(CtyrhryFormNumber);
        w->deleteLater();
    }
    // The pairs may have changed in the dialog, so the members are read again.
    ZnovuZobrazTymy();
}

void TZadaniSeskupeni::BNarClick()
{
    UkazNarodnosti();
}

void TZadaniSeskupeni::BMapaClick()
{
    QWidget* w = EnsureMapFormCreated();
    if (auto* mapa = dynamic_cast<TMapaOkno*>(w)) {
        mapa->JdiNaStat(Seskupen.field(QStringLiteral("Stat")).asInt());
        w->show();
    }
}

// ---------------------------------------------------------------- countries, cities, stables

void TZadaniSeskupeni::nactiStaty()
{
    if (!Ses().Data)
        return;
    // Texts and codes are parallel lists and must stay the same length. Both start with an empty
    // text and the code 0, which lets the user choose no country.
    QStringList texty{QString()};
    QVariantList kody{0};
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Kod, Narodnost FROM NAROD ORDER BY Narodnost"));
    q.open();
    for (; !q.eof(); q.next()) {
        texty.append(q.field(fNarodnost).asString());
        kody.append(q.field(fKod).asInt());
    }
    StatBinder->setItems(texty, kody);
    NarBinder->setItems(texty, kody);
}

void TZadaniSeskupeni::NastavMesta()
{
    const int stat = KodSeskupeni() > 0 ? Seskupen.field(QStringLiteral("Stat")).asInt() : 0;
    // Cities are offered for teams alone, and only when the grouping has a country, since the list
    // is made from the cities of that country.
    const bool ukaz = !JsouToHraci() && stat > 0 && MapsAvailable;
    UMesto->setVisible(ukaz);
    BMes->setVisible(ukaz);
    if (ukaz)
        nactiMesta();
}

void TZadaniSeskupeni::nactiMesta()
{
    const int stat = Seskupen.field(QStringLiteral("Stat")).asInt();
    if (!Mesta.active())
        Mesta.open();
    Mesta.setIndexName(QString());
    Mesta.setRange({stat}, {stat});
    QStringList texty{QString()};
    QVariantList kody{0};
    // This walk leaves the city table at its end, so a later user has to position it again, as
    // BMesClick does with findKey.
    for (Mesta.first(); !Mesta.eof(); Mesta.next()) {
        texty.append(Mesta.field(fMesto).asString());
        kody.append(Mesta.field(fKod).asInt());
    }
    MestoBinder->setItems(texty, kody);
}

void TZadaniSeskupeni::BMesClick()
{
    if (!Tymy.active() || !Mesta.active())
        return;
    const int byl = KodClena();
    // The first pass just collects the members without a city. The second one moves and posts the
    // same table, which would disturb a walk still going on.
    std::vector<std::pair<qint64, QString>> bez;
    for (Tymy.first(); !Tymy.eof(); Tymy.next())
        if (Tymy.field(fMesto).asInt() <= 0)
            bez.push_back({Tymy.rowId(), Tymy.field(fTym).asString()});
    // Setting a city is not a rename, so the name checks and questions are switched off for these
    // posts.
    Nic = true;
    try {
        zdb::Transaction tx(Ses().Data->DBZon);
        for (const auto& [rowid, nazev] : bez) {
            // A member gets the city that bears its own name in the country of the grouping: the
            // team Brno is given the code of the city Brno. Without such a city the member is
            // skipped.
            if (!Mesta.findKey({Seskupen.field(QStringLiteral("Stat")).asInt(), nazev}) || !Tymy.gotoRowId(rowid))
                continue;
            Tymy.edit();
            Tymy.field(fMesto).setInt(Mesta.field(fKod).asInt());
            if (!Tymy.post())
                Tymy.cancel();
        }
        // The cities are stored together; an error on the way skips the commit.
        tx.commit();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    Nic = false;
    // Returns to the member that was current before the two passes moved the table.
    Tymy.locate(fKod, {byl});
    Mrizka->refresh();
}

void TZadaniSeskupeni::NactiStaje()
{
    const QSignalBlocker b(CBStaj);
    CBStaj->clear();
    // This entry must stay first: Tymy.beforePost takes index 0 as no choice, and VyberStaj falls
    // back to it. It is added before the early return, so the list is not left empty.
    CBStaj->addItem(QStringLiteral("???"), 0);
    if (!Ses().Data || KodSeskupeni() <= 0)
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Staj, Kod FROM Staje WHERE Sport = ? ORDER BY Staj"));
    // Stables are offered by the sport of the grouping, not by the grouping itself.
    q.setParams({Seskupen.field(fKSport).asInt()});
    q.open();
    for (; !q.eof(); q.next())
        CBStaj->addItem(q.field(fStaj).asString(), q.field(fKod).asInt());
}

void TZadaniSeskupeni::VyberStaj()
{
    const QSignalBlocker b(CBStaj);
    // Starts from no choice, so a member without a stable, or with a code missing from the list,
    // does not show the stable of the previous member.
    CBStaj->setCurrentIndex(0);
    const int staj = KodClena() > 0 ? Tymy.field(fStaj).asInt() : 0;
    if (staj > 0) {
        const int i = CBStaj->findData(staj);
        if (i >= 0)
            CBStaj->setCurrentIndex(i);
    }
}

void TZadaniSeskupeni::CBStajChange()
{
    if (KodClena() <= 0 || !DSTymy->startEdit())
        return;
    // Choosing the first entry stores 0 and so removes the stable. Tymy.beforePost does not put it
    // back, because it acts on an index above 0.
    Tymy.field(fStaj).setInt(CBStaj->currentData().toInt());
    if (!Tymy.post())
        Tymy.cancel();
    Mrizka->refresh();
}

void TZadaniSeskupeni::SpeedButton2Click()
{
    auto* okno = new TFStaj(this);
    // The sport is handed over before the window is shown, since spustModalne returns after it has
    // closed.
    okno->TedSport = Seskupen.field(fKSport).asInt();
    spustModalne(okno);
    delete okno;
    // Refilling clears the list and its selection, so the member's stable is selected again
    // afterwards.
    NactiStaje();
    VyberStaj();
}

// ---------------------------------------------------------------- the derby export keys

bool TZadaniSeskupeni::KlavesaDerby(const QString& text)
{
    // Keys that give no single letter, such as arrows or digits, are skipped without breaking a
    // sequence already begun.
    if (text.size() != 1 || !text.at(0).isLetter())
        return false;
    // Letters are compared in upper case, so HesloDerby has to be written in upper case to be
    // matched.
    const QChar c = text.at(0).toUpper();
    // After an export the last letter again exports once more.
    if (KlavesyDerby == HesloDerby && c == HesloDerby.back()) {
        KlavesyDerby = HesloDerby;
    } else {
        KlavesyDerby += c;
        // A wrong letter starts over, and counts as the first one if it fits. If HesloDerby were
        // ABC, typing A, B, A would leave A, and B, C would then complete it.
        if (!HesloDerby.startsWith(KlavesyDerby))
            KlavesyDerby = HesloDerby.startsWith(QString(c)) ? QString(c) : QString();
    }
    // KlavesyDerby is kept after a match, which is what lets the last letter repeat the export.
    if (KlavesyDerby != HesloDerby)
        return false;
    QString chyba;
    if (!UlozDerby(Ses(), SouborDerby(Ses()), &chyba))
        MessageDlg(QStringLiteral("Soubor ") + SouborDerby(Ses()) + QStringLiteral(" nelze zapsat: ") + chyba, mtError, {mbOK});
    // True means that the sequence was completed, even when the file could not be written and the
    // message was shown.
    return true;
}

bool TZadaniSeskupeni::eventFilter(QObject* watched, QEvent* event)
{
    // Each key once: where it is delivered first (it may travel on to the parents).
    QWidget* fokus = QApplication::focusWidget();
    // The same key press can pass through several watched controls, so it counts for the focused
    // one, or for the window when nothing has the focus. Without this test one letter would be
    // added more than once.
    if (event->type() == QEvent::KeyPress && (watched == fokus || (!fokus && watched == this)))
        KlavesaDerby(static_cast<QKeyEvent*>(event)->text());
    // The result of KlavesaDerby is not used, so the letters of the sequence are not held back
    // from the control being typed into.
    return TForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- registration

void RegisterZadaniSeskupeni()
{
    // The factories are needed before the windows are asked for by number: ZalozSeskupeni gets its
    // dialog through EnsureForm, and without it a new grouping could not be made.
    RegisterFormFactory(ZadaniSeskupeniFormNumber, [] { return new TZadaniSeskupeni; });
    RegisterFormFactory(NazevSeskupeniFormNumber, [] { return new TNazevSeskupeni; });
    RegisterNarodnostiForms();
    RegisterDerbyForm();
}
