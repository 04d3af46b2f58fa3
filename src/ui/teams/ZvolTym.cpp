/*
 * Lets the user pick a team by first narrowing to a grouping of one sport. The caller sets Sport
 * and the Puv fields, shows the window, then reads ZvolTym and Zadny after mrOk. FormShow clears
 * the last answer, fills the groupings and preselects, NactiTymySkupiny lists the teams of the
 * chosen grouping, and OKClick stores the choice.
 */
#include "ui/teams/ZvolTym.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "ui/competitions/CompetitionWindows.h"
#include "store/Session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFZvolTym::TFZvolTym(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FZvolTym"));
    setCaption(QStringLiteral("Wybierz zespół"));
    resize(320, 400);
    auto* l = new QVBoxLayout(this);
    Seskupeni = new QComboBox(this);
    Seskupeni->setObjectName(QStringLiteral("Seskupeni"));
    l->addWidget(Seskupeni);
    Tymy = new QListWidget(this);
    Tymy->setObjectName(QStringLiteral("Tymy"));
    Tymy->setSortingEnabled(true);
    l->addWidget(Tymy, 1);
    auto* b = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    BZadny = new QPushButton(QStringLiteral("Żaden"), this);
    BZadny->setObjectName(QStringLiteral("BZadny"));
    for (QPushButton* p : {BOK, BZpet, BZadny})
        b->addWidget(p);
    l->addLayout(b);
    connect(BOK, &QPushButton::clicked, this, &TFZvolTym::OKClick);
    connect(Tymy, &QListWidget::itemDoubleClicked, this, &TFZvolTym::OKClick);
    connect(BZpet, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(BZadny, &QPushButton::clicked, this, [this] {
        // ZvolTym stays 0 from FormShow, so Zadny is what tells this answer from OK pressed with
        // no team selected.
        Zadny = true;
        setModalResult(mrOk);
    });
    connect(Seskupeni, &QComboBox::activated, this, &TFZvolTym::NactiTymySkupiny);
    setCancelButton(BZpet);
    FormCreate();
}

void TFZvolTym::FormShow()
{
    Zadny = false;
    ZvolTym = 0;
    if (!Ses().Data)
        return;
    int sport = Sport;
    // GoToCompetition has to succeed first, because the sport is read from the row Souteze then
    // stands on.
    if (sport == 0 && SousedeSoutezi.AktualniSoutez && GoToCompetition(Ses(), SousedeSoutezi.AktualniSoutez()))
        sport = Ses().Data->Souteze.field(QStringLiteral("KodSport")).asInt();
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Nazev, \"Kod seskupeni\" AS Kod FROM SESKUPEN WHERE KSport = ? ORDER BY Nazev"));
    q.setParams({sport});
    q.open();
    Seskupeni->clear();
    for (; !q.eof(); q.next())
        Seskupeni->addItem(q.field(QStringLiteral("Nazev")).asString(), q.field(QStringLiteral("Kod")).asInt());
    // A given team wins over PuvSesk: its own grouping is looked up. A grouping that is not among
    // this sport's items gives -1 below and leaves the box on its first item.
    const int sesk = PuvTym >= 1 ? TeamGrouping(Ses(), PuvTym) : PuvSesk;
    const int i = sesk > 0 ? Seskupeni->findData(sesk) : -1;
    if (i >= 0)
        Seskupeni->setCurrentIndex(i);
    // The activated signal comes from user choices, not from setCurrentIndex, so the teams are
    // loaded here by hand.
    NactiTymySkupiny();
    if (Tymy->count() > 0)
        Tymy->setCurrentRow(0);
    // Sorting decides the positions, so the team is found by its code; one that is not listed
    // leaves the first row selected.
    if (PuvTym >= 1)
        for (int r = 0; r < Tymy->count(); ++r)
            if (Tymy->item(r)->data(Qt::UserRole).toInt() == PuvTym)
                Tymy->setCurrentRow(r);
    Tymy->setFocus();
}

void TFZvolTym::NactiTymySkupiny()
{
    Tymy->clear();
    if (!Ses().Data || Seskupeni->currentIndex() < 0)
        return;
    // Aktivni false hides a team; an empty Aktivni counts as active.
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT TYM, Kod FROM TYMSESK WHERE Seskupeni = ? AND (Aktivni IS NULL OR Aktivni <> 0)"));
    q.setParams({Seskupeni->currentData().toInt()});
    q.open();
    for (; !q.eof(); q.next()) {
        auto* item = new QListWidgetItem(q.field(QStringLiteral("TYM")).asString());
        item->setData(Qt::UserRole, q.field(QStringLiteral("Kod")).asInt());
        Tymy->addItem(item);
    }
}

void TFZvolTym::OKClick()
{
    if (QListWidgetItem* item = Tymy->currentItem())
        ZvolTym = item->data(Qt::UserRole).toInt();
    setModalResult(mrOk);
}
