#include "ui/competitions/Vyber1Souteze.h"

#include "store/DataVse.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The record filter as one statement: sport (0 any), years, league (0 or less any), and the
// qualification condition (" Q " inside the name or " Q" at its end).
const char* const FiltrSezon =
    "FROM Souteze WHERE (?1 = 0 OR KodSport = ?1) AND Sezona BETWEEN ?2 AND ?3 "
    "AND (?4 <= 0 OR Liga = ?4) "
    "AND (?5 = 0 OR (?5 = 1) = (instr(Nazev, ' Q ') > 0 OR substr(Nazev, -2) = ' Q'))";

}  // namespace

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
    const QVariantList params{VSport, VOd, VDo, VLiga, Kval};
    Dotaz.close();
    Dotaz.setSql(QStringLiteral("SELECT Nazev, \"Kod souteze\", Sezona, Liga, KodSport, MinDatum, MaxDatum, HrajeSeDnes ")
                 + QLatin1String(FiltrSezon) + QStringLiteral(" ORDER BY Nazev COLLATE CZNOCASE, \"Kod souteze\""));
    Dotaz.setParams(params);
    Dotaz.open();
    Mrizka->setQuery(&Dotaz);
    Mrizka->refresh();
    if (Kval > 0 && !Dotaz.isEmpty()) {
        // The rows that sort below the name come first; the cursor goes past them.
        QVariantList p = params;
        p << KJake;
        const int pred = Ses().Data->DBZon
                             .scalar(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(FiltrSezon)
                                         + QStringLiteral(" AND Nazev < ?6 COLLATE CZNOCASE"),
                                     p)
                             .toInt();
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
    VKod = Dotaz.field(QStringLiteral("Kod souteze")).asInt();
    Close();
}

void TVyberSouteze::BNicClick()
{
    Vybrano = true;
    VKod = 0;
    Close();
}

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
