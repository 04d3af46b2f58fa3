/*
 * Manages the rating kinds that one competition records in STabHrac, for players or for teams
 * depending on ZobrHrace. KodSouteze and ZobrHrace have to be set before the form is shown;
 * FormActivate turns them into the caption, the columns and, through NactiSloupce, the table
 * range. Adding goes from the catalogue window to PridejDruhy, which writes with SQL and then
 * reloads the list, while OdeberDruh deletes through the table cursor. A refused deletion travels
 * as a Vyj exception to OdeberClick, which shows its text.
 */
#include "ui/teams/HodnHrac.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "store/Nastaveni.h"
#include "ui/teams/SeznHodn.h"
#include "ui/teams/VybTym.h"
#include "ui/teams/ZadHodn.h"
#include "store/Session.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

THodnoceniHracu::THodnoceniHracu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("HodnoceniHracu"));
    HelpContext = 63;
    resize(460, 380);
    STabHrac.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    STabHrac.setTableName(QStringLiteral("STabHrac"));
    STabHrac.setOwner(this);
    // The table stores only the kind's code in Co; the name is looked up for each row and stays
    // empty when no data module is present.
    STabHrac.addCalculatedField(QStringLiteral("Nazev"), zdb::FieldType::Text, 40);
    STabHrac.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("Nazev"))
            .setString(Ses().Data ? Ses().Data->VratNazevHodnoceni(t.field(QStringLiteral("Co")).asInt()) : QString());
    };
    // Ceho and Soutez get the same values that NactiSloupce filters by, so a new row belongs to
    // the list on screen. They are read when the row is created, since both can change between
    // showings.
    STabHrac.onNewRecord = [this](zdb::Table& t) {
        t.field(QStringLiteral("Ceho")).setInt(ceho());
        t.field(QStringLiteral("Soutez")).setInt(KodSouteze);
        t.field(QStringLiteral("Aktivni")).setBool(true);
        t.field(QStringLiteral("JeToPrumer")).setBool(false);
    };

    auto* l = new QVBoxLayout(this);
    Napis = new QLabel(this);
    Napis->setObjectName(QStringLiteral("Napis"));
    Napis->setAlignment(Qt::AlignCenter);
    Napis->setFrameShape(QFrame::Panel);
    Napis->setFrameShadow(QFrame::Raised);
    Napis->setMinimumHeight(24);
    l->addWidget(Napis);
    DSSTabHrac = new zui::DataSource(&STabHrac, this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    const QStringList tn{QStringLiteral("T"), QStringLiteral("N")};
    Mrizka->setColumns({{QStringLiteral("Nazev"), QStringLiteral("Ocena"), 220, Qt::AlignLeft, true, true, {}},
                        {QStringLiteral("Aktivni"), QStringLiteral("Aktywny"), 60, Qt::AlignHCenter, true, false, tn},
                        {QStringLiteral("JeToPrumer"), QStringLiteral("Średnia"), 60, Qt::AlignHCenter, true, false,
                         tn}});
    Mrizka->setEditable(true);
    Mrizka->onDblClickCell = [this](int row, int) {
        if (row >= Mrizka->gridRowOffset())
            CelaSezonaClick();
    };
    l->addWidget(Mrizka, 1);
    Navigator = new zui::DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSSTabHrac);
    // Inserting and deleting are left out of the navigator because they must go through the
    // buttons, which check for duplicates and for ratings in use.
    Navigator->setVisibleButtons({zui::DBNavigator::nbPost, zui::DBNavigator::nbCancel});
    Navigator->onClick = [this](zui::DBNavigator::Button) { Mrizka->refresh(); };
    l->addWidget(Navigator);
    auto* radek = new QHBoxLayout;
    auto tlacitko = [this, radek](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        b->setAutoDefault(false);
        radek->addWidget(b);
        return b;
    };
    BPridej = tlacitko("BPridej", QStringLiteral("Dodaj ocenę"));
    BOdeber = tlacitko("BOdeber", QStringLiteral("Odebrać ocenę"));
    BCelaSezona = tlacitko("BCelaSezona", QStringLiteral("Wpisać dane z całego sezonu"));
    BOK = tlacitko("BOK", QStringLiteral("&OK"));
    l->addLayout(radek);
    connect(BPridej, &QPushButton::clicked, this, &THodnoceniHracu::PridejClick);
    connect(BOdeber, &QPushButton::clicked, this, &THodnoceniHracu::OdeberClick);
    connect(BCelaSezona, &QPushButton::clicked, this, &THodnoceniHracu::CelaSezonaClick);
    connect(BOK, &QPushButton::clicked, this, [this] { Close(); });
    FormCreate();
}

