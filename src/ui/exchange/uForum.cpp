/*
 * Shows the users' forum, where tips are sent to and received from a web service, on tabs for
 * users, received tips, tips to send and help. The buttons call the client got from KlientTipu,
 * then requery the users' grid and report in the middle status panel. FormShow fetches the user
 * list once per session. Tabs are refreshed lazily: UzPrijate tells whether the received tips are
 * up to date, and BylJsemPryc whether the window lost focus since. An edit in the grid is saved by
 * UlozUpravu before a download or recount, and the filter settings are loaded in the constructor
 * and saved in the destructor.
 */
#include "ui/exchange/uForum.h"

#include "domain/exchange/KlientTipu.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "domain/tips/uZapisTipu.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/tips/uZapisTipu.h"
#include "ui/tips/zebrTipu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Controls and properties are named as text, so the compiler won't notice a control renamed
// elsewhere but not here. The constructor loads this list and the destructor saves the same one.
const QStringList UlozeneVlastnosti = {
    QStringLiteral("JenSeJmeny.Checked"),   QStringLiteral("VyssiOdhad.Checked"),   QStringLiteral("CBMinimalne.Checked"),
    QStringLiteral("KolikTipu.Value"),      QStringLiteral("CBVyberUsers.ItemIndex"), QStringLiteral("CBSledovani.Checked"),
    QStringLiteral("CBIgnorovani.Checked"), QStringLiteral("CBIStarsi.Checked"),    QStringLiteral("CBOdKdy.Date"),
    QStringLiteral("CBUspesnost.Checked"),  QStringLiteral("VUspesnost.Value"),     QStringLiteral("CBKomentar.Checked"),
    QStringLiteral("TPNeodesila.Checked"),  QStringLiteral("TPNeodeslane.Checked"), QStringLiteral("TPVsechny.Checked"),
    QStringLiteral("TPOdeslane.Checked"),   QStringLiteral("CBProfit.Checked"),     QStringLiteral("CBZisk.Checked"),
    QStringLiteral("VProfit.Value"),        QStringLiteral("VZisk.Value"),          QStringLiteral("CBMoje.Checked"),
    QStringLiteral("CBDo.Checked"),         QStringLiteral("DoKdy.Date")};

// Text for the help tab only: changing a limit here changes no behaviour. PrijmiOdUzivatelu asks
// WebMuzuPrijimatTipyUser whether receiving is allowed.
const char* const PomocText =
    "<h3>Zasady wymiany typów</h3>"
    "<ul>"
    "<li>Typy wymienia się tylko dla meczów, które przyszły z aktualizacjami, i tylko na wynik końcowy.</li>"
    "<li>Aby otrzymywać typy innych użytkowników, trzeba mieć wysłane co najmniej 2 własne typy na najbliższe "
    "8 dni.</li>"
    "<li>Aby otrzymywać pseudonimy typerów i ich komentarze, trzeba mieć wysłanych co najmniej 5 własnych typów "
    "na najbliższe 8 dni.</li>"
    "</ul>"
    "<p>Pseudonim, pod którym występujesz w forum, zmienisz podwójnym kliknięciem na pasku stanu.</p>";

QPushButton* tlacitko(QWidget* rodic, const char* jmeno, const QString& text)
{
    auto* b = new QPushButton(text, rodic);
    b->setObjectName(QString::fromLatin1(jmeno));
    return b;
}

// The date and kick-off time of the match the data module stands on.
double zacatekZapasu(zdb::Table& z)
{
    const double cas = z.field(QStringLiteral("Cas")).asFloat();
    // The day comes from Datum and only the fraction of the day from Cas, whatever whole days Cas
    // holds: Datum 45000 and Cas 2.75 give 45000.75, which is 18:00 on day 45000.
    return std::floor(z.field(QStringLiteral("Datum")).asFloat()) + (cas - std::floor(cas));
}

}  // namespace

// Turns a tip into a number that keeps it distinct. "02" read as a number would equal "2", so it
// becomes 20, and "0" becomes 100, which leaves 0 to mean text that is no known tip. The match is
// exact, so "20" or " 1" also give 0.
int CisloTipu(const QString& tip)
{
    if (tip == QLatin1String("1"))
        return 1;
    if (tip == QLatin1String("10"))
        return 10;
    if (tip == QLatin1String("0"))
        return 100;
    if (tip == QLatin1String("02"))
        return 20;
    if (tip == QLatin1String("2"))
        return 2;
    if (tip == QLatin1String("12"))
        return 12;
    return 0;
}

