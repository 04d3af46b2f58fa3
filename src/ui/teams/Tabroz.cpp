/*
 * Shows the figures of the work table TABROZ for referees or delegates. The work is split in two:
 * NactiTabulku recomputes TABROZ for the current season, and ZobrazRozhodci only queries it again
 * with the chosen order and role. The order buttons and "Delegaci" therefore need just the second
 * step, while "Z ligi" changes the seasons counted and needs both. The grid reads straight from
 * QRozhodci, so it is detached before that query is closed.
 */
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

// ---- the window ---------------------------------------------------------------------------

namespace {
// Shared name of the field behind the first grid column.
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
    // The index of each text becomes its button id, and ZobrazRozhodci passes that id to
    // PoradiRozhodcich. The texts and the orders must therefore stay in the same sequence.
    const QStringList& texty = RazeniRozhodcich();
    for (int i = 0; i < texty.size(); ++i) {
        auto* b = new QRadioButton(texty[i], skupina);
        b->setObjectName(QStringLiteral("Razeni%1").arg(i));
        Razeni->addButton(b, i);
        polozky->addWidget(b);
    }
    // One button has to be checked before the first query, which reads checkedId. Setting it here
    // runs no query, since idClicked reports user clicks only.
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
    // Rows above the offset hold no record, so a double-click there is ignored.
    DBGrid1->onDblClickCell = [this](int row, int) {
        if (row >= DBGrid1->gridRowOffset())
            DBGrid1DblClick();
    };
    FormCreate();
}

TTabulkaRozhodcich::~TTabulkaRozhodcich()
{
    // Another instance may hold the number; only the registered one gives it up.
    if (ExistingForm(TabulkaRozhodcichFormNumber) == this)
        OdznacFormular(TabulkaRozhodcichFormNumber);
}

void TTabulkaRozhodcich::NactiTabulku()
{
    const int soutez = RozhodciAktualniSoutez(Ses());
    setCaption(QStringLiteral("Rozhodčí - ") + CompetitionName(Ses(), soutez));
    // The season is noted before the computation, so after a failure FormActivate does not repeat
    // the attempt and its message at each activation. Showing the window again, or clicking "Z
    // ligi", does retry.
    Nacteno = soutez;
    if (!Ses().Data)
        return;
    SetWaitCursor();
    // The grid and the query let go of TABROZ before it is computed anew. If that fails, the grid
    // stays without a query instead of showing figures of the previous season.
    DBGrid1->setQuery(nullptr);
    QRozhodci.close();
    try {
        SpoctiTabulkuRozhodcich(Ses(), SoutezeTabulkyRozhodcich(Ses(), soutez, CBZLigy->isChecked()));
    } catch (const zdb::DbError& e) {
        // The normal cursor returns before the message, which waits for the user.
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
    // The chosen order comes first and the name breaks ties; an empty order leaves the name alone.
    // For an order X the clause reads "ORDER BY X, Rozhodci COLLATE CZNOCASE". The order is joined
    // in as SQL text, so PoradiRozhodcich must return a valid column list. A null Delegat counts
    // as 0, that is, as a referee.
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
    // This needs the opened query, because it attaches formatters to its fields, and it precedes
    // setQuery so that the grid starts with the right columns.
    nastavSloupce();
    DBGrid1->setQuery(&QRozhodci);
    DBGrid1->refresh();
}

void TTabulkaRozhodcich::nastavSloupce()
{
    const bool delegati = CBDelegaci->isChecked();
    // Builds a right-aligned figure column. Titles go through fromUtf8 because they contain
    // letters outside ASCII; field names are plain ASCII.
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
    // Index 2 is ZapAsis, hidden for delegates. A column inserted before it would shift this
    // index.
    sloupce[2].visible = !delegati;
    DBGrid1->setColumns(sloupce);
    // The pattern is captured by value because the formatter outlives this call. Null figures stay
    // blank instead of showing as zero.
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
    // Returning to the window recomputes only when the current season differs from the one in
    // Nacteno, and not while the program is closing.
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
    // The code goes into the argument of its role and -10 into the other: code 7 gives (7, -10)
    // for a referee and (-10, 7) for a delegate.
    UkazORozhodcim(delegati ? -10 : kod, delegati ? kod : -10);
}

void TTabulkaRozhodcich::FormClose(TCloseAction& action)
{
    if (Ses().Data)
        Ses().Data->SaveDataInForm(this);
    // The grid is detached first so that it does not hold a closed query. Depending on the setting
    // the window is then freed or kept hidden; a kept one recomputes its figures in FormShow.
    DBGrid1->setQuery(nullptr);
    QRozhodci.close();
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}