THodnoceniHracu::~THodnoceniHracu()
{
    // Another instance may hold the number by now; only the registered one may release it.
    if (ExistingForm(HodnoceniHracuFormNumber) == this)
        OdznacFormular(HodnoceniHracuFormNumber);
}

void THodnoceniHracu::NactiSloupce()
{
    if (!Ses().Data)
        return;
    try {
        // The T/N text handlers are attached on opening only; a later call just sets the range
        // again.
        if (!STabHrac.active()) {
            STabHrac.open();
            for (const char* f : {"Aktivni", "JeToPrumer"})
                STabHrac.field(QLatin1String(f)).onGetText = [](const zdb::Field& x) {
                    return x.isNull() ? QString() : x.asBool() ? QStringLiteral("T") : QStringLiteral("N");
                };
        }
        // Competition and ceho() are fixed and the third key part is left open from 0 to 30000.
        // For players in competition 12 the range is {12, 1, 0} to {12, 1, 30000}; for teams the
        // middle part is 2. A row above 30000 in the third part would not be listed.
        STabHrac.setRange({KodSouteze, ceho(), 0}, {KodSouteze, ceho(), 30000});
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    Mrizka->setTable(&STabHrac);
    Mrizka->refresh();
    DSSTabHrac->notify();
}

void THodnoceniHracu::FormShow()
{
    FormActivate();
}

void THodnoceniHracu::FormActivate()
{
    // The same form serves players and teams in turn, so the column, caption and heading are set
    // on every activation. The average column applies to players only.
    Mrizka->setColumnHidden(Mrizka->columnOf(QStringLiteral("JeToPrumer")), !ZobrHrace);
    setCaption(ZobrHrace ? QStringLiteral("Hodnocení hráčů") : QStringLiteral("Hodnocení týmů"));
    Napis->setText(CompetitionName(Ses(), KodSouteze));
    NactiSloupce();
}

void THodnoceniHracu::PridejClick()
{
    GoToCompetition(Ses(), KodSouteze);
    auto* katalog = EnsureFormAs<TSeznamHodnoceni>(SeznamHodnoceniFormNumber);
    if (!katalog)
        return;
    // The catalogue needs the sport and the player or team choice before ShowModal, and its result
    // counts only if Ulozit is set.
    katalog->KodSport = CompetitionSport(Ses(), KodSouteze);
    katalog->Hrace = ZobrHrace;
    katalog->ShowModal();
    if (!katalog->Ulozit)
        return;
    PridejDruhy(katalog->VybraneKody());
}

void THodnoceniHracu::PridejDruhy(const QList<int>& kody)
{
    if (!Ses().Data)
        return;
    zdb::Database& db = Ses().Data->DBZon;
    try {
        zdb::Transaction tx(db);
        if (ZobrHrace) {
            // The season records players and has players tables; a failure here is not fatal.
            try {
                // Both columns are packed values: they are read whole, the helpers change the
                // players setting in the local copies, and one UPDATE writes them back, so the
                // other settings are kept. For teams this step is skipped.
                int coZadat = db.scalar(QStringLiteral("SELECT CoZadat FROM Souteze WHERE \"Kod souteze\" = ?"),
                                        {KodSouteze}).toInt();
                int det = db.scalar(QStringLiteral("SELECT Det FROM Souteze WHERE \"Kod souteze\" = ?"),
                                    {KodSouteze}).toInt();
                SetEntryHasPlayers(coZadat, true);
                SetDetPlayersTables(det, true);
                db.exec(QStringLiteral("UPDATE Souteze SET CoZadat = ?, Det = ? WHERE \"Kod souteze\" = ?"),
                        {coZadat, det, KodSouteze});
            } catch (const zdb::DbError&) {
            }
        }
        for (int kod : kody) {
            // Ceho is part of the test, so a code may be listed once for players and once for
            // teams. A code repeated in kody is skipped too, because the first insert is already
            // visible within the transaction.
            const bool ma = db.scalar(QStringLiteral("SELECT 1 FROM STabHrac WHERE Soutez = ? AND Co = ? AND Ceho = ?"),
                                      {KodSouteze, kod, ceho()})
                                .isValid();
            if (ma)
                continue;
            // SKod is numbered over the whole table, not per competition, and starts at 1 when the
            // table is empty. It has to be read again for each insert: with a maximum of 41, two
            // new kinds get 42 and 43, and a skipped kind uses up no number.
            const int skod = db.scalar(QStringLiteral("SELECT COALESCE(MAX(SKod), 0) + 1 FROM STabHrac")).toInt();
            // Direct SQL does not pass through onNewRecord, so the same defaults, active and not
            // an average, are repeated here.
            db.exec(QStringLiteral("INSERT INTO STabHrac (Soutez, Aktivni, JeToPrumer, Co, SKod, Ceho)"
                                   " VALUES (?, 1, 0, ?, ?, ?)"),
                    {KodSouteze, kod, skod, ceho()});
        }
        tx.commit();
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    // The inserts bypassed the STabHrac cursor, so the list is loaded again, after a failure as
    // well.
    NactiSloupce();
}

bool THodnoceniHracu::OdeberDruh()
{
    if (!Ses().Data || !STabHrac.active() || !STabHrac.hasRow())
        return false;
    const QString nazev = STabHrac.field(QStringLiteral("Nazev")).asString();
    const int skod = STabHrac.field(QStringLiteral("SKod")).asInt();
    // TabHrac.Co refers to STabHrac.SKod, not to the kind code that STabHrac keeps in its own Co.
    // Ratings entered for the same kind in another competition have a different SKod and do not
    // block the deletion.
    if (Ses().Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM TabHrac WHERE Co = ? LIMIT 1"), {skod}).isValid())
        throw Vyj(QStringLiteral("Hodnocení \"") + nazev
                  + QStringLiteral("\" nelze smazat. Nejprve je nutné odstranit záznamy v tomto hodnocení ze soutěže"));
    // Any answer but Yes, closing the question included, is reported as Vyj, so the user is told
    // that nothing was deleted. A return of false is left for the case with no current row.
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat hodnocení\n\"") + nazev + QStringLiteral("\" ?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        throw Vyj(QStringLiteral("Hodnocení nebylo smazáno"));
    STabHrac.remove();
    return true;
}

void THodnoceniHracu::OdeberClick()
{
    try {
        OdeberDruh();
    } catch (const Vyj& e) {
        ShowMessage(e.Zprava());
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
    }
    Mrizka->refresh();
}

void THodnoceniHracu::CelaSezonaClick()
{
    // Team ratings are entered in one dialog for the whole competition, with no team chosen
    // (ITymSout is -1). Player ratings need a team first. IZapas is -1 in both cases, as the
    // values belong to the season and not to a match.
    if (!ZobrHrace) {
        TZadaniHodnoceni z;
        z.JsouHraci = false;
        z.KZapasu = false;
        z.ISoutez = KodSouteze;
        z.IZapas = -1;
        z.ITymSout = -1;
        z.INazevTymu.clear();
        z.ShowModal();
        return;
    }
    // After one team's values are entered the choice of team comes back, so several teams can be
    // done in a row; leaving the choice unsaved, or without a positive code, ends the loop.
    for (;;) {
        auto* vyber = EnsureFormAs<TVyberTym>(VyberTymFormNumber);
        if (!vyber)
            return;
        vyber->Vyplnit = true;
        vyber->Nadpis = QStringLiteral("Vyberte tým");
        vyber->ShowModal();
        if (!vyber->Ulozit || vyber->Kod <= 0)
            return;
        TZadaniHodnoceni z;
        z.JsouHraci = true;
        z.KZapasu = false;
        z.ISoutez = KodSouteze;
        z.IZapas = -1;
        z.ITymSout = vyber->Kod;
        z.ITym = vyber->Kod;
        z.INazevTymu = vyber->Nazev;
        z.ShowModal();
    }
}

void THodnoceniHracu::FormClose(TCloseAction& action)
{
    // Has to run while the form and its table still exist, because caFree below lets the form be
    // destroyed.
    if (Ses().Data)
        Ses().Data->SaveDataInForm(this);
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void RegisterHodnoceniHracu()
{
    RegisterFormFactory(HodnoceniHracuFormNumber, [] { return new THodnoceniHracu; });
}