// The reverse of CisloTipu. The sign is ignored, so -20 and 20 both give "02"; 0 and unknown
// numbers give an empty string.
QString TipCisla(int cislo)
{
    switch (std::abs(cislo)) {
    case 1: return QStringLiteral("1");
    case 2: return QStringLiteral("2");
    case 10: return QStringLiteral("10");
    case 12: return QStringLiteral("12");
    case 20: return QStringLiteral("02");
    case 100: return QStringLiteral("0");
    default: return {};
    }
}

TFForum::TFForum(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FForum"));
    setCaption(QStringLiteral("Forum użytkowników"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(4, 4, 4, 0);

    auto* lista = new QHBoxLayout;
    BitBtn1 = tlacitko(this, "BitBtn1", QStringLiteral("Wyślij typy"));
    BUziv = tlacitko(this, "BUziv", QStringLiteral("Użytkownicy"));
    BitBtn2 = tlacitko(this, "BitBtn2", QStringLiteral("Przyjmij pocztę"));
    BitBtn4 = tlacitko(this, "BitBtn4", QStringLiteral("Przyjmij od ulubionych"));
    BVsi = tlacitko(this, "BVsi", QStringLiteral("Przyjmij od wszystkich"));
    BitBtn6 = tlacitko(this, "BitBtn6", QStringLiteral("Podlicz skuteczność"));
    BNejvice = tlacitko(this, "BNejvice", QStringLiteral("Najczęściej"));
    for (QPushButton* b : {BitBtn1, BUziv, BitBtn2, BitBtn4, BVsi, BitBtn6, BNejvice})
        lista->addWidget(b);
    lista->addStretch(1);
    hlavni->addLayout(lista);
    // Asked once, here: a factory registered after this window is created does not enable the
    // button until the window is created again.
    BNejvice->setEnabled(FormFactoryRegistered(NejviceTipovaneFormNumber));
    if (!BNejvice->isEnabled())
        BNejvice->setToolTip(QStringLiteral("Okno najczęściej typowanych meczów nie jest dostępne."));

    PPage = new QTabWidget(this);
    PPage->setObjectName(QStringLiteral("PPage"));
    PUsers = vytvorUzivatele();
    PPrijate = vytvorPrijate();
    PKOdeslani = vytvorKOdeslani();
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* pomoc = new QTextBrowser(TabSheet1);
    pomoc->setHtml(QString::fromUtf8(PomocText));
    (new QVBoxLayout(TabSheet1))->addWidget(pomoc);
    PPage->addTab(PUsers, QStringLiteral("Użytkownicy"));
    PPage->addTab(PPrijate, QStringLiteral("Otrzymane typy"));
    PPage->addTab(PKOdeslani, QStringLiteral("Typy do wysłania"));
    PPage->addTab(TabSheet1, QStringLiteral("Pomoc"));
    hlavni->addWidget(PPage, 1);

    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    const int sirky[3] = {150, 400, 50};
    for (int i = 0; i < 3; ++i) {
        SBPanely[i] = new QLabel(SB);
        SBPanely[i]->setAlignment(Qt::AlignCenter);
        SBPanely[i]->setMinimumWidth(sirky[i]);
        SBPanely[i]->setFrameShape(QFrame::StyledPanel);
        SBPanely[i]->setMargin(3);
        // A service's failure is told whole, on two lines when it must.
        SBPanely[i]->setWordWrap(i == 1);
        SB->addWidget(SBPanely[i], i == 1 ? 1 : 0);
        // The panels cover most of the bar and get the mouse events themselves, so each needs the
        // filter as well as the bar for a double click to reach Prejmenuj.
        SBPanely[i]->installEventFilter(this);
    }
    SB->installEventFilter(this);
    hlavni->addWidget(SB);

    connect(BitBtn1, &QPushButton::clicked, this, &TFForum::BitBtn1Click);
    connect(BUziv, &QPushButton::clicked, this, &TFForum::BUzivClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFForum::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { PrijmiOdUzivatelu(false); });
    connect(BVsi, &QPushButton::clicked, this, [this] { PrijmiOdUzivatelu(true); });
    connect(BitBtn6, &QPushButton::clicked, this, &TFForum::BitBtn6Click);
    connect(BNejvice, &QPushButton::clicked, this, &TFForum::BNejviceClick);
    // Connected after the tabs are added and the status bar is built: adding the first tab already
    // changes the current page, and PPageChange writes into a status panel.
    connect(PPage, &QTabWidget::currentChanged, this, &TFForum::PPageChange);

    // Create: the date box starts today; then the stored control values.
    const QDate dnes = ztext::dateFromDayNumber(Today());
    // Today is only the default: the dates are set before the stored values are loaded, so a
    // stored date replaces it.
    CBOdKdy->setDate(dnes);
    DoKdy->setDate(dnes);
    {
        // Keeps the restored filters from starting their handlers one by one while the later
        // values are still missing. FormShow applies the filter once, at its end.
        const QSignalBlocker b1(CBVyberUsers), b2(CBSledovani), b3(CBIgnorovani), b4(CBUspesnost), b5(VUspesnost),
            b6(CBProfit), b7(VProfit), b8(CBZisk), b9(VZisk);
        LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), UlozeneVlastnosti);
    }
    // With no radio button checked, ZobrazKOdeslani would accept no row and the tab would stay
    // empty.
    if (!TPVsechny->isChecked() && !TPNeodeslane->isChecked() && !TPOdeslane->isChecked() && !TPNeodesila->isChecked())
        TPVsechny->setChecked(true);
    resize(1000, 640);
    FormCreate();
}

