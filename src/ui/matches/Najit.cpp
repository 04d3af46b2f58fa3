/*
 * Finds teams by a part of their name and shows the next and the previous match of the chosen one.
 * NajdiTym fills CBVybrane, BDClick hands the picked code to NajdiOTymu, and that finds two match
 * codes and gives them to vyplnBlok. The codes behind a block are kept as "Tag" properties of its
 * labels, which its buttons read when clicked. Filling a block moves the matches table of the
 * session, so its position afterwards is not the one from before.
 */
#include "ui/matches/Najit.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "ui/common/Openers.h"
#include "store/RoundTexts.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/common/WindowPlacement.h"
#include "store/DataVse.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "ui/tips/TipWindows.h"
#include "ui/common/GridLook.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

int tagOf(const QWidget* w)
{
    // A label without the property reads as 0, the same value vyplnBlok sets for a block with no
    // match.
    return w->property("Tag").toInt();
}

// A LIKE pattern that matches the text literally anywhere (escape character "\").
QString likePattern(const QString& text)
{
    // Lower case, because the query compares the pattern with LOWER(TYM).
    QString s = text.toLower();
    // The backslash must be doubled first; done later, it would also double the ones added for %
    // and _. The text "A_b%" becomes "%a\_b\%%".
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

QString settingsPath()
{
    return ztext::joinPath(Ses().Folders.Program, QStringLiteral("Zondal_Settings.ini"));
}

}  // namespace

TFNajit::TFNajit(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FNajit"));
    setCaption(QStringLiteral("Znajdź zespół"));
    resize(520, 330);
    auto* lay = new QVBoxLayout(this);
    auto* hledani = new QGridLayout;
    CBSport = new QComboBox(this);
    CBSport->setObjectName(QStringLiteral("CBSport"));
    CBSport->setMaxVisibleItems(30);
    CBTym = new QComboBox(this);
    CBTym->setObjectName(QStringLiteral("CBTym"));
    CBTym->setEditable(true);
    BP = new QPushButton(QStringLiteral("Szukaj"), this);
    BP->setObjectName(QStringLiteral("BP"));
    CBVybrane = new QComboBox(this);
    CBVybrane->setObjectName(QStringLiteral("CBVybrane"));
    CBVybrane->setMaxVisibleItems(15);
    BD = new QPushButton(QStringLiteral("Pokaż"), this);
    BD->setObjectName(QStringLiteral("BD"));
    hledani->addWidget(CBSport, 0, 0);
    hledani->addWidget(CBTym, 0, 1);
    hledani->addWidget(BP, 0, 2);
    hledani->addWidget(CBVybrane, 1, 0, 1, 2);
    hledani->addWidget(BD, 1, 2);
    hledani->setColumnStretch(1, 1);
    lay->addLayout(hledani);
    const char* nadpisy[2] = {"Następny:", "Poprzedni:"};
    const char* jmena[2][4] = {{"LDalsi", "TXTDalsi", "TXTDS", "LKD"}, {"LMinule", "TXTMinule", "TXTPS", "LKP"}};
    for (int i = 0; i < 2; ++i) {
        TBlok& b = Blok[i];
        auto* box = new QGroupBox(this);
        auto* g = new QGridLayout(box);
        b.Nadpis = new QLabel(QString::fromUtf8(nadpisy[i]), box);
        b.Zapas = new QLabel(box);
        b.Soutez = new QLabel(box);
        b.Kurzy = new QLabel(box);
        // The order of this array must follow the names in jmena, which are assigned by the same
        // index.
        QLabel* l[4] = {b.Nadpis, b.Zapas, b.Soutez, b.Kurzy};
        for (int k = 0; k < 4; ++k)
            l[k]->setObjectName(QString::fromLatin1(jmena[i][k]));
        b.BKurzy = new QPushButton(QStringLiteral("Kursy"), box);
        b.BTypy = new QPushButton(QStringLiteral("Typy"), box);
        b.BTabulka = new QPushButton(QStringLiteral("Tabelka"), box);
        g->addWidget(b.Nadpis, 0, 0);
        g->addWidget(b.Zapas, 0, 1, 1, 3);
        g->addWidget(b.Soutez, 1, 1, 1, 3);
        g->addWidget(b.Kurzy, 2, 1);
        g->addWidget(b.BKurzy, 3, 1);
        g->addWidget(b.BTypy, 3, 2);
        g->addWidget(b.BTabulka, 3, 3);
        g->setColumnStretch(1, 1);
        lay->addWidget(box);
        // b refers to an element of the member array Blok, not to a loop local, so the captured
        // reference stays valid as long as the form. The tags are read at the click and so belong
        // to the match shown then.
        connect(b.BKurzy, &QPushButton::clicked, this, [&b] { ShowMatchOdds(Ses(), tagOf(b.Zapas), tagOf(b.Nadpis)); });
        connect(b.BTypy, &QPushButton::clicked, this, [] {
            if (auto* w = EnsureForm(TipovaniFormNumber))
                w->show();
        });
        connect(b.BTabulka, &QPushButton::clicked, this, [&b] {
            // The table is shared and may have moved since the block was filled, so it is set on
            // the match again before its teams are read. With no match in the block the tag is 0.
            if (!Ses().Data || !Ses().Data->JdiNaZapas(tagOf(b.Zapas)))
                return;
            zdb::Table& t = Ses().Data->TabZapasy;
            ShowCompetitionTable(tagOf(b.Soutez), t.field(QStringLiteral("KodDom")).asInt(),
                                 t.field(QStringLiteral("KodHos")).asInt(), Now());
        });
        vyplnBlok(b, 0);
    }
    lay->addStretch(1);
    connect(BP, &QPushButton::clicked, this, &TFNajit::BPClick);
    connect(BD, &QPushButton::clicked, this, &TFNajit::BDClick);
    connect(CBTym->lineEdit(), &QLineEdit::returnPressed, this, &TFNajit::BPClick);
    // activated comes only from a choice by the user, so filling the list in FormShow starts no
    // search.
    connect(CBSport, &QComboBox::activated, this, [this] {
        if (!CBTym->currentText().isEmpty())
            NajdiTym(CBTym->currentText());
    });
    const IniFile ini(settingsPath());
    CBTym->setEditText(ini.readString(QStringLiteral("FNajit"), QStringLiteral("CBTym"), QString()));
    FormCreate();
}

