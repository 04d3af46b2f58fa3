// The main window's methods of the tips web service: the Session's client does the work, the
// window shows what it has to say. Failures the client passes on reach the caller.
#include "app/Uvodni.h"

#include "platform/ui/Dialogs.h"

namespace {
void ukaz(const QString& zprava)
{
    if (!zprava.isEmpty())
        MessageDlg(zprava, mtError, {mbOK});
}
}  // namespace

void TUvod::UserWeb() { KlientTipu(Ses()).UserWeb(); }

bool TUvod::WebZmenJmeno(const QString& Nove)
{
    QString zprava;
    const bool r = KlientTipu(Ses()).WebZmenJmeno(Nove, &zprava);
    ukaz(zprava);
    return r;
}

bool TUvod::WebMuzuPrijimatTipy()
{
    QString zprava;
    const bool r = KlientTipu(Ses()).WebMuzuPrijimatTipy(&zprava);
    ukaz(zprava);
    return r;
}

bool TUvod::WebMuzuPrijimatTipyUser()
{
    QString zprava;
    const bool r = KlientTipu(Ses()).WebMuzuPrijimatTipyUser(&zprava);
    ukaz(zprava);
    return r;
}

void TUvod::TipyNaWeb(int& Odeslano, int& Odmitnuto) { KlientTipu(Ses()).TipyNaWeb(Odeslano, Odmitnuto); }

void TUvod::TipyZWebu(int& nZapasu, int& nTipu, int& nKoment, int& nHodn)
{
    QString zprava;
    KlientTipu(Ses()).TipyZWebu(nZapasu, nTipu, nKoment, nHodn, &zprava);
    ukaz(zprava);
}

void TUvod::TipyZWebuZapas(int Zapas)
{
    QString zprava;
    KlientTipu(Ses()).TipyZWebuZapas(Zapas, &zprava);
    ukaz(zprava);
}

int TUvod::TipyZWebuUzivatel(int iUser) { return KlientTipu(Ses()).TipyZWebuUzivatel(iUser); }

int TUvod::WebUzivatele() { return KlientTipu(Ses()).WebUzivatele(); }