// Saves the pending edit and the control values while the child controls still exist; Qt deletes
// them after this body ends.
TFForum::~TFForum()
{
    UlozUpravu();
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.save();
    // The grid outlives the cursor it shows.
    M->setTable(nullptr);
    // FormClose may have given the number up already, and a new window may hold it by now, so it
    // is released only if it still belongs to this one.
    if (ExistingForm(ForumTipuFormNumber) == this)
        OdznacFormular(ForumTipuFormNumber);
}

QString TFForum::Panel(int i) const { return SBPanely[i]->text(); }

void TFForum::SetPanel(int i, const QString& text) { SBPanely[i]->setText(text); }

// Double clicks on the status bar open the renaming and go no further. Mouse events over the tree
// of received tips are only noted: PosledniMys keeps the last position in viewport coordinates and
// the tree still handles the event.
bool TFForum::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == SB || o == SBPanely[0] || o == SBPanely[1] || o == SBPanely[2])) {
        Prejmenuj();
        return true;
    }
    if (SPrijate && o == SPrijate->viewport() && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress
                                                  || e->type() == QEvent::MouseButtonDblClick))
        PosledniMys = static_cast<QMouseEvent*>(e)->position().toPoint();
    return TForm::eventFilter(o, e);
}

// Qt sends ActivationChange both on gaining and on losing focus; only the loss is noted here.
void TFForum::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        Deaktivace();
    TForm::changeEvent(e);
}

