/*
 * Lets the user pick one season from a filtered list. The caller fills in the conditions before
 * showing the form and afterwards reads Vybrano, then VKod. FormShow resets Vybrano and runs the
 * query through Otevri; the buttons set the result and close. There are three outcomes: a season
 * (true and its code), explicitly none (true and 0), and no decision (false).
 */
#include "ui/competitions/Vyber1Souteze.h"

#include "store/DataVse.h"
#include "domain/competitions/Vyber1Souteze.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TVyberSouteze::TVyberSouteze(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("VyberSouteze"));
    setCaption(QStringLiteral("Wybierz rozgrywkę"));
    resize(360, 420);
    if (Ses().Data)
        Dotaz.setDatabase(&Ses().Data->DBZon);
    Dotaz.setOwner(this);

    auto* layout = new QVBoxLayout(this);
    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColumns({{QStringLiteral("Nazev"), QStringLiteral("Nazev"), 300, Qt::AlignLeft, true, true, {}}});
    Mrizka->onDblClickCell = [this](int, int) { BVybratClick(); };
    layout->addWidget(Mrizka, 1);
    auto* buttons = new QHBoxLayout;
    BVybrat = zui::AddPushButton(this, buttons, "BVybrat", QStringLiteral("Wybrać"), &TVyberSouteze::BVybratClick);
    BVybrat->setDefault(true);
    BNic = zui::AddPushButton(this, buttons, "BNic", QStringLiteral("Nic"), &TVyberSouteze::BNicClick);
    BZpet = zui::AddPushButton(this, buttons, "BZpet", QStringLiteral("Wstecz"), &TVyberSouteze::BZpetClick);
    layout->addLayout(buttons);
    FormCreate();
}

TVyberSouteze::~TVyberSouteze() = default;

void TVyberSouteze::Otevri()
{
    if (!Ses().Data)
        return;
    TFiltrSezon filtr;
    filtr.Sport = VSport;
    filtr.Od = VOd;
    filtr.Do = VDo;
    filtr.Liga = VLiga;
    filtr.Kval = Kval;
    // Closed first so that a repeated call runs with the caller's current conditions.
    Dotaz.close();
    Dotaz.setSql(DotazSezonFiltru());
    Dotaz.setParams(filtr.Parametry());
    Dotaz.open();
    Mrizka->setQuery(&Dotaz);
    Mrizka->refresh();
    if (Kval > 0 && !Dotaz.isEmpty()) {
        // The rows that sort below the name come first; the cursor goes past them.
        const int pred = SezonPredNazvem(Ses(), filtr, KJake);
        // The count of preceding rows is also the zero-based index of the first row not before the
        // name. If all 40 rows precede it, the count 40 is limited to the last record, 39.
        Mrizka->setCurrentRecord(std::min(pred, Dotaz.recordCount() - 1));
    }
}

void TVyberSouteze::FormShow()
{
    Vybrano = false;
    Otevri();
}

void TVyberSouteze::BVybratClick()
{
    if (!Dotaz.active() || Dotaz.isEmpty())
        return;
    Vybrano = true;
    // The code has to be read before Close(), because FormClose closes the query.
    VKod = Dotaz.field(QStringLiteral("Kod souteze")).asInt();
    Close();
}

void TVyberSouteze::BNicClick()
{
    Vybrano = true;
    VKod = 0;
    Close();
}

// VKod keeps its previous value here, so it means something only when Vybrano is true.
void TVyberSouteze::BZpetClick()
{
    Vybrano = false;
    Close();
}

void TVyberSouteze::FormClose(TCloseAction& action)
{
    Mrizka->setQuery(nullptr);
    Dotaz.close();
    action = caHide;
}
