/*
 * Shows diary notes one at a time, working on the current row of the shared table TabDiar.
 * UkazPoznamkuDiare searches back from today and opens the window, whose show loads the found row
 * and marks it as shown. OK repeats the search from an earlier day until nothing is left, then
 * closes. Between these steps the window remembers only the day of its note, Datum, and finds the
 * row again by it before writing.
 */
#include "ui/shell/PoznDiar.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "ui/shell/FDiar.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDiarPoznamka::TDiarPoznamka(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("DiarPoznamka"));
    setCaption(QStringLiteral("Notatka w notatniku"));
    resize(380, 280);

    auto* layout = new QVBoxLayout(this);
    LDatum = new QLabel(this);
    LDatum->setObjectName(QStringLiteral("LDatum"));
    QFont bold = LDatum->font();
    bold.setBold(true);
    LDatum->setFont(bold);
    layout->addWidget(LDatum);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    layout->addWidget(DBMemo1, 1);
    CBZobrazeno = new QCheckBox(QStringLiteral("Nie pokazuj więcej tej notatki"), this);
    CBZobrazeno->setObjectName(QStringLiteral("CBZobrazeno"));
    layout->addWidget(CBZobrazeno);
    connect(CBZobrazeno, &QCheckBox::clicked, this, &TDiarPoznamka::CBZobrazenoClick);

    auto* buttons = new QHBoxLayout;
    BDiar = new QPushButton(QStringLiteral("Notatnik"), this);
    BDiar->setObjectName(QStringLiteral("BDiar"));
    BDiar->setAutoDefault(false);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    buttons->addWidget(BDiar);
    buttons->addStretch(1);
    buttons->addWidget(BOK);
    layout->addLayout(buttons);
    connect(BOK, &QPushButton::clicked, this, &TDiarPoznamka::BOKClick);
    connect(BDiar, &QPushButton::clicked, this, &TDiarPoznamka::BDiarClick);
    FormCreate();
}

void TDiarPoznamka::NactiAktualni()
{
    // Without a current row the window keeps what it has; in a new window Datum then stays 0 and
    // nothing gets marked.
    if (!Ses().Data || !Ses().Data->TabDiar.active() || !Ses().Data->TabDiar.hasRow())
        return;
    zdb::Table& t = Ses().Data->TabDiar;
    Datum = t.field(QStringLiteral("Datum")).asFloat();
    LDatum->setText(ztext::formatDate(Datum));
    DBMemo1->setPlainText(TextZDiare(t.field(QStringLiteral("TXT")).asString()));
    CBZobrazeno->setChecked(t.field(QStringLiteral("Zobrazeno")).asBool());
}

void TDiarPoznamka::oznacZobrazeno(bool zobrazeno)
{
    if (!Ses().Data || Datum == 0)
        return;
    zdb::Table& t = Ses().Data->TabDiar.use();
    // The shared table may have moved to another row since the note was loaded, so the row is
    // looked up by its day; if it is gone, nothing is written.
    if (!t.findKey({Datum}))
        return;
    t.edit();
    t.field(QStringLiteral("Zobrazeno")).setBool(zobrazeno);
    t.post();
    // Needed when the call comes from FormShow or BOKClick, where the box still has the value
    // loaded earlier. Setting it by code emits no clicked signal, so this does not call itself
    // again.
    CBZobrazeno->setChecked(zobrazeno);
}

void TDiarPoznamka::FormShow()
{
    // Loading comes first because marking uses the Datum it sets.
    NactiAktualni();
    oznacZobrazeno(true);
}

void TDiarPoznamka::FormClose(TCloseAction& action)
{
    action = caFree;
}

void TDiarPoznamka::BOKClick()
{
    // Starting a day earlier keeps the note on screen out of the search: with day 45000 shown, it
    // starts from 44999.
    if (Ses().Data && Datum != 0 && Ses().Data->DiarJeNeco(Datum - 1, true)) {
        NactiAktualni();
        oznacZobrazeno(true);
        return;
    }
    Close();
}

void TDiarPoznamka::BDiarClick()
{
    if (auto* diar = EnsureFormAs<TDiar>(DiarFormNumber))
        diar->Show();
}

void TDiarPoznamka::CBZobrazenoClick(bool checked)
{
    // Clearing the box takes back the mark set on showing, so a later search can find the note
    // again.
    oznacZobrazeno(checked);
}

void RegisterDiarPoznamkaForm()
{
    RegisterFormFactory(DiarPoznamkaFormNumber, [] { return new TDiarPoznamka; });
}

bool UkazPoznamkuDiare()
{
    if (!Ses().Data || !Ses().Data->DiarJeNeco(Today(), true))
        return false;
    auto* okno = EnsureFormAs<TDiarPoznamka>(DiarPoznamkaFormNumber);
    if (!okno)
        return false;
    okno->Show();   // the show reads the note the search stopped on
    return true;
}
