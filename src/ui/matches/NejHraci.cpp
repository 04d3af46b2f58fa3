/*
 * Lists the best rated players of one round in a small modal window. UkazNejlepsiHrace creates the
 * form, hands over the competition, the round and optionally the matches, and FormShow then loads
 * the list from those fields through Nacti.
 */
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
    setCaption(HodnoceniZDeniku(Ses(), Soutez)
                   ? QStringLiteral("Nejlepší hráči ") + kolo + QStringLiteral(". kola podle deníku Sport")
                   : QStringLiteral("Nejlepší hráči ") + kolo + QStringLiteral(". kola"));
    // Cleared before the data check, so without open data the window shows an empty list and not
    // the players of an earlier load.
    Seznam->clear();
    if (!Ses().Data)
        return;
    try {
        // An empty Zapasy means the whole round, so a caller cannot use it to say that there are
        // no matches. Both lookups finish before addItems starts, so a database error leaves the
        // list empty.
        const QList<int> zapasy = Zapasy.isEmpty() ? ZapasyKola(Ses(), Soutez, Kolo) : Zapasy;
        Seznam->addItems(NejlepsiHraciZapasu(Ses(), zapasy));
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
}

void UkazNejlepsiHrace(int Soutez, int Kolo, const QList<int>& Zapasy)
{
    auto okno = NoveOkno<TNejlepsiHraci>(NejlepsiHraciFormNumber);
    // The fields must be set before ShowModal, because FormShow reads them.
    okno->Soutez = Soutez;
    okno->Kolo = Kolo;
    okno->Zapasy = Zapasy;
    okno->ShowModal();
}
