/*
 * Edits the points awarded for each finishing place, grouped into named schemes picked from a
 * combo box. The scheme's code is the link between the parts: it limits the table to one scheme's
 * rows and is written into every new row. Each change of scheme passes through CBBodovaniChange,
 * which sets the range and then brings the grid and navigator up to date. The table is open only
 * while the dialog is shown; FormShow opens it and FormClose detaches and closes it.
 */
#include "ui/competitions/LigaBody.h"

#include "store/DataVse.h"
#include "domain/competitions/LigaBody.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFBodyLiga::TFBodyLiga(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FBodyLiga"));
    setCaption(QStringLiteral("Punkty za zajęte miejsce w rozgrywce"));
    resize(340, 420);
    // Without session data the table gets no database; FormShow checks the same condition and then
    // never opens it.
    if (Ses().Data) {
        LBody.setDatabase(&Ses().Data->DBZon);
        LBody.setTableName(QStringLiteral("LigaBody"));
    }
    LBody.setOwner(this);
    // A new row belongs to the chosen scheme and takes the next place.
    LBody.onNewRecord = [this](zdb::Table& t) {
        t.field(QStringLiteral("Kod")).setInt(Vybrane());
        t.field(QStringLiteral("Misto")).setInt(Mrizka->recordCount() + 1);
    };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    CBBodovani = new QComboBox(this);
    CBBodovani->setObjectName(QStringLiteral("CBBodovani"));
    top->addWidget(CBBodovani, 1);
    BNove = zui::AddPushButton(this, top, "BNove", QStringLiteral("Nowe"), &TFBodyLiga::BNoveClick);
    BSmazat = zui::AddPushButton(this, top, "BSmazat", QStringLiteral("Usuń"), &TFBodyLiga::BSmazatClick);
    layout->addLayout(top);
    DSBody = new zui::DataSource(&LBody, this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Misto"), QStringLiteral("Miejsce"), 70, Qt::AlignRight, true, false, {}},
                        {QStringLiteral("Body"), QStringLiteral("Punkty"), 80, Qt::AlignRight, true, false, {}}});
    Mrizka->setEditable(true);
    layout->addWidget(Mrizka, 1);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSBody);
    Navigator->setVisibleButtons({zui::DBNavigator::nbInsert, zui::DBNavigator::nbDelete, zui::DBNavigator::nbPost,
                                  zui::DBNavigator::nbCancel});
    // Insert is diverted to NovyRadek, which first checks that a scheme is chosen; false stops the
    // navigator from inserting a row itself. Other buttons proceed normally.
    Navigator->beforeAction = [this](zui::DBNavigator::Button b) {
        if (b != zui::DBNavigator::nbInsert)
            return true;
        NovyRadek();
        return false;
    };
    Navigator->onClick = [this](zui::DBNavigator::Button) { Mrizka->refresh(); };
    layout->addWidget(Navigator);
    // activated is emitted for the user's choice only, so code that changes the index must call
    // CBBodovaniChange itself.
    connect(CBBodovani, &QComboBox::activated, this, &TFBodyLiga::CBBodovaniChange);
    FormCreate();
}

TFBodyLiga::~TFBodyLiga() = default;

// Gives 0 when nothing is selected, which the callers that add or delete treat as no scheme.
int TFBodyLiga::Vybrane() const
{
    return CBBodovani->currentIndex() >= 0 ? CBBodovani->currentData().toInt() : 0;
}

void TFBodyLiga::FormShow()
{
    if (!Ses().Data)
        return;
    // Must come before CBBodovaniChange, which does nothing while the table is closed.
    if (!LBody.active())
        LBody.open();
    NaplnSeznam();
    CBBodovaniChange();
}

// Rebuilds the names with their codes and falls back to the first one, so a caller that wants
// another scheme selected has to set it afterwards.
void TFBodyLiga::NaplnSeznam()
{
    CBBodovani->clear();
    for (const auto& [kod, nazev] : SeznamBodovani(Ses()))
        CBBodovani->addItem(nazev, kod);
    if (CBBodovani->count() > 0)
        CBBodovani->setCurrentIndex(0);
}

void TFBodyLiga::CBBodovaniChange()
{
    if (!LBody.active())
        return;
    const int kod = Vybrane();
    // Both bounds are the same code, so only that scheme's rows are visible. With no scheme the
    // code is 0 and the range is set to 0.
    LBody.setRange({kod}, {kod});
    LBody.first();
    Mrizka->setTable(&LBody);
    Mrizka->refresh();
    DSBody->notify();
}

bool TFBodyLiga::NovyRadek()
{
    if (Vybrane() <= 0) {
        MessageDlg(QStringLiteral("Není vybráno bodování"), mtError, {mbOK});
        return false;
    }
    return Mrizka->appendRecord();
}

void TFBodyLiga::BNoveClick()
{
    QString nazev;
    if (!InputQuery(QStringLiteral("Nové bodování"), QStringLiteral("Zadejte název nového bodování"), nazev))
        return;
    nazev = nazev.trimmed();
    // MatchFixedString ignores case, so "liga" is refused when "Liga" is listed. A blank name is
    // turned away with the same message.
    if (nazev.isEmpty() || CBBodovani->findText(nazev, Qt::MatchFixedString) >= 0) {
        MessageDlg(QStringLiteral("Takto nazvané bodování již existuje!"), mtError, {mbOK});
        return;
    }
    QString ulozeny;
    try {
        ulozeny = PridejBodovani(Ses(), nazev);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    NaplnSeznam();
    // The lookup uses the name returned by PridejBodovani rather than the typed one, because the
    // refilled list shows what was stored.
    CBBodovani->setCurrentIndex(CBBodovani->findText(ulozeny));
    CBBodovaniChange();
}

void TFBodyLiga::BSmazatClick()
{
    // The code is taken before the question is asked, so the answer applies to the scheme named in
    // it.
    const int kod = Vybrane();
    if (CBBodovani->currentIndex() < 0)
        return;
    const QString otazka = QStringLiteral("Opravdu chcete vymazat bodování \"%1\" ?").arg(CBBodovani->currentText());
    if (MessageDlg(otazka, mtConfirmation, mbYesNo) != mrYes || kod <= 0)
        return;
    try {
        // A database error is shown to the user, and the rows are displayed again in either case.
        SmazBodovani(Ses(), kod);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    // The name stays listed until the dialog is shown again.
    CBBodovaniChange();
}

void TFBodyLiga::FormClose(TCloseAction& action)
{
    // The grid lets go of the table before it is closed, and the notification follows so that the
    // navigator sees the closed state. Hiding keeps the window and its settings for the next
    // FormShow.
    Mrizka->setTable(nullptr);
    LBody.close();
    DSBody->notify();
    action = caHide;
}