TFNajit::~TFNajit()
{
    if (ExistingForm(NajitFormNumber) == this)
        OdznacFormular(NajitFormNumber);
}

void TFNajit::FormShow()
{
    LoadFormPlacement(*this, QStringLiteral("FNajit"));
    CBSport->clear();
    if (Ses().Data && Ses().Data->Connected()) {
        TCodedList sporty;
        Ses().Data->NactiSporty(sporty, true);
        FillComboBox(CBSport, sporty);
    }
    // Preselects the sport chosen in the session, or the first item when it is not listed. With an
    // empty list nothing is selected, and NajdiTym then reads sport 0.
    const int i = CBSport->findData(Ses().Choice.Sport);
    CBSport->setCurrentIndex(i >= 0 ? i : 0);
}

void TFNajit::FormClose(TCloseAction& action)
{
    SaveFormPlacement(*this, QStringLiteral("FNajit"));
    IniFile ini(settingsPath());
    // The form is freed after closing, so the text has to be stored here; the constructor of the
    // next instance reads it back.
    ini.writeString(QStringLiteral("FNajit"), QStringLiteral("CBTym"), CBTym->currentText());
    ini.save();
    action = caFree;
}

void TFNajit::NajdiTym(const QString& Tym)
{
    CBVybrane->clear();
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT TYM, Kod, Seskupeni FROM TYMSESK WHERE LOWER(TYM) LIKE ? ESCAPE '\\'"
                            " ORDER BY TYM"));
    q.setParams({likePattern(Tym)});
    q.open();
    const int sport = CBSport->currentData().toInt();  // 0: all sports
    QList<QPair<QString, int>> nalezene;
    for (; !q.eof(); q.next()) {
        const int sesk = q.field(QStringLiteral("Seskupeni")).asInt();
        // The row holds only a grouping, so the sport is looked up through it and compared here
        // instead of in the SQL.
        if (sport != 0 && GroupingSport(Ses(), sesk) != sport)
            continue;
        nalezene.append({q.field(QStringLiteral("TYM")).asString() + QStringLiteral(" (") + GroupingName(Ses(), sesk)
                             + QLatin1Char(')'),
                         q.field(QStringLiteral("Kod")).asInt()});
    }
    // The query orders by the bare name. The labels also carry the grouping name, so they are
    // sorted again by the rules of the user's locale.
    std::sort(nalezene.begin(), nalezene.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [text, kod] : nalezene)
        CBVybrane->addItem(text, kod);
    // A single hit is selected at once, several open the list for choosing. The isVisible test
    // keeps a search on a hidden window from opening a pop-up.
    if (CBVybrane->count() == 1)
        CBVybrane->setCurrentIndex(0);
    else if (CBVybrane->count() > 1 && isVisible())
        CBVybrane->showPopup();
}