// Prepares the window at each showing: combo boxes first, then the name and the user list from the
// service, and the users' filter last, so that it sees the downloaded rows. Failures of the list
// download go to the status panel and don't stop the window from opening.
void TFForum::FormShow()
{
    Session& S = Ses();
    // The own row's columns as wide as the list's.
    for (int c = 0; c < MJa->columnCount() && c < M->model()->columnCount(); ++c)
        MJa->setColumnWidth(c, M->columnWidth(c));
    BylJsemPryc = false;
    VyplnujuSouteze = true;
    if (S.Data && S.Data->Connected()) {
        TCodedList sporty;
        S.Data->NactiSporty(sporty, true);
        // Filling the combo boxes changes their current index, which would otherwise start their
        // handlers on half-filled lists.
        const QSignalBlocker b1(CBSport), b2(CBSouteze);
        CBSport->clear();
        QList<QPair<QString, int>> polozky;
        // The code travels with its name, so sorting by name ignoring case can't separate them.
        for (int i = 0; i < sporty.count(); ++i)
            polozky.append({sporty.Texts[i], sporty.Codes[i]});
        std::stable_sort(polozky.begin(), polozky.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& p : polozky)
            CBSport->addItem(p.first, p.second);
        CBSport->setCurrentIndex(0);
        CBSouteze->clear();
        // Code 0 stands for all competitions.
        CBSouteze->addItem(QStringLiteral("- Všechny -"), 0);
        CBSouteze->setCurrentIndex(0);
    }
    NaplnCBUser();
    // Makes PPageChange rebuild the received tips when their tab is next opened.
    UzPrijate = false;
    pripravWUsr();
    SetPanel(1, QString());
    ZobrazJmeno();
    TForumBeh& beh = S.Cache<TForumBeh>();
    if (!beh.SeznamNacten) {
        // Set before the call, so a failed download is not repeated at each showing; BUziv fetches
        // the list on request.
        beh.SeznamNacten = true;
        try {
            zobrazNoveTipy(KlientTipu(S).WebUzivatele());
        } catch (const std::exception& e) {
            SetPanel(1, QString::fromUtf8(e.what()));
        }
    }
    if (S.Data && S.Data->Connected()) {
        try {
            // The user's own row is kept under ID 0, as the update in BitBtn1Click shows. A row
            // under the user's web id would list them a second time, so it is removed. Ids not
            // above 0 are left out, which protects row 0, and a failure here is ignored.
            const int ja = KlientTipu(S).WEBIDUser;
            if (ja > 0)
                S.Data->DBZon.exec(QStringLiteral("DELETE FROM Uziv WHERE ID = ?"), {ja});
        } catch (const std::exception&) {
        }
    }
    SpocitejMojeUspesnost();
    FiltrUzivatelu();
}

void TFForum::zobrazNoveTipy(int kolik)
{
    if (kolik < 1)
        SetPanel(1, QStringLiteral("Žádné nové tipy."));
    else
        SetPanel(1, QStringLiteral("Nově tipovalo ") + QString::number(kolik) + QStringLiteral(" uživatelů"));
}

// Rebuilds the received tips after a return from elsewhere when CBMoje is checked. The first
// activation after FormShow does not, because FormShow clears BylJsemPryc.
void TFForum::FormActivate()
{
    if (CBMoje->isChecked() && BylJsemPryc && isVisible())
        ZobrazPrijate();
    BylJsemPryc = false;
}

void TFForum::Deaktivace() { BylJsemPryc = true; }

void TFForum::FormClose(TCloseAction& action)
{
    // The window is freed on closing, so its number is given up at once; a request arriving before
    // the destructor runs then doesn't get a closing window.
    action = caFree;
    if (ExistingForm(ForumTipuFormNumber) == this)
        OdznacFormular(ForumTipuFormNumber);
}

// Asks the service for the identity once per session and afterwards shows the name the client
// holds. The flag is set after UserWeb returns, so an exception leaves the next call to try again.
void TFForum::ZobrazJmeno()
{
    TKlientTipu& k = KlientTipu(Ses());
    TForumBeh& beh = Ses().Cache<TForumBeh>();
    SetWaitCursor();
    bool chyba = false;
    try {
        if (!beh.IdentitaNactena) {
            k.UserWeb();
            beh.IdentitaNactena = true;
            // The client keeps no id after a failed call.
            chyba = k.WEBIDUser == -1;
        }
    } catch (const std::exception&) {
        chyba = true;
    }
    SetDefaultCursor();
    SetPanel(0, chyba ? QStringLiteral("Chyba při přístupu na Internet!") : k.WebNameUser);
}

void TFForum::Prejmenuj()
{
    TKlientTipu& k = KlientTipu(Ses());
    QString jmeno = k.WebNameUser == QLatin1String("???") ? QString() : k.WebNameUser;
    if (!InputQuery(QStringLiteral("Jméno ve fóru"), QStringLiteral("Zadejte jméno, které chcete používat ve fóru:"), jmeno))
        return;
    jmeno = jmeno.trimmed();
    // An empty or unchanged-from-IDZondal name ends the renaming without a message; BitBtn1Click
    // refuses to send under the same names.
    if (jmeno.isEmpty() || jmeno == k.Nastaveni().IDZondal)
        return;
    QString zprava;
    SetWaitCursor();
    try {
        k.WebZmenJmeno(jmeno, &zprava);
    } catch (const std::exception& e) {
        // The error text is kept like the service's own message and shown at the end, once the
        // cursor and the name panel are restored.
        zprava = QString::fromUtf8(e.what());
    }
    k.WebNameUser = jmeno;
    k.UserWeb();
    SetDefaultCursor();
    ZobrazJmeno();
    if (!zprava.isEmpty())
        SetPanel(1, zprava);
}

