/*
 * Edits the note of one team in a memo bound to the Poznamky field of TYMSESK. PrejdiNaTym has to
 * be called after construction, because it is what opens the table and puts it on the team's row.
 * From there ZapsatClick posts the text or SmazatClick cancels the edit, and both close the form.
 * FormClose cancels an edit that is still open before the table is handed over for closing.
 */
#include "ui/teams/Pozntym.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dialogs.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPoznamkyKTymu::TPoznamkyKTymu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("PoznamkyKTymu"));
    setCaption(QStringLiteral("Notatka o zespole"));
    resize(420, 320);
    // Without session data the table gets no database; PrejdiNaTym then returns before it would
    // open it.
    TabTymy.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    TabTymy.setTableName(QStringLiteral("TYMSESK"));
    TabTymy.setOwner(this);
    auto* l = new QVBoxLayout(this);
    Poznamka = new QPlainTextEdit(this);
    Poznamka->setObjectName(QStringLiteral("Poznamka"));
    l->addWidget(Poznamka, 1);
    auto* b = new QHBoxLayout;
    BZapsat = new QPushButton(QStringLiteral("Zapisać"), this);
    BZapsat->setObjectName(QStringLiteral("BZapsat"));
    BSmazat = new QPushButton(QStringLiteral("Usuń"), this);
    BSmazat->setObjectName(QStringLiteral("BSmazat"));
    b->addStretch(1);
    for (QPushButton* p : {BZapsat, BSmazat}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    l->addLayout(b);
    DSTymy = new zui::DataSource(&TabTymy, this);
    memo_ = new zui::DBMemoBinder(DSTymy, QStringLiteral("Poznamky"), Poznamka);
    connect(BZapsat, &QPushButton::clicked, this, &TPoznamkyKTymu::ZapsatClick);
    connect(BSmazat, &QPushButton::clicked, this, &TPoznamkyKTymu::SmazatClick);
    FormCreate();
}

TPoznamkyKTymu::~TPoznamkyKTymu()
{
    // Only the registered instance takes itself out of the registry, so destroying another one
    // leaves the entry alone.
    if (ExistingForm(PoznamkyKTymuFormNumber) == this)
        OdznacFormular(PoznamkyKTymuFormNumber);
}

void TPoznamkyKTymu::PrejdiNaTym(int KodTymu)
{
    if (!Ses().Data)
        return;
    if (!TabTymy.active())
        TabTymy.open();
    // An unsaved edit of the previous team is dropped before the cursor moves, so its text cannot
    // end up with the next team.
    if (TabTymy.editing())
        TabTymy.cancel();
    TabTymy.findKey({KodTymu});
    DSTymy->notify();
    setCaption(QStringLiteral("Poznámky k ") + TeamName(Ses(), KodTymu));
}

void TPoznamkyKTymu::ZapsatClick()
{
    if (TabTymy.active() && TabTymy.hasRow()) {
        // The flush comes before the post so that text still held in the memo is written too.
        // Whether the table is in edit mode afterwards is checked, not assumed.
        memo_->flush();
        try {
            if (!TabTymy.editing())
                TabTymy.edit();
            // A post that returns false is cancelled and the form still closes. A DbError shows
            // its message and returns before Close, so the form stays open.
            if (!TabTymy.post())
                TabTymy.cancel();
        } catch (const zdb::DbError& e) {
            TabTymy.cancel();
            MessageDlg(e.message(), mtError, {mbOK});
            return;
        }
    }
    Close();
}

void TPoznamkyKTymu::SmazatClick()
{
    if (TabTymy.editing())
        TabTymy.cancel();
    DSTymy->notify();
    Close();
}

void TPoznamkyKTymu::FormClose(TCloseAction& action)
{
    if (TabTymy.editing())
        TabTymy.cancel();
    CloseFormTables(Ses(), this, {&TabTymy});
    // With UvolnitOkna off, the action stays as the caller set it.
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void RegisterPoznamkyKTymu()
{
    RegisterFormFactory(PoznamkyKTymuFormNumber, [] { return new TPoznamkyKTymu; });
}