void TFNajit::BPClick()
{
    // An empty text would turn into the pattern "%%", which fits any name.
    if (CBTym->currentText().isEmpty())
        return;
    NajdiTym(CBTym->currentText());
    CBVybrane->setFocus();
}

void TFNajit::BDClick()
{
    if (CBVybrane->currentIndex() >= 0)
        NajdiOTymu(CBVybrane->currentData().toInt());
}

void TFNajit::NajdiOTymu(int Kod)
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    // This table object serves to find the name of the matches table for the team's sport. The
    // name goes into the SQL as text, since a table name cannot be a bound parameter, and is
    // therefore quoted.
    zdb::Table t(&Ses().Data->DBZon, QStringLiteral("Zapasy"));
    UseMatchTableOfSport(Ses(), t, GroupingSport(Ses(), TeamGrouping(Ses(), Kod)));
    const QString tabulka = zdb::Database::quoted(t.tableName());
    // The whole part is the day and the fraction the time. At 45000.75 a match of day 45000 with
    // Cas 0.8 is still to come, one with 0.5 has passed, and one without a time counts as 0 and
    // has passed too.
    const double ted = Now();
    const double dnes = std::floor(ted);
    const double cas = ted - dnes;
    // The team's matches read through its two index ranges (IDom, IHos), not the whole table.
    const QString ted_ = QStringLiteral("(Datum > :d OR (Datum = :d AND IFNULL(Cas, 0) >= :c))");
    // Returns the code of the first match of the team that meets the condition, or 0 when there is
    // none. The condition goes into both the home and the away half. The direction applies to all
    // three sort keys, so ASC gives the nearest match ahead and DESC the nearest one behind.
    auto jeden = [&](const QString& kde, const QString& poradi) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodZapasu FROM (SELECT KodZapasu, Datum, Cas FROM %1 WHERE KodDom = :t AND %2"
                                " UNION ALL SELECT KodZapasu, Datum, Cas FROM %1 WHERE KodHos = :t AND %2)"
                                " ORDER BY Datum %3, IFNULL(Cas, 0) %3, KodZapasu %3 LIMIT 1")
                     .arg(tabulka, kde, poradi));
        q.setParam(QStringLiteral("t"), Kod);
        q.setParam(QStringLiteral("d"), dnes);
        q.setParam(QStringLiteral("c"), cas);
        q.open();
        return q.eof() ? 0 : q.fieldAt(0).asInt();
    };
    const int dalsi = jeden(ted_, QStringLiteral("ASC"));
    // The walk back starts at the first row at or after now: a match of the team there is
    // also its previous one.
    int minuly = 0;
    {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodZapasu FROM %1 WHERE %2 ORDER BY Datum, IFNULL(Cas, 0), KodZapasu LIMIT 1")
                     .arg(tabulka, ted_));
        q.setParam(QStringLiteral("d"), dnes);
        q.setParam(QStringLiteral("c"), cas);
        q.open();
        // This query has no team condition, so the codes agree only when the team plays the first
        // coming match of the whole table. That match then fills both blocks and the search
        // backwards is skipped.
        if (!q.eof() && q.fieldAt(0).asInt() == dalsi && dalsi != 0)
            minuly = dalsi;
    }
    // NOT covers the whole condition only because ted_ carries its own outer brackets.
    if (minuly == 0)
        minuly = jeden(QStringLiteral("NOT ") + ted_, QStringLiteral("DESC"));
    vyplnBlok(Blok[0], dalsi);
    vyplnBlok(Blok[1], minuly);
}