// Sends the user's tips. Without a usable name it only offers the renaming and ends, so the button
// must be pressed again afterwards.
void TFForum::BitBtn1Click()
{
    TKlientTipu& k = KlientTipu(Ses());
    if (k.WebNameUser.isEmpty() || k.WebNameUser == QLatin1String("???") || k.WebNameUser == k.Nastaveni().IDZondal) {
        MessageDlg(QStringLiteral("Nejprve musíte zadat jméno, které budete ve fóru používat!"), mtInformation, {mbOK});
        Prejmenuj();
        return;
    }
    SetPanel(1, QStringLiteral("..."));
    SetWaitCursor();
    int prijato = 0, odmitnuto = 0;
    try {
        k.TipyNaWeb(prijato, odmitnuto);
    } catch (const std::exception& e) {
        SetDefaultCursor();
        SetPanel(1, QString());
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    QString t = QStringLiteral("Odesláno ") + QString::number(prijato) + QStringLiteral(" tipů.");
    if (odmitnuto > 0)
        t += QStringLiteral(" Odmítnuto ") + QString::number(odmitnuto) + QStringLiteral(" tipů.");
    SetPanel(1, t);
    // Row 0 is the user's own. Its times change only when at least one tip was accepted, and both
    // get the same value because Now() is read once.
    if (prijato >= 1 && Ses().Data) {
        const double ted = Now();
        Ses().Data->DBZon.exec(QStringLiteral("UPDATE Uziv SET KdyNacteno = ?, Kdy = ? WHERE ID = 0"), {ted, ted});
    }
    SB->repaint();
    SetDefaultCursor();
}

// Refreshes the list of users without receiving tips. After a failure the grid is left as it was
// and the message is shown.
void TFForum::BUzivClick()
{
    SetWaitCursor();
    try {
        zobrazNoveTipy(KlientTipu(Ses()).WebUzivatele());
    } catch (const std::exception& e) {
        SetDefaultCursor();
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    FiltrUzivatelu();
    SetDefaultCursor();
}

// Fetches the user list first and then the tips; if the list fails, no tips are requested. The
// edit in the grid is saved beforehand, because obnovM requeries the rows it belongs to.
void TFForum::BitBtn2Click()
{
    if (!WUsr.active())
        return;
    SetWaitCursor();
    UlozUpravu();
    SetPanel(1, QStringLiteral("..."));
    TKlientTipu& k = KlientTipu(Ses());
    try {
        k.WebUzivatele();
    } catch (const std::exception& e) {
        SetDefaultCursor();
        SetPanel(1, QString());
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    obnovM();
    int nZapasu = 0, nTipu = 0, nKoment = 0, nHodn = 0;
    QString zprava;
    k.TipyZWebu(nZapasu, nTipu, nKoment, nHodn, &zprava);
    // With no matches received, the service's own message takes precedence over the general text,
    // as it may explain why.
    if (nZapasu == 0)
        SetPanel(1, !zprava.isEmpty() ? zprava : QStringLiteral("Žádné nové tipy."));
    else
        SetPanel(1, QStringLiteral("Přijato ") + QString::number(nTipu) + QStringLiteral(" tipů na ")
                        + QString::number(nZapasu) + QStringLiteral(" zápasů. "));
    SB->repaint();
    VyplnujuSouteze = true;
    if (PPage->currentWidget() == PPrijate)
        ZobrazPrijate();
    SetDefaultCursor();
}

// Receives tips user by user: from all listed users, or only from those marked Sledovat. The
// permission is asked first, and a refusal shows the service's reason before anything is saved or
// changed.
void TFForum::PrijmiOdUzivatelu(bool Vsichni)
{
    TKlientTipu& k = KlientTipu(Ses());
    QString zprava;
    bool muzu = false;
    try {
        muzu = k.WebMuzuPrijimatTipyUser(&zprava);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    if (!muzu) {
        SetPanel(1, zprava);
        return;
    }
    if (!WUsr.active())
        return;
    UlozUpravu();
    SetWaitCursor();
    // Keeps the grid from following the cursor through every row while the ids are collected.
    M->disableControls();
    if (Vsichni) {
        int a = 0, b = 0, c = 0, d = 0;
        // These counts are not used; the total reported below comes from the calls for single
        // users.
        k.TipyZWebu(a, b, c, d);
    }
    // The rows in the grid's filter and order, read first: receiving writes Uziv.
    std::vector<int> komu;
    for (WUsr.first(); !WUsr.eof(); WUsr.next()) {
        const int id = WUsr.field(QStringLiteral("ID")).asInt();
        // Skips the own row, which has ID 0, and the users already marked Aktualni.
        if (id <= 0 || WUsr.field(QStringLiteral("Aktualni")).asBool())
            continue;
        if (!Vsichni && !WUsr.field(QStringLiteral("Sledovat")).asBool())
            continue;
        komu.push_back(id);
    }
    int soucet = 0;
    for (int id : komu)
        soucet += k.TipyZWebuUzivatel(id);
    M->enableControls();
    obnovM();
    WUsr.first();
    M->refresh();
    SetDefaultCursor();
    if (soucet == 0) {
        SetPanel(1, QStringLiteral("Žádné nové tipy."));
        return;
    }
    SetPanel(1, QStringLiteral("Přijato ") + QString::number(soucet) + QStringLiteral(" tipů."));
    VyplnujuSouteze = true;
    // If the received tips are not the open tab, this makes PPageChange rebuild them when it is
    // opened.
    UzPrijate = false;
    if (PPage->currentWidget() == PPrijate)
        ZobrazPrijate();
    // The new tips can change the success figures, so they are recounted and the grid is requeried
    // a second time.
    SpocitejUspesnost();
    obnovM();
}

void TFForum::BitBtn6Click()
{
    // The edit must be stored before the recount, since obnovM then reads the rows again.
    UlozUpravu();
    SetWaitCursor();
    SpocitejUspesnost();
    obnovM();
    SetDefaultCursor();
}

void TFForum::BNejviceClick()
{
    if (QWidget* w = EnsureForm(NejviceTipovaneFormNumber))
        w->show();
}

// Compares page widgets, not indexes, so the tabs can be reordered. The tips to send are rebuilt
// at each visit because they depend on the current time; the received ones only when UzPrijate is
// false.
void TFForum::PPageChange()
{
    SetPanel(1, QString());
    QWidget* p = PPage->currentWidget();
    if (p == PUsers) {
        if (WUsr.active())
            obnovM();
    } else if (p == PPrijate) {
        if (!UzPrijate)
            ZobrazPrijate();
    } else if (p == PKOdeslani) {
        ZobrazKOdeslani();
    }
}

QWidget* TFForum::vytvorKOdeslani()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PKOdeslani"));
    auto* l = new QVBoxLayout(p);
    auto* volby = new QHBoxLayout;
    auto radio = [&](QRadioButton*& r, const char* jmeno, const QString& text) {
        r = new QRadioButton(text, p);
        r->setObjectName(QString::fromLatin1(jmeno));
        volby->addWidget(r);
        // A switch emits toggled twice, for the button turned off and the one turned on; reacting
        // to the latter builds the list once. No button may be checked before SKOdeslani exists
        // below, since the handler uses it.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ZobrazKOdeslani();
        });
    };
    radio(TPVsechny, "TPVsechny", QStringLiteral("Wszystkie typy"));
    radio(TPNeodeslane, "TPNeodeslane", QStringLiteral("Tylko nieodesłane"));
    radio(TPOdeslane, "TPOdeslane", QStringLiteral("Tylko wysłane"));
    radio(TPNeodesila, "TPNeodesila", QStringLiteral("Niewysyłaj"));
    volby->addStretch(1);
    l->addLayout(volby);
    SKOdeslani = new QTreeWidget(p);
    SKOdeslani->setObjectName(QStringLiteral("SKOdeslani"));
    SKOdeslani->setHeaderHidden(true);
    SKOdeslani->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this policy the tree never emits the signal that MenuRozbaleni opens its menu on.
    SKOdeslani->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(SKOdeslani, 1);
    MKOdeslani = MenuRozbaleni(SKOdeslani, "MKOdeslani");
    connect(SKOdeslani, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { SKOdeslaniClick(it); });
    return p;
}

QMenu* TFForum::MenuRozbaleni(QTreeWidget* strom, const char* jmeno)
{
    auto* m = new QMenu(this);
    m->setObjectName(QString::fromLatin1(jmeno));
    m->addAction(QStringLiteral("Pokaż wszystkie pozycje"), this, [this, strom] { RozbalVse(strom, true); });
    m->addAction(QStringLiteral("Ukryj wszystkie pozycje"), this, [this, strom] { RozbalVse(strom, false); });
    // For a scrolling view the position is relative to the viewport, so it is the viewport that
    // maps it to the screen.
    connect(strom, &QWidget::customContextMenuRequested, this,
            [strom, m](const QPoint& pos) { m->popup(strom->viewport()->mapToGlobal(pos)); });
    return m;
}

void TFForum::RozbalVse(QTreeWidget* strom, bool Rozbalit)
{
    SetWaitCursor();
    // Painting is held back so that a large tree is redrawn once, not for every branch.
    strom->setUpdatesEnabled(false);
    if (Rozbalit)
        strom->expandAll();
    else
        strom->collapseAll();
    strom->setUpdatesEnabled(true);
    SetDefaultCursor();
}

// Builds a tree of competitions with their matches from the user's own tips, U = 0, that have not
// started yet. Rows pass the chosen radio button first, then the cheap field tests, and only then
// the look-ups of the match, which move the data module.
void TFForum::ZobrazKOdeslani()
{
    SKOdeslani->clear();
    Session& S = Ses();
    if (!S.Data || !S.Data->Connected())
        return;
    TData& d = *S.Data;
    zdb::Database& db = d.DBZon;
    const double dnes = Today(), ted = Now();
    // From the key (today, user 0) in the date index.
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT U, Sablona, Zapas, Sazka, Tip, Dat, Hodn, K, NeOdeslat, Odeslano FROM UserT"
                            " WHERE Dat > ? OR (Dat = ? AND U >= 0) ORDER BY Dat, U, Sablona, Zapas, Sazka"));
    q.setParams({dnes, dnes});
    q.open();
    if (q.eof() || q.field(QStringLiteral("Dat")).asFloat() < dnes - 3)
        return;
    QHash<int, QTreeWidgetItem*> souteze;
    QSet<int> zapasy;
    for (; !q.eof(); q.next()) {
        const bool neodeslat = q.field(QStringLiteral("NeOdeslat")).asBool();
        const bool odeslano = q.field(QStringLiteral("Odeslano")).asBool();
        bool ano = false;
        // "All" still leaves out the tips marked NeOdeslat; those show under their own button.
        // TPOdeslane looks only at Odeslano, so a sent tip shows there even if marked later.
        if (TPVsechny->isChecked())
            ano = !neodeslat;
        else if (TPNeodeslane->isChecked())
            ano = !odeslano && !neodeslat;
        else if (TPOdeslane->isChecked())
            ano = odeslano;
        else if (TPNeodesila->isChecked())
            ano = neodeslat;
        if (!ano || q.field(QStringLiteral("U")).asInt() != 0)
            continue;
        const int zapas = q.field(QStringLiteral("Zapas")).asInt();
        const QString tip = q.field(QStringLiteral("Tip")).asString();
        // JdiNaZapas must come last here: it moves TabZapasy to the match, and the lines below
        // read that row.
        if (q.field(QStringLiteral("Sablona")).asInt() != S.Choice.TipTemplate || q.field(QStringLiteral("Sazka")).asInt() >= 2
            || tip == QLatin1String("?") || !d.JdiNaZapas(zapas))
            continue;
        zdb::Table& z = d.TabZapasy;
        const int soutez = z.field(QStringLiteral("Soutez")).asInt();
        if (zacatekZapasu(z) <= ted || d.PakHlavniKod(1, zapas) < 1 || d.PakHlavniKod(3, soutez) < 1)
            continue;
        // The hash gives a null pointer for a new competition, so its branch is created with the
        // first match that passes and no branch stays empty.
        QTreeWidgetItem*& koren = souteze[soutez];
        if (!koren) {
            koren = new QTreeWidgetItem(SKOdeslani, {CompetitionName(S, soutez)});
            koren->setData(0, Qt::UserRole, soutez);
        }
        // A match is listed once. The first row that passes in the query order wins, so for the
        // same date and template a Sazka of 0 comes before 1.
        if (zapasy.contains(zapas))
            continue;
        zapasy.insert(zapas);
        // The match row again: the look-ups above may have moved the data module.
        d.JdiNaZapas(zapas);
        const double datum = z.field(QStringLiteral("Datum")).asFloat();
        const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
        const double kurs = TipOdds(S, true, zapas, 1, datum, TipFromText(tip));
        const zdb::Field& hodn = q.field(QStringLiteral("Hodn"));
        // A missing Hodn is passed as -1, which keeps it distinct from a stored 0.
        auto* it = new QTreeWidgetItem(koren, {TextTipuProForum(datum, TeamName(S, dom), TeamName(S, hos), tip, kurs,
                                                                hodn.isNull() ? -1 : hodn.asInt(),
                                                                q.field(QStringLiteral("K")).asString())});
        // Leaves hold the match code and branches the competition code in the same role, so
        // readers must check parent() before using it.
        it->setData(0, Qt::UserRole, zapas);
    }
    SKOdeslani->sortItems(0, Qt::AscendingOrder);
}

