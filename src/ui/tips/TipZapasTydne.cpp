/*
 * Writes a web page about the match of the current fixture row, started by a typed key sequence or
 * by the button ZS. An application-wide event filter passes the characters typed in the tipping
 * window to a small state counter, which reports when the sequence is complete. ZapasTydneHTML
 * then gathers the teams, their match lists and balances and saves the text as Zapas.htm in the
 * data folder. To do so it changes the window's season filter for a while and puts it back before
 * writing.
 */
#include "ui/tips/TipZapasTydne.h"

#include "domain/tips/TipZapasTydne.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "ui/tips/Tip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

// stav_ counts the letters matched so far, 0 to 4. H restarts the count at any point, so H, T, H,
// T, M, L goes 1, 2, 1, 2, 3, 4 and succeeds. Small letters do not match and reset it.
bool TKlavesyZapasuTydne::Stisk(QChar c)
{
    static const QChar poradi[4] = {u'H', u'T', u'M', u'L'};
    if (c == u'H') {
        stav_ = 1;
        return false;
    }
    if (stav_ == 4 && c == u'L')
        return true;
    // poradi[stav_] is the next letter expected; the range check keeps the index inside the array.
    if (stav_ >= 1 && stav_ <= 3 && c == poradi[stav_]) {
        ++stav_;
        return stav_ == 4;
    }
    stav_ = 0;
    return false;
}

// ---------------------------------------------------------------- the tipping window's page writer

namespace {
// The key sequence H, T, M, L typed anywhere in the window (the window previews its keys).
class TKlavesyOkna : public QObject {
public:
    // The window is the parent and so deletes the filter along with itself.
    TKlavesyOkna(TTipovani* okno) : QObject(okno), okno_(okno) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // The event reaches the focus widget first and its parents after it: count it once.
        QWidget* fokus = QApplication::focusWidget();
        // Counting a key twice would break the sequence: a second T arrives in state 2, where M is
        // expected, and resets it to 0.
        const bool tady = fokus && fokus->window() == okno_ ? obj == fokus : obj == okno_;
        if (!tady)
            return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Shift alone gives an empty text and is skipped, so pressing it between capitals does not
        // reset the count.
        if (t.size() == 1 && klavesy_.Stisk(t[0]))
            okno_->ZapasTydneHTML();
        return false;
    }

private:
    TTipovani* okno_;
    TKlavesyZapasuTydne klavesy_;
};
}  // namespace

void TTipovani::vytvorZapasTydne()
{
    ZS = new QPushButton(QStringLiteral("Z"), this);
    ZS->setObjectName(QStringLiteral("ZS"));
    ZS->hide();
    connect(ZS, &QPushButton::clicked, this, [this] { ZapasTydneHTML(); });
    new TKlavesyOkna(this);
}

bool TTipovani::ZapasTydneHTML()
{
    const TLosRadek* r = AktualniRadek();
    if (!r || !Zapasy)
        return false;
    // The row's values are copied before the team handlers below run, and r is not used after
    // them.
    TZapasTydne z;
    z.Domaci = r->Dom;
    z.Hoste = r->Hos;
    z.Datum = ztext::formatDate(r->Datum);
    z.KodDomacich = kodBoxu(Domaci);
    z.KodHostu = kodBoxu(Hoste);
    // All seasons for the page; the user's choice and both lists come back afterwards.
    const bool jenAktualni = JenAktualni->isChecked();
    JenAktualni->setChecked(false);
    ZmenaDomacich();
    ZmenaHostu();
    try {
        z.Dom = Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Dom")));
        z.Hos = Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Hos")));
        if (MamZobrSpolu)
            z.Spolu = Zapasy->Radky(Zapasy->Tabulka(QStringLiteral("Spolu")));
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "match of the week:" << e.what();
    }
    // Index of the last match in the list, so 12 matches give 11 and an empty or unread list gives
    // -1.
    z.PoziceDom = int(z.Dom.size()) - 1;
    z.PoziceHos = int(z.Hos.size()) - 1;
    z.PoziceSpolu = int(z.Spolu.size()) - 1;
    // Taken before the filter is restored, since the handlers run again there for the user's own
    // choice.
    z.BilanceDom = BilanceDom.Bilance;
    z.BilanceHos = BilanceHos.Bilance;
    JenAktualni->setChecked(jenAktualni);
    ZmenaDomacich();
    ZmenaHostu();
    QString chyba;
    if (!ZapisZapasTydne(Ses().Folders.Data + QStringLiteral("/Zapas.htm"), ZapasTydneText(Ses(), z), chyba)) {
        MessageDlg(chyba, mtError, {mbOK});
        return false;
    }
    return true;
}