void TFNajit::vyplnBlok(TBlok& b, int zapas)
{
    // Cleared before anything can fail, so that the buttons of an emptied block do not act on the
    // match shown before.
    b.Zapas->setProperty("Tag", 0);
    b.Nadpis->setProperty("Tag", 0);
    b.Soutez->setProperty("Tag", 0);
    b.Soutez->clear();
    b.Kurzy->clear();
    // JdiNaZapas also moves the shared table to the match; the fields below are read from that
    // row.
    if (zapas == 0 || !Ses().Data || !Ses().Data->JdiNaZapas(zapas)) {
        b.Zapas->setText(QStringLiteral("---"));
        return;
    }
    zdb::Table& t = Ses().Data->TabZapasy;
    const int dom = t.field(QStringLiteral("KodDom")).asInt();
    const int hos = t.field(QStringLiteral("KodHos")).asInt();
    const int soutez = t.field(QStringLiteral("Soutez")).asInt();
    const double datum = t.field(QStringLiteral("Datum")).asFloat();
    QString text = ztext::formatDate(datum) + QLatin1Char(' ') + TeamName(Ses(), dom) + QStringLiteral(" - ") + TeamName(Ses(), hos);
    if (t.field(QStringLiteral("Odehrano")).asBool()) {
        // Extra time and penalties are both taken from this one packed value.
        const int r = PackedByte(t.field(QStringLiteral("Vysledek")));
        text += QLatin1Char(' ') + QString::number(t.field(QStringLiteral("GoluDomaci")).asInt()) + QLatin1Char(':')
                + QString::number(t.field(QStringLiteral("GoluHoste")).asInt()) + QLatin1Char(' ')
                + ExtraTimeMark(AfterExtraTime(r)) + PenaltiesMark(OnPenalties(r));
    }
    // Without a mark a played match ends in a space after the score, which trimmed removes.
    b.Zapas->setText(text.trimmed());
    b.Zapas->setProperty("Tag", zapas);
    b.Nadpis->setProperty("Tag", dom);
    b.Soutez->setProperty("Tag", soutez);
    b.Soutez->setText(CompetitionName(Ses(), soutez));
    TSkutKursy k;
    MatchOddsWithChanges(Ses(), zapas, 0, datum, false, false, k);
    // Odds count as present above 0.99. Without K1 the label stays empty, and without K0 just K1
    // and K2 are shown.
    if (k.K1 > 0.99) {
        const QString f = QStringLiteral("0.00");
        QString s = ztext::formatFloat(f, k.K1);
        if (k.K0 > 0.99)
            s += QStringLiteral(" - ") + ztext::formatFloat(f, k.K0);
        s += QStringLiteral(" - ") + ztext::formatFloat(f, k.K2);
        b.Kurzy->setText(s);
    }
}

void RegisterNajitForm()
{
    // The factory builds a new form when called, which suits FormClose, where the old one is
    // freed.
    RegisterFormFactory(NajitFormNumber, [] { return new TFNajit; });
}