// Opens the entry window for the clicked match; a click on a competition does nothing. The tip is
// read from the database again, as it may have changed since the tree was built.
void TFForum::SKOdeslaniClick(QTreeWidgetItem* item)
{
    if (!item || !item->parent() || item->childCount() > 0 || !Ses().Data)
        return;
    const int zapas = item->data(0, Qt::UserRole).toInt();
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Hodn, Tip, K, NeOdeslat FROM UserT WHERE U = 0 AND Sablona = ? AND Sazka = 1 AND Zapas = ?"));
    q.setParams({Ses().Choice.TipTemplate, zapas});
    q.open();
    if (q.eof())
        return;
    if (TFZapisTipu* w = OknoZapisuTipu(true)) {
        w->show();
        w->Zobraz(zapas, 0, q.field(QStringLiteral("Hodn")).asInt(), q.field(QStringLiteral("Tip")).asString(),
                  q.field(QStringLiteral("K")).asString(), q.field(QStringLiteral("NeOdeslat")).asBool());
    }
}

// Returns 0 when nothing or a competition is selected, so a competition code is never taken for a
// match.
int TFForum::VybranyZapas() const
{
    QTreeWidgetItem* it = SKOdeslani->currentItem();
    if (!it || !it->parent() || it->childCount() > 0)
        return 0;
    return it->data(0, Qt::UserRole).toInt();
}

