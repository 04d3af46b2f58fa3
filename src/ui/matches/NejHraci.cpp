#include "ui/matches/NejHraci.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "ui/matches/SestKola.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <utility>
#include <vector>

QStringList NejlepsiHraciZapasu(zdb::Database& db, const QList<int>& Zapasy)
{
    // Every rated line-up row of the matches, in walking order: one range per match.
    std::vector<std::pair<int, int>> hodnoceni;   // (mark doubled, player)
    std::array<int, 3> t{0, 0, 0};
    zdb::Table sestavy(&db, QStringLiteral("SESTAVY"));
    sestavy.open();
    for (const int zapas : Zapasy) {
        sestavy.setRange({zapas}, {zapas});
        for (sestavy.first(); !sestavy.eof(); sestavy.next()) {
            const int v = PlayerMarkValue(PackedByte(sestavy.field(QStringLiteral("Karty"))));
            hodnoceni.emplace_back(v, sestavy.field(QStringLiteral("Hrac")).asInt());
            if (v > t[0]) {
                t = {v, t[0], t[1]};
            } else if (v > t[1]) {
                t = {t[0], v, t[1]};
            } else if (v > t[2]) {
                t[2] = v;
            }
        }
    }
    // Each value once.
    if (t[2] == t[1])
        t[2] = 0;
    if (t[1] == t[0])
        t[1] = 0;
    if (t[2] == t[0])
        t[2] = 0;
    QStringList radky;
    for (const int hodnota : t) {
        if (hodnota == 0)
            continue;
        bool prvni = true;
        for (const auto& [v, hrac] : hodnoceni) {
            if (v != hodnota)
                continue;
            const QString jmeno = Ses().Data ? Ses().Data->VratHrace(hrac, true) : QString::number(hrac);
            radky << (prvni ? QString::number(hodnota / 2) + QStringLiteral("  ") : QStringLiteral("    ")) + jmeno;
            prvni = false;
        }
        radky << QString();
    }
    if (!radky.isEmpty())
        radky.removeLast();
    return radky;
}

QList<int> ZapasyKola(zdb::Database& db, int Soutez, int Kolo)
{
    QList<int> zapasy;
    zdb::Table t(&db, QStringLiteral("Zapasy"));
    UseMatchTableOfCompetition(Ses(), t, Soutez);
    t.setIndexName(QStringLiteral("ISoutez"));
    if (!t.active())
        t.open();
    t.setRange({Soutez}, {Soutez});
    for (t.first(); !t.eof(); t.next())
        if (t.field(QStringLiteral("Kolo")).asInt() == Kolo)
            zapasy << t.field(QStringLiteral("KodZapasu")).asInt();
    return zapasy;
}

// ---- the window ------------------------------------------------------------------------------

TNejlepsiHraci::TNejlepsiHraci(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("NejlepsiHraci"));
    setCaption(QStringLiteral("Nejwyżej oceniani gracze kolejki"));
    auto* svisle = new QVBoxLayout(this);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setMinimumSize(260, 240);
    svisle->addWidget(Seznam, 1);
    auto* dole = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    dole->addStretch(1);
    dole->addWidget(BOK);
    svisle->addLayout(dole);
    setButtonModalResult(BOK, mrOk);
    setCancelButton(BOK);
    FormCreate();
}

TNejlepsiHraci::~TNejlepsiHraci() = default;

void TNejlepsiHraci::FormShow()
{
    Nacti();
}

void TNejlepsiHraci::Nacti()
{
    const QString kolo = QString::number(Kolo);
    setCaption(HodnoceniZDeniku(Soutez)
                   ? QStringLiteral("Nejlepší hráči ") + kolo + QStringLiteral(". kola podle deníku Sport")
                   : QStringLiteral("Nejlepší hráči ") + kolo + QStringLiteral(". kola"));
    Seznam->clear();
    if (!Ses().Data)
        return;
    try {
        const QList<int> zapasy = Zapasy.isEmpty() ? ZapasyKola(Ses().Data->DBZon, Soutez, Kolo) : Zapasy;
        Seznam->addItems(NejlepsiHraciZapasu(Ses().Data->DBZon, zapasy));
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
}

void UkazNejlepsiHrace(int Soutez, int Kolo, const QList<int>& Zapasy)
{
    auto okno = NoveOkno<TNejlepsiHraci>(NejlepsiHraciFormNumber);
    okno->Soutez = Soutez;
    okno->Kolo = Kolo;
    okno->Zapasy = Zapasy;
    okno->ShowModal();
}
