/*
 * Fills the shared record of the match being dragged and makes the MIME object for the drag.
 * FillDraggedMatch finds the match, copies its data and has FillDraggedMatchOdds add the odds.
 */
#include "ui/common/TiketZapas.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QMimeData>

TTiketZapas DraggedMatch;
bool TicketDragEnabled = false;

QMimeData* DraggedMatchMime(int match)
{
    // The object has no parent, so the caller takes ownership, normally by passing it to a QDrag.
    auto* m = new QMimeData;
    m->setData(QString::fromLatin1(DraggedMatchMimeType), QByteArray::number(match));
    return m;
}

void FillDraggedMatchOdds(int match, double date)
{
    DraggedMatch.TypKursu = 0;
    MatchOddsWithChanges(Ses(), match, 0, date, false, false, DraggedMatch.Kursy);
    if (Ses().Settings.KursyVyher && (DraggedMatch.Kursy.K1 < 0.9 || DraggedMatch.Kursy.K2 < 0.9)) {
        DraggedMatch.TypKursu = WinOddsType;
        MatchOddsWithChanges(Ses(), match, WinOddsType, date, false, false, DraggedMatch.Kursy);
        if (DraggedMatch.Kursy.K1 < 0.9)
            DraggedMatch.TypKursu = 0;
    }
}

bool FillDraggedMatch(int match, int programTip)
{
    // This call also moves TabZapasy to the match, so the field reads below depend on it. It comes
    // before the first write to keep the record whole on failure.
    if (!Ses().Data || !Ses().Data->JdiNaZapas(match))
        return false;
    zdb::Table& t = Ses().Data->TabZapasy;
    const double datum = t.field(QStringLiteral("Datum")).asFloat();
    DraggedMatch.Kod = match;
    DraggedMatch.Domaci = TeamName(Ses(), t.field(QStringLiteral("KodDom")).asInt());
    DraggedMatch.Hoste = TeamName(Ses(), t.field(QStringLiteral("KodHos")).asInt());
    DraggedMatch.Datum = datum;
    FillDraggedMatchOdds(match, datum);
    bool vysel = false;
    const int tip = TipFromText(Ses().Data->UzTip(match, 1, vysel));
    // 0 means the user has no tip of his own.
    DraggedMatch.Tip = tip != 0 ? tip : programTip;
    return true;
}