bool TFForum::Neodesilat() const { return TPNeodesila->isChecked(); }

// Removes the selected match from the tree only, not from the database. The parent is remembered
// before the delete, which also detaches the item, and a competition left without matches goes
// too.
void TFForum::SmazVybranou()
{
    QTreeWidgetItem* it = SKOdeslani->currentItem();
    if (!it || !it->parent())
        return;
    QTreeWidgetItem* rodic = it->parent();
    delete it;
    if (rodic->childCount() == 0)
        delete rodic;
}

// Changes just the text: the match code stays and the item keeps its place, even if the new text
// would sort elsewhere.
void TFForum::PrepisVybranou(const QString& Text)
{
    if (QTreeWidgetItem* it = SKOdeslani->currentItem(); it && it->parent())
        it->setText(0, Text);
}

// Selects one user on the users' tab. ZajistiTipujiciho comes before the search in CBUser; if the
// id is still not found, row 1 is selected. Both controls are set with signals blocked so that
// CBUserChange runs once, with both values in place.
void TFForum::UkazTipujiciho(int IdWeb)
{
    SetWaitCursor();
    SPrijate->hide();
    ZajistiTipujiciho(IdWeb);
    const int i = CBUser->findData(IdWeb);
    {
        const QSignalBlocker b(CBUser);
        CBUser->setCurrentIndex(i >= 0 ? i : 1);
    }
    {
        const QSignalBlocker b(JenSeJmeny);
        JenSeJmeny->setChecked(true);
    }
    SPrijate->show();
    CBUserChange();
    PPage->setCurrentWidget(PUsers);
    QApplication::processEvents();
    SetDefaultCursor();
}

void RegisterForum()
{
    // The factory makes a new window when one is needed, since a closed forum is freed and not
    // reused.
    RegisterFormFactory(ForumTipuFormNumber, [] { return new TFForum; });
}
