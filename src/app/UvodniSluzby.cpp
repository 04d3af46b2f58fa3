// The main window's small services to other windows.
#include "app/Uvodni.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/shell/Heslo.h"
#include "ui/tickets/TicketWindows.h"

// Clears four flags of the current season row. The first loop looks whether one of them is set, so
// a row with nothing to clear is neither edited nor posted; the table is refreshed once the post
// is done.
void TUvod::NastavUvod()
{
    if (!Souteze.active() || !Souteze.hasRow())
        return;
    static const char* const priznaky[] = {"ProvedenaAnalyzaCelkem", "SpoctenaTabulka", "ZapsanoPoradi", "ZapsanPavouk"};
    bool nejaky = false;
    for (const char* p : priznaky)
        nejaky = nejaky || Souteze.field(QString::fromLatin1(p)).asBool();
    if (!nejaky)
        return;
    Souteze.edit();
    for (const char* p : priznaky)
        Souteze.field(QString::fromLatin1(p)).setBool(false);
    Souteze.post();
    Souteze.refresh();
}

void TUvod::PridejZapasSpec(double Datum, double Cas, int Soutez, const QString& Domaci, const QString& Hoste, int Tip,
                            double Kurs, int KodZapasu, int KodD, int KodH, int KodTyp)
{
    if (auto* tikety = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber))
        tikety->PridejZapasT(Datum, Cas, Soutez, Domaci, Hoste, Tip, Kurs, KodZapasu, KodD, KodH, KodTyp);
}

// InfoTym is opened by the first request and stays open for the later ones. False leaves Obr as it
// was; true says that a row was found for KodVSesk, even when its Znak field holds no bytes.
bool TUvod::VratObrazek(int KodVSesk, QByteArray& Obr)
{
    if (!Ses().Data || !Ses().Data->DBZon.tableExists(QStringLiteral("INFOTYM")))
        return false;
    if (!InfoTym.active())
        InfoTym.open();
    if (!InfoTym.use().findKey({KodVSesk}))
        return false;
    Obr = InfoTym.field(QStringLiteral("Znak")).asBytes();
    return true;
}

TUlozeneHeslo TUvod::VratHeslo()
{
    return NactiHesloProgramu(Ses().Data->DBZon);
}

void TUvod::UlozHeslo(const QString& Jake)
{
    UlozHesloProgramu(Ses().Data->DBZon, Jake);
}
